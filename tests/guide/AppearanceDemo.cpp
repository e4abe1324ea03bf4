// Not a test: the main window after a login's set-up with the quick guide open over it, or with
// the argument "tone" the colour-tone window, shown until it is closed (for screenshots).
#include <filesystem>
#include <string>

#include "app/GlobalState.h"
#include "appearance/ColourToneWindow.h"
#include "appearance/QuickGuideWindow.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "store/Settings.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

int main(int argc, char** argv)
{
    const auto folder = FreshTestFolder("appearance-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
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
    if (argc > 1 && std::string(argv[1]) == "tone")
        OpenColourTone();
    else
        OpenQuickGuide();
    return gui::RunMessageLoop();
}
