// The hot-key hook keeps, per window, the saved procedure and the handler in a table of its
// own, so two windows (the main and the circulation window) keep their own pairs. (Not in a
// window property: under Wine reading one is a round trip to the window server, and the hook
// looks its pair up on every message the window gets.)
// The procedure is replaced and called through the UTF-16 functions: through the ANSI ones
// every message text of the window (its Chinese caption) would pass the system's ANSI code
// page and come back as question marks wherever that code page is not Chinese.
#include "platform/gui/services/HotKeys.h"

#include <windows.h>

#include <unordered_map>

namespace platform {
namespace {

struct HotKeyHook {
    WNDPROC savedProc = nullptr;
    std::function<void(int)> handler;
};

// Windows live on the UI thread, so do their hooks.
std::unordered_map<HWND, HotKeyHook*>& Hooks()
{
    static std::unordered_map<HWND, HotKeyHook*> hooks;
    return hooks;
}

HotKeyHook* HookOf(HWND window)
{
    auto found = Hooks().find(window);
    return found == Hooks().end() ? nullptr : found->second;
}

void ForgetHook(HWND window, HotKeyHook* hook)
{
    Hooks().erase(window);
    delete hook;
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
        SetWindowLongPtrW(window, GWLP_WNDPROC, (LONG_PTR)saved);
        ForgetHook(window, hook);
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
    Hooks()[handle] = hook;
    hook->savedProc =
        (WNDPROC)SetWindowLongPtrW(handle, GWLP_WNDPROC, (LONG_PTR)HotKeyWindowProc);
    return true;
}

void UnhookHotKeyWindowProc(void* window)
{
    HWND handle = (HWND)window;
    HotKeyHook* hook = HookOf(handle);
    if (!hook)
        return;
    SetWindowLongPtrW(handle, GWLP_WNDPROC, (LONG_PTR)hook->savedProc);
    ForgetHook(handle, hook);
}

}  // namespace platform
