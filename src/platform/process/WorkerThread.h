#pragma once

#include <functional>

namespace platform {

// The thread component: starts the routine on a new thread and answers the thread's handle
// (an opaque value; null when the thread could not be started). The routine receives that
// same handle, so a thread can close its own handle as its last step, and the handle is known
// to whoever started it before the routine begins.
void* StartThread(std::function<void(void* ownHandle)> routine);

// Closes a thread handle; the thread goes on if it still runs. Null does nothing.
void CloseThreadHandle(void* handle);

}  // namespace platform
