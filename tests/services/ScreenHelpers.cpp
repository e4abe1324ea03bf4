/*
 * Implements the screen helpers by polling. EnumWindows with a search record finds a visible
 * top-level window of this process by class and, optionally, title. WaitForWindow repeats that
 * search every 20 ms until it times out. PersonAtScreen runs that wait on its own thread and then
 * hands the window, or null, to its action. ChildText enumerates a window's children for text, and
 * CreateTestWindow registers one class per window procedure and shows a window of that class.
 */
#include "ScreenHelpers.h"

namespace testing_screen {

namespace {

// Passed through EnumWindows' LPARAM; `found` stays null unless a match stops the enumeration.
struct WindowSearch {
    const wchar_t* className;
    const wchar_t* title;
    HWND found = nullptr;
};

// Only this process's windows count: tests run in parallel and show boxes of the same title.
BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    wchar_t className[64] = {};
    wchar_t title[256] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, title, 256);
    // Class names are compared without regard to case and titles exactly; a null title matches any
    // title.
    if (lstrcmpiW(className, search->className) != 0
        || (search->title && lstrcmpW(title, search->title) != 0))
        return TRUE;
    search->found = window;
    // Returning FALSE stops EnumWindows at the first match.
    return FALSE;
}

}  // namespace

HWND FindOwnWindow(const wchar_t* className, const wchar_t* title)
{
    WindowSearch search{className, title};
    EnumWindows(MatchWindow, (LPARAM)&search);
    return search.found;
}

HWND WaitForWindow(const wchar_t* className, const wchar_t* title, int timeoutMs)
{
    DWORD start = GetTickCount();
    // The unsigned subtraction keeps the elapsed time right even across a GetTickCount wrap.
    while ((int)(GetTickCount() - start) < timeoutMs) {
        if (HWND window = FindOwnWindow(className, title))
            return window;
        Sleep(20);
    }
    return nullptr;
}

namespace {

struct ChildSearch {
    const wchar_t* className;
    std::wstring text;
};

BOOL CALLBACK FindChildText(HWND child, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (lstrcmpiW(className, search->className) != 0)
        return TRUE;
    wchar_t text[512] = {};
    GetWindowTextW(child, text, 512);
    // Children with empty text are passed over, so an empty control of the class that comes before
    // the one holding the text does not end the search.
    if (!text[0])
        return TRUE;
    search->text = text;
    return FALSE;
}

}  // namespace

std::wstring ChildText(HWND parent, const wchar_t* className)
{
    ChildSearch search{className, {}};
    EnumChildWindows(parent, FindChildText, (LPARAM)&search);
    return search.text;
}

PersonAtScreen::PersonAtScreen(const wchar_t* className, std::wstring title,
                               std::function<void(HWND)> act)
{
    // `title` is copied into the lambda because the caller's string may be gone before the thread
    // reads it; `className` is only a pointer and must outlive the thread.
    worker = std::thread([this, className, title, act] {
        HWND window = WaitForWindow(className, title.c_str());
        // This is set before `act` runs, so SawWindow already reads true while the act is closing
        // the box.
        sawWindow = window != nullptr;
        act(window);
    });
}

PersonAtScreen::~PersonAtScreen()
{
    // The destructor waits for both the wait and the act to finish, which can take up to the 5 s
    // timeout when no window comes.
    if (worker.joinable())
        worker.join();
}

HWND CreateTestWindow(const wchar_t* title, WNDPROC procedure)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure ? procedure : DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    // There is one class name per window procedure, for example "ServicesTest.0" for the default
    // procedure. For a name that was registered earlier, RegisterClassW fails and the existing
    // class is used.
    std::wstring className = L"ServicesTest." + std::to_wstring((UINT_PTR)procedure);
    windowClass.lpszClassName = className.c_str();
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, className.c_str(), title, WS_OVERLAPPEDWINDOW, 100, 100,
                                  400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
}

}  // namespace testing_screen
