#include "app/RunProgram.h"

#include "accounts/LoginWindow.h"
#include "app/GlobalState.h"
#include "platform/files/FileOperations.h"
#include "platform/files/ProgramData.h"
#include "platform/gui/Form.h"
#include "platform/gui/RunTime.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/process/SingleInstance.h"

// A second start finds the event "system", brings the running instance to the front and ends.
// Once this process holds the event, a later fresh login window of the same run passes.
void EnsureOnlyInstance()
{
    static bool held = false;
    if (held)
        return;
    platform::SingleInstanceOptions options;
    options.id = "system";
    options.activate = true;
    platform::SingleInstanceHooks hooks;
    hooks.showMessage = [](const std::string& text, const std::string& title, int style) {
        platform::ShowMessageBox(text, style, title);
    };
    hooks.endProgram = [](int code) { gui::EndProgram(code); };
    platform::EnsureSingleInstance(options, hooks);
    held = true;
}

void SetProgramPaths()
{
    const std::string folder = platform::ProgramFolder();
    Globals().SettingsPath = folder + "\\User.ini";
    Globals().DatabasePath = folder + "\\Library.mdb";
}

void LoadSkinEngine()
{
    Globals().SkinEngine->Load(platform::ProgramData("SKINENGINE"));
}

int RunProgram()
{
    CreateGlobalState();
    gui::SetExitRoutine(ReleaseGlobalState);
    LoadSkinEngine();
    // The login window's creation sets the paths, runs the guard and loads the main window
    // hidden, whose creation opens the main connection (or ends the program).
    LoginWindow().Load();
    return gui::RunMessageLoop();
}
