#pragma once

namespace platform {

// Waits `milliseconds` (system tick count) while dispatching the thread's window messages,
// so windows stay live during fades and pauses. Below 1 returns at once. A quit message
// ends the wait early and is posted again for the message loop that owns it.
void DelayProcessingEvents(int milliseconds);

// Dispatches the window messages waiting for this thread and returns. A quit message ends the
// dispatching and is posted again, so that the message loop still sees it: then false.
bool ProcessPendingEvents();

}  // namespace platform
