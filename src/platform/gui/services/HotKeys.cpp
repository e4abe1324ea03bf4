// The hot-key hook keeps, per window, the saved procedure and the handler in a window
// property, so two windows (the main and the circulation window) keep their own pairs.
// The procedure is replaced and called through the UTF-16 functions: through the ANSI ones
// every message text of the window (its Chinese caption) would pass the system's ANSI code
// page and come back as question marks wherever that code page is not Chinese.
#include "platform/gui/services/HotKeys.h"

#include <windows.h>

namespace platform {
namespace {

const wchar_t kHookProperty[] = L"Quillane.HotKeyHook";

struct HotKeyHook {
    WNDPROC savedProc = nullptr;
    std::function<void(int)> handler;
};

HotKeyHook* HookOf(HWND window)
{
    return static_cast<HotKeyHook*>(GetPropW(window, kHookProperty));
}

LRESULT CALLBACK HotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HotKeyHook* hook = HookOf(window);
    if (!hook)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_HOTKEY) {
        if (hook->handler) {
            std::function<void(int)> handler = hook->handler;  // may unhook while running
            handler((int)wParam);
        }
        return 0;
    }
    WNDPROC saved = hook->savedProc;
    if (message == WM_NCDESTROY) {
        SetWindowLongW(window, GWL_WNDPROC, (LONG)(LONG_PTR)saved);
        RemovePropW(window, kHookProperty);
        delete hook;
    }
    return CallWindowProcW(saved, window, message, wParam, lParam);
}

}  // namespace

bool RegisterWindowHotKey(void* window, int virtualKey)
{
    return RegisterHotKey((HWND)window, virtualKey, 0, (UINT)virtualKey) != FALSE;
}

bool UnregisterWindowHotKey(void* window, int virtualKey)
{
    return UnregisterHotKey((HWND)window, virtualKey) != FALSE;
}

bool HookHotKeyWindowProc(void* window, std::function<void(int hotKeyId)> handler)
{
    HWND handle = (HWND)window;
    if (!IsWindow(handle))
        return false;
    if (HotKeyHook* hook = HookOf(handle)) {
        hook->handler = std::move(handler);
        return true;
    }
    auto* hook = new HotKeyHook{nullptr, std::move(handler)};
    SetPropW(handle, kHookProperty, hook);
    hook->savedProc = (WNDPROC)(LONG_PTR)SetWindowLongW(handle, GWL_WNDPROC,
                                                        (LONG)(LONG_PTR)HotKeyWindowProc);
    return true;
}

void UnhookHotKeyWindowProc(void* window)
{
    HWND handle = (HWND)window;
    HotKeyHook* hook = HookOf(handle);
    if (!hook)
        return;
    SetWindowLongW(handle, GWL_WNDPROC, (LONG)(LONG_PTR)hook->savedProc);
    RemovePropW(handle, kHookProperty);
    delete hook;
}

}  // namespace platform
