// The main window as an operator sees it after logging in as the super administrator with the
// enhanced features on, turned to the page given as argument (0 home, 1 table, 2 system), or on
// its home page with the quick guide ("guide") or the colour-tone window ("tone") open; with a
// second argument, in the built-in skin shifted by that hue (-180 to 180).
//     main_window_demo.exe [page [hue]]
#include <filesystem>
#include <string>

#include "app/GlobalState.h"
#include "app/RunProgram.h"
#include "appearance/ColourToneWindow.h"
#include "appearance/QuickGuideWindow.h"
#include "appearance/SkinCalls.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "store/Connections.h"
#include "store/Settings.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainListModes.h"
#include "workspace/MainNavigation.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

int main(int argc, char** argv)
{
    const std::string shown = argc > 1 ? argv[1] : "0";
    const bool windowOver = shown == "guide" || shown == "tone";
    const int page = windowOver ? 0 : std::stoi(shown);
    const auto folder = FreshTestFolder("main-window-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    if (argc > 2) {
        LoadSkinEngine();
        AttachSkin(std::stoi(argv[2]), 0, 0);
    }
    Globals().DatabasePath = GbkPath(folder / "Library.mdb");
    Globals().SettingsPath = GbkPath(folder / "User.ini");
    // The change log beside the built program.
    platform::OverrideProgramFolder(GbkPath(BuiltProgram().parent_path()));
    WriteBackgroundChoice("0");
    WriteEnhancedFeatures(true);
    MainWindow().Load();
    Globals().CurrentUserName = "超级管理员";
    StartMainWindowSetUp(platform::ProgramPicture("DefaultPortrait"));
    guitest::Pump(1500);
    for (const char* row : {"('I001', '红楼梦', 'HLM', '9787020002207', '出借')",
                            "('I002', '西游记', 'XYJ', '9787020008735', '在库')",
                            "('I003', '水浒传', 'SHZ', '9787020015016', '丢失')"})
        MainConnection().Execute(
            std::string("insert into 书刊库 (书刊编码, 书刊名称, 输入码, 书刊条码, 状态) values ") +
            row);
    if (page % 3 == 0)
        ShowHomePage();
    else if (page % 3 == 1)
        ShowBookListPage();
    else
        MarkNavigation(MainWindow(), "系统维护按钮", 2);
    if (shown == "guide")
        OpenQuickGuide();
    if (shown == "tone")
        OpenColourTone();
    return gui::RunMessageLoop();
}
