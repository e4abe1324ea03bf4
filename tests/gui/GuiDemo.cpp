// Shows the demonstration window with some rows for the given number of seconds (default
// 5), for a look or a screenshot.
#include "gui/DemoWindow.h"
#include "platform/gui/Gui.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // A non-numeric argument makes std::atoi give 0; with no argument the window stays 5 seconds,
    // so the timer period below is 5000.
    int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    gui::Form window(demo::DemoWindow());
    // Assigned before Load below, so the rows, texts and timer are filled in once the window has
    // been created.
    window.onCreated = [&] {
        auto& list = window.Get<gui::ListView>("借书情况列表框");
        const char* titles[] = {"红楼梦", "三国演义", "水浒传", "西游记"};
        for (int i = 0; i < 12; ++i) {
            // The icon cycles 0, 1, 2 and the item data is i: row 4 gets icon 1 and data 4.
            int row = list.AddRow("", i % 3, i);
            list.SetCell(row, 1, "TS" + std::to_string(1000 + i));
            list.SetCell(row, 2, titles[i % 4]);
            list.SetCell(row, 3, "2018年10月" + std::to_string(i + 1) + "日");
            list.SetCell(row, 4, std::to_string(i % 3));
        }
        list.SetCurrentRow(1);
        auto& status = window.Get<gui::StatusBar>("状态条");
        status.SetPartText(0, "2018年5月12日");
        status.SetPartText(1, "每日金句：书山有路勤为径");
        window["姓名编辑框"].SetText("张三");
        window.Get<gui::CheckBox>("记住账号").SetChecked(true);
        window.Get<gui::CheckBox>("同意协议").SetChecked(true);
        auto& timer = window.Get<gui::Timer>("时钟1");
        // Ending the loop with 0 makes RunMessageLoop below return 0 as the program's exit code.
        timer.onTick = [] { gui::QuitMessageLoop(0); };
        timer.SetPeriod(seconds * 1000);
    };
    window.Load();
    return gui::RunMessageLoop();
}
