#pragma once

#include <string>

namespace platform {

// A top-level window as an opaque value (a Win32 window handle); nullptr is no window.
using WindowHandle = void*;

// Id of the process that owns the window; 0 when it is no window.
unsigned long GetWindowProcessId(WindowHandle window);
// The window's title as GBK text; empty when it has none or is no window.
std::string GetWindowTitle(WindowHandle window);
// The window's class name, at most 49 characters; empty when it is no window.
std::string GetWindowClassName(WindowHandle window);

// Brings a window back from minimised or maximised, makes it the foreground window and
// places it above all windows (topmost) or back among the ordinary ones (not topmost),
// leaving its position and size as they are.
void ActivateWindow(WindowHandle window, bool topmost);

}  // namespace platform
