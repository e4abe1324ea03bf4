/*
 * Thin wrappers over Win32 window queries that first check that the handle names a window,
 * converting titles from UTF-16 to GBK.
 */
#include "platform/process/WindowInfo.h"

#include "platform/text/WideText.h"

#include <windows.h>

namespace platform {

unsigned long GetWindowProcessId(WindowHandle window)
{
    DWORD processId = 0;
    if (!IsWindow((HWND)window))
        return 0;
    GetWindowThreadProcessId((HWND)window, &processId);
    return processId;
}

std::string GetWindowTitle(WindowHandle window)
{
    if (!IsWindow((HWND)window))
        return {};
    int length = GetWindowTextLengthW((HWND)window);
    if (length <= 0)
        return {};
    std::wstring title(length + 1, L'\0');
    // The copy may be shorter than the length asked for earlier, so the string is cut to the count
    // actually copied.
    title.resize(GetWindowTextW((HWND)window, title.data(), length + 1));
    return GbkFromWide(title);
}

std::string GetWindowClassName(WindowHandle window)
{
    char name[50] = {};  // 49 characters and the terminating zero
    if (!IsWindow((HWND)window))
        return {};
    // GetClassNameA gives the count without the terminating zero, or 0 on failure, which leaves
    // the name empty.
    int length = GetClassNameA((HWND)window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

void ActivateWindow(WindowHandle window, bool topmost)
{
    HWND handle = (HWND)window;
    ShowWindow(handle, SW_RESTORE);
    SetForegroundWindow(handle);
    SetWindowPos(handle, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace platform
