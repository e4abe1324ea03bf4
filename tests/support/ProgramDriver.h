#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

// Drives a program started by the test as another process, as an operator would: finds its
// windows and message boxes, reads them and presses their buttons.

// A started program; the process is ended (if still running) and its handles closed with the
// object.
class StartedProgram {
public:
    // Starts the program in its own folder (the folder is its working directory), with the
    // arguments as the tail of its command line.
    explicit StartedProgram(const std::filesystem::path& exe, const std::string& arguments = "");
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    // The exit code, or -1 when the process still runs after the wait.
    int WaitForExit(DWORD milliseconds) const;

    // The first visible top-level window of the process whose class is the given one (any
    // class when empty), waiting up to the time; null when none appeared.
    HWND WaitForWindow(const std::string& className, DWORD milliseconds) const;
    // The first top-level window of the process carrying that QuillaneName: a visible one, or
    // with hiddenToo also a hidden one.
    HWND WaitForNamedWindow(const std::string& name, DWORD milliseconds,
                            bool hiddenToo = false) const;
    // A message box (or the common file dialog: both are of class #32770) of the process.
    HWND WaitForBox(DWORD milliseconds) const { return WaitForWindow("#32770", milliseconds); }

private:
    PROCESS_INFORMATION info_ = {};
};

// Waits for the condition (checked every 50 ms) up to the time; true once it holds.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds);
// Waits up to the time for the window to be destroyed; true once it is. The emulated 32-bit
// build takes several seconds over a login's hand-over, so callers give it the start's time.
bool WaitForWindowGone(HWND window, DWORD milliseconds);

// The text of a message box (GBK).
std::string MessageBoxText(HWND box);
// Presses a button of a box or dialog by its id (IDOK, IDCANCEL, IDYES, IDNO).
void PressBoxButton(HWND box, int buttonId);
