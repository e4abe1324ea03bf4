/*
 * Lets a thread wait or catch up on its window messages without freezing its windows.
 * ProcessPendingEvents drains the queue once, and DelayProcessingEvents calls it in a loop until
 * the time is up, sleeping in between until input arrives.
 */
#include "platform/gui/services/Delay.h"

#include <windows.h>

namespace platform {

bool ProcessPendingEvents()
{
    MSG message;
    // PM_REMOVE takes each message off the queue. The loop ends as soon as the queue is empty, so
    // this never blocks.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // A quit message removed here would be lost to the real message loop, so it is posted
            // again with its exit code.
            PostQuitMessage((int)message.wParam);
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void DelayProcessingEvents(int milliseconds)
{
    if (milliseconds < 1)
        return;
    DWORD start = GetTickCount();
    for (;;) {
        if (!ProcessPendingEvents())
            return;
        // The unsigned subtraction stays right across a tick-count wraparound: a start of
        // 0xFFFFFF00 and a now of 0x100 give 0x200 elapsed.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= (DWORD)milliseconds)
            return;
        // With no handles to wait on, this sleeps until input or a message arrives or until the
        // remaining time runs out. Then the loop dispatches again and checks the time.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, (DWORD)milliseconds - elapsed, QS_ALLINPUT);
    }
}

}  // namespace platform
