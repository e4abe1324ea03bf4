#pragma once

#include "platform/process/WindowInfo.h"

#include <string>

namespace platform {

// Id of the first running process whose executable file name ("Quillane.exe") equals the
// name: byte for byte when exact, else without regard to letter case. 0 when none runs.
unsigned long FindProcessIdByExeName(const std::string& exeName, bool exact);

// The same, passing over the process with the id skipped (0 skips nothing).
unsigned long FindProcessIdByExeName(const std::string& exeName, bool exact,
                                     unsigned long skippedProcessId);

// Searches the top-level windows in z-order, again and again, for a visible window of the
// process, processing pending window messages between steps. With a title and/or a class
// given, the window must have a title containing the title or a class name containing the
// class; with neither, the first visible window of the process wins. Gives nullptr when
// the time-out (milliseconds; -1 or any negative means a year) passes first.
WindowHandle FindProcessWindow(unsigned long processId, const std::string& title = {},
                               const std::string& className = {}, int timeoutMs = -1);

// FindWindowOfExe's answer when no process runs the executable.
inline const WindowHandle kExeNotRunning = reinterpret_cast<WindowHandle>(-1);

// The first visible top-level window of the first process running the executable (name
// compared without regard to letter case); kExeNotRunning when none runs, nullptr when that
// process shows no visible window within 100 ms.
WindowHandle FindWindowOfExe(const std::string& exeName);

}  // namespace platform
