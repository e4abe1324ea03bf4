#include "app/RunProgram.h"

#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Form.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/process/SingleInstance.h"
#include "workspace/MainWindow.h"

namespace {

// A second start finds the event "system", brings the running instance to the front and ends.
void EnsureOnlyInstance()
{
    platform::SingleInstanceOptions options;
    options.id = "system";
    options.activate = true;
    platform::SingleInstanceHooks hooks;
    hooks.showMessage = [](const std::string& text, const std::string& title, int style) {
        platform::ShowMessageBox(text, style, title);
    };
    hooks.endProgram = [](int code) { gui::EndProgram(code); };
    platform::EnsureSingleInstance(options, hooks);
}

}  // namespace

void SetProgramPaths()
{
    const std::string folder = platform::ProgramFolder();
    Globals().SettingsPath = folder + "\\User.ini";
    Globals().DatabasePath = folder + "\\Library.mdb";
}

int RunProgram()
{
    CreateGlobalState();
    gui::SetExitRoutine(ReleaseGlobalState);
    SetProgramPaths();
    EnsureOnlyInstance();
    // The main window's creation opens the main connection (or ends the program).
    MainWindow().Load();
    return gui::RunMessageLoop();
}
