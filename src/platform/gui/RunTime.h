#pragma once

// The program's side of the run time: the message loop, the end of the program and the
// registry of window objects by name.

#include <functional>
#include <string>

namespace gui {

class Form;

// Dispatches window messages until the program ends the loop; returns the end code.
int RunMessageLoop();

// Ends the message loop of RunMessageLoop with the code (the program goes on after it).
void QuitMessageLoop(int code);

// The routine that EndProgram runs before the process ends; the second form is given the
// end code (a test reports with it where the program tried to end).
void SetExitRoutine(std::function<void()> routine);
void SetExitRoutine(std::function<void(int code)> routine);

// The run time's end operation: runs the exit routine, then ends the process with the code.
[[noreturn]] void EndProgram(int code);

// The window object of that name, or null.
Form* FindForm(const std::string& name);

}  // namespace gui
