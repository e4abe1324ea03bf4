// Shows the circulation desk in borrow mode with a reader and a copy looked up, on a copy of
// the delivered database with the tests' small library, for a look or a screenshot, then
// ends after the given number of seconds (default 5); with a hue (-180 to 180), in the built-in
// skin shifted by it.
//     circulation_demo.exe [seconds [hue]]
#include "app/GlobalState.h"
#include "app/RunProgram.h"
#include "appearance/SkinCalls.h"
#include "circulation/CirculationLookUps.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SmallLibrary.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "support/TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::filesystem::path folder = FreshTestFolder("circulation-demo");
    std::filesystem::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    if (argc > 2) {
        LoadSkinEngine();
        AttachSkin(std::atoi(argv[2]), 0, 0);
    }
    Globals().CurrentUserName = "超级管理员";
    if (!MainConnection().Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword) ||
        !AddSmallLibrary()) {
        std::fprintf(stderr, "cannot prepare the database in %s\n", GbkPath(folder).c_str());
        return 1;
    }
    platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 20}; });
    OpenCirculationDesk();
    gui::Form& desk = CirculationWindow();
    desk["读者查找条件编辑框"].SetText("R002");
    LookUpReader(gui::key::Enter);
    desk["书刊查找条件编辑框"].SetText("B001");
    LookUpBook(gui::key::Enter);
    desk.onWillDestroy = [close = desk.onWillDestroy] {
        close();
        gui::QuitMessageLoop(0);
    };
    gui::Form ticker({"DemoTimer", "", {0, 0, 1, 1}, {gui::design::Timer("时钟", seconds * 1000)}, "",
                      false});
    ticker.Get<gui::Timer>("时钟").onTick = [] { gui::QuitMessageLoop(0); };
    ticker.Load();
    const int code = gui::RunMessageLoop();
    CirculationWindow().Unload();
    MainConnection().Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return code;
}
