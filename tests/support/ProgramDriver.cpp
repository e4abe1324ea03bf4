/*
 * Starts a program as another process and finds its top-level windows by calling EnumWindows every
 * 50 ms, with ConsiderWindow filtering by owning process, visibility, class and QuillaneName and
 * stopping at the first match. StartedProgram owns the process and thread handles and ends a
 * still-running process when it is destroyed. The free helpers poll a condition, wait for a
 * window's destruction, and read or press message boxes.
 */
#include "support/ProgramDriver.h"

#include "support/GuiDriver.h"

#include "platform/text/WideText.h"

namespace {

// The filters of one search and its result; an empty className or name matches any window, and
// found stays null until a window passes every filter.
struct WindowSearch {
    DWORD processId;
    std::wstring className;
    std::string name;  // the window's QuillaneName, when not empty
    bool hiddenToo = false;
    HWND found = nullptr;
};

BOOL CALLBACK ConsiderWindow(HWND window, LPARAM parameter)
{
    auto* search = (WindowSearch*)parameter;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The cheapest checks come first: owning process and visibility, then class, then the name.
    if (owner != search->processId || (!search->hiddenToo && !IsWindowVisible(window)))
        return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (!search->className.empty() && search->className != className)
        return TRUE;
    if (!search->name.empty() && guitest::NameOf(window) != search->name)
        return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

StartedProgram::StartedProgram(const std::filesystem::path& exe, const std::string& arguments)
{
    STARTUPINFOW startup = {sizeof startup};
    // Quoted so that an executable path with spaces stays one argument.
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    if (!arguments.empty())
        commandLine += L" " + std::filesystem::path(arguments).wstring();
    const std::wstring folder = exe.parent_path().wstring();
    if (!CreateProcessW(exe.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, folder.c_str(), &startup, &info_))
        info_ = {};
}

StartedProgram::~StartedProgram()
{
    if (!info_.hProcess)
        return;
    // A zero wait only tests whether the process still runs; a running one is terminated and given
    // up to 5 s to end before its handles are closed.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
}

int StartedProgram::WaitForExit(DWORD milliseconds) const
{
    if (WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0)
        return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return (int)code;
}

namespace {

HWND WaitForSearch(WindowSearch search, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    // The loop runs at least once, so a zero time still searches once; the unsigned tick
    // difference stays right across GetTickCount's wrap-around.
    do {
        EnumWindows(ConsiderWindow, (LPARAM)&search);
        if (search.found)
            return search.found;
        Sleep(50);
    } while (GetTickCount() - start < milliseconds);
    return nullptr;
}

}  // namespace

HWND StartedProgram::WaitForWindow(const std::string& className, DWORD milliseconds) const
{
    return WaitForSearch({info_.dwProcessId, platform::WideFromGbk(className)}, milliseconds);
}

HWND StartedProgram::WaitForNamedWindow(const std::string& name, DWORD milliseconds,
                                        bool hiddenToo) const
{
    return WaitForSearch({info_.dwProcessId, {}, name, hiddenToo}, milliseconds);
}

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= milliseconds) return false;
        Sleep(50);
    }
}

bool WaitForWindowGone(HWND window, DWORD milliseconds)
{
    return WaitUntil([window] { return !IsWindow(window); }, milliseconds);
}

std::string MessageBoxText(HWND box)
{
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);  // the message box's own text control
    return platform::GbkFromWide(text);
}

void PressBoxButton(HWND box, int buttonId)
{
    // Posted, so the call returns without waiting for the box's handler; the button's handle goes
    // in lParam, as a real click's notification carries it.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 (LPARAM)GetDlgItem(box, buttonId));
}
