/*
 * Finds processes by executable name in a Toolhelp snapshot, and finds their visible top-level
 * windows by walking the window list until a time-out. FindWindowOfExe chains the two: a name
 * lookup without regard to letter case, then a short window search with no title or class wanted.
 */
#include "platform/process/ProcessSearch.h"

#include "platform/gui/services/Delay.h"

#include "platform/text/WideText.h"

#include <windows.h>

#include <tlhelp32.h>

namespace platform {
namespace {

constexpr DWORD kYearMs = 31536000;
// How long FindWindowOfExe lets FindProcessWindow search.
constexpr int kExeWindowTimeoutMs = 100;

// ASCII letters made lower case; the trail byte of a two-byte GBK character is left alone,
// so that two different Chinese names never compare equal.
std::string LowerAscii(const std::string& text)
{
    std::string lower = text;
    for (size_t i = 0; i < lower.size(); ++i) {
        unsigned char byte = lower[i];
        // A GBK trail byte can lie in 0x41..0x5A, the range of 'A'..'Z', so it is stepped over
        // rather than lowered.
        if (byte >= 0x80)
            ++i;
        else if (byte >= 'A' && byte <= 'Z')
            lower[i] = char(byte - 'A' + 'a');
    }
    return lower;
}

bool Contains(const std::string& text, const std::string& part)
{
    // An empty part matches nothing, so in IsWantedWindow an empty title or class never lets a
    // window through on its own.
    return !part.empty() && text.find(part) != std::string::npos;
}

bool IsWantedWindow(HWND window, DWORD processId, const std::string& title,
                    const std::string& className)
{
    // The handle comes from a walk interleaved with message processing, so it may no longer name a
    // window.
    if (!IsWindow(window) || !IsWindowVisible(window))
        return false;
    if (GetWindowProcessId(window) != processId)
        return false;
    if (title.empty() && className.empty())
        return true;
    return Contains(GetWindowTitle(window), title) ||
           Contains(GetWindowClassName(window), className);
}

}  // namespace

unsigned long FindProcessIdByExeName(const std::string& exeName, bool exact)
{
    return FindProcessIdByExeName(exeName, exact, 0);
}

unsigned long FindProcessIdByExeName(const std::string& exeName, bool exact,
                                     unsigned long skippedProcessId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    const std::string wanted = exact ? exeName : LowerAscii(exeName);
    DWORD found = 0;
    // Process32FirstW needs dwSize set before the first call.
    PROCESSENTRY32W entry = {sizeof entry};
    // The loop ends at the first match, so among several processes of that name the first in
    // snapshot order wins.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry)) {
        if (skippedProcessId != 0 && entry.th32ProcessID == skippedProcessId)
            continue;
        std::string name = GbkFromWide(entry.szExeFile);
        if ((exact ? name : LowerAscii(name)) == wanted)
            found = entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return found;
}

WindowHandle FindProcessWindow(unsigned long processId, const std::string& title,
                               const std::string& className, int timeoutMs)
{
    // A time-out of 0 means the loop never runs and nullptr comes back at once.
    const DWORD timeout = timeoutMs < 0 ? kYearMs : (DWORD)timeoutMs;
    const ULONGLONG start = GetTickCount64();
    HWND window = nullptr;
    while (GetTickCount64() - start < timeout) {
        // Each call gives the window after the previous one; after the last it gives null, and the
        // next call starts the walk again from the top.
        window = FindWindowExA(nullptr, window, nullptr, nullptr);
        ProcessPendingEvents();
        if (!window) {
            Sleep(1);  // a whole walk found nothing: let the other process run a little
            continue;
        }
        if (IsWantedWindow(window, processId, title, className))
            return window;
    }
    return nullptr;
}

WindowHandle FindWindowOfExe(const std::string& exeName)
{
    unsigned long processId = FindProcessIdByExeName(exeName, false);
    if (processId == 0)
        return kExeNotRunning;
    return FindProcessWindow(processId, {}, {}, kExeWindowTimeoutMs);
}

}  // namespace platform
