#pragma once

#include <string>

namespace platform {

// Creates and shows the program's top-level window with a GBK caption.
bool ShowStartWindow(const std::string& caption);

// Handle of the start window as an opaque value (0 before ShowStartWindow).
void* StartWindowHandle();

// Dispatches window messages until the program posts its quit message; returns its code.
int RunMessageLoop();

}  // namespace platform
