// The main window as an operator sees it after logging in as the super administrator with the
// enhanced features on, turned to the page given as argument (0 home, 1 table, 2 system).
#include "app/GlobalState.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "store/Settings.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainNavigation.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const int page = argc > 1 ? std::stoi(argv[1]) : 0;
    const auto folder = FreshTestFolder("main-window-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    Globals().DatabasePath = GbkPath(folder / "Library.mdb");
    Globals().SettingsPath = GbkPath(folder / "User.ini");
    WriteBackgroundChoice("0");
    WriteEnhancedFeatures(true);
    MainWindow().Load();
    Globals().CurrentUserName = "超级管理员";
    StartMainWindowSetUp(platform::ProgramPicture("DefaultPortrait"));
    guitest::Pump(1500);
    const char* const buttons[] = {"主页按钮", "书刊信息维护按钮", "系统维护按钮"};
    MarkNavigation(MainWindow(), buttons[page % 3], page % 3);
    return gui::RunMessageLoop();
}
