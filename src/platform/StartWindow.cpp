/*
 * Registers a window class, then creates and shows the top-level start window and pumps its
 * messages; destroying the window posts the quit message, which ends RunMessageLoop with its code.
 */
#include "platform/StartWindow.h"

#include "platform/text/WideText.h"

#include <windows.h>

#include <vector>

namespace platform {
namespace {

HWND startWindow = nullptr;

LRESULT CALLBACK StartWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing the window posts quit code 0, so RunMessageLoop returns 0.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

bool ShowStartWindow(const std::string& caption)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {sizeof windowClass};
    windowClass.lpfnWndProc = StartWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"QuillaneStartWindow";
    RegisterClassExW(&windowClass);
    // The caption is converted from GBK to wide text for the Unicode API; the window is 800 by 560
    // at a position the system chooses.
    startWindow = CreateWindowExW(0, windowClass.lpszClassName, WideFromGbk(caption).c_str(),
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 800, 560,
                                  nullptr, nullptr, instance, nullptr);
    if (!startWindow)
        return false;
    ShowWindow(startWindow, SW_SHOW);
    UpdateWindow(startWindow);
    return true;
}

void* StartWindowHandle()
{
    return startWindow;
}

int RunMessageLoop()
{
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on an error, and both end the loop; on WM_QUIT,
    // wParam holds the code given to PostQuitMessage.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return (int)message.wParam;
}

}  // namespace platform
