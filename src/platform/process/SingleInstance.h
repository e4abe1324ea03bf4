#pragma once

#include <functional>
#include <string>

namespace platform {

// What the single-instance guard does when another instance holds the id.
struct SingleInstanceOptions {
    std::string id;            // empty: the program's full path with "\" made "/"
    bool showMessage = false;  // tell the operator before ending
    std::string message;       // empty: "对不起,该进程已打开!"
    int boxStyle = 0;          // message box style number
    bool activate = false;     // bring the running instance's window to the front
};

// The guard's ways out to the GUI run time: the message box (text, title "友情提醒:", style),
// and the end operation (exit code 0), which should run the program's exit routine. When a
// hook is empty the message is not shown, and the process ends with ExitProcess.
struct SingleInstanceHooks {
    std::function<void(const std::string& text, const std::string& title, int style)> showMessage;
    std::function<void(int exitCode)> endProgram;
};

// Returns only when no other instance of the program holds the id; this instance then holds
// it (a named event, kept open for the rest of the run). When another instance holds it, the
// guard shows the message if asked, activates the first visible window of the other process
// running this program's executable if asked (never its own: this process is passed over),
// and ends the program with exit code 0.
void EnsureSingleInstance(const SingleInstanceOptions& options,
                          const SingleInstanceHooks& hooks = {});

// The id that an empty id stands for: this program's full path with every "\" made "/".
std::string ProgramPathInstanceId();

}  // namespace platform
