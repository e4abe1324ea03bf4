// Shows the demonstration window with every kind of control in the built-in skin shifted by a
// hue (-180 to 180), saturation and brightness, with a message box or a pop-up menu open over
// it when asked, for a look or a screenshot; ends after the given number of seconds.
//     skin_demo.exe [hue [saturation [brightness [box|menu [seconds]]]]]
#include "app/GlobalState.h"
#include "app/RunProgram.h"
#include "appearance/SkinCalls.h"
#include "gui/DemoWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/PopupMenu.h"
#include "support/GuiDriver.h"

#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    auto argument = [&](int i, int otherwise) { return argc > i ? std::atoi(argv[i]) : otherwise; };
    const std::string over = argc > 4 ? argv[4] : "";
    const int seconds = argument(5, 8);
    CreateGlobalState();
    LoadSkinEngine();
    AttachSkin(argument(1, 0), argument(2, 0), argument(3, 0));
    SetSkinMenuAlpha(230);
    gui::Form window(demo::DemoWindow());
    window.onCreated = [&] {
        auto& list = window.Get<gui::ListView>("借书情况列表框");
        const char* titles[] = {"红楼梦", "三国演义", "水浒传", "西游记"};
        for (int i = 0; i < 8; ++i) {
            int row = list.AddRow("", i % 3, i);
            list.SetCell(row, 1, "TS" + std::to_string(1000 + i));
            list.SetCell(row, 2, titles[i % 4]);
        }
        window.Get<gui::StatusBar>("状态条").SetPartText(0, "每日金句：书山有路勤为径");
        window["姓名编辑框"].SetText("张三");
        window.Get<gui::Timer>("时钟1").onTick = [] { ExitProcess(0); };
        window.Get<gui::Timer>("时钟1").SetPeriod(seconds * 1000);
    };
    window.Load();
    if (over == "box")
        platform::ShowMessageBox("数据保存成功！", platform::kBoxInformation);
    if (over == "menu") {
        guitest::Pump(500);  // shown and painted first
        SetCursorPos(700, 300);
        platform::PopUpMenuAtMouse(window.Handle(), {{"书刊列表导出", 1, true, {}},
                                                     {"书刊管理", 2, true, {}},
                                                     {"书刊信息修改", 3, false, {}}});
    }
    return gui::RunMessageLoop();
}
