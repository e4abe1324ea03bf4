#pragma once

namespace platform {

// Waits `milliseconds` (system tick count) while dispatching the thread's window messages,
// so windows stay live during fades and pauses. Below 1 returns at once. A quit message
// ends the wait early and is posted again for the message loop that owns it.
void DelayProcessingEvents(int milliseconds);

}  // namespace platform
