#pragma once

#include <functional>

namespace platform {

// System-wide hot keys without modifiers, the virtual-key code serving as the identifier.
// Results are success flags (another program may hold the key).
bool RegisterWindowHotKey(void* window, int virtualKey);
bool UnregisterWindowHotKey(void* window, int virtualKey);

// Replaces the window's procedure (SetWindowLongPtrW with GWLP_WNDPROC) by one that hands every
// WM_HOTKEY to `handler` with the hot key's identifier and answers 0, and passes every other
// message to the saved procedure (CallWindowProcW). Hooking a window again only replaces the
// handler. Returns false when the window is not valid.
bool HookHotKeyWindowProc(void* window, std::function<void(int hotKeyId)> handler);

// Puts the saved procedure back; nothing happens for a window that is not hooked. A hooked
// window that is destroyed is unhooked by itself.
void UnhookHotKeyWindowProc(void* window);

}  // namespace platform
