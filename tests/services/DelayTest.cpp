#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/Delay.h"

using platform::DelayProcessingEvents;

namespace {

constexpr UINT kPing = WM_APP + 7;
int pingsReceived = 0;

LRESULT CALLBACK CountPings(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPing) {
        ++pingsReceived;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST(Delay, DispatchesPostedMessagesWhileWaiting)
{
    HWND window = testing_screen::CreateTestWindow(L"延时", CountPings);
    pingsReceived = 0;
    PostMessageW(window, kPing, 0, 0);
    DWORD start = GetTickCount();
    DelayProcessingEvents(150);
    DWORD elapsed = GetTickCount() - start;
    EXPECT_EQ(pingsReceived, 1);
    EXPECT_GE(elapsed, 150u);
    DestroyWindow(window);
}

// Below one millisecond the delay neither waits nor dispatches: the message posted before it
// is still waiting afterwards.
TEST(Delay, BelowOneMillisecondReturnsAtOnceWithoutDispatching)
{
    HWND window = testing_screen::CreateTestWindow(L"延时", CountPings);
    pingsReceived = 0;
    PostMessageW(window, kPing, 0, 0);
    for (int milliseconds : {0, -15})
        DelayProcessingEvents(milliseconds);
    EXPECT_EQ(pingsReceived, 0);
    MSG ping;
    EXPECT_TRUE(PeekMessageW(&ping, window, kPing, kPing, PM_NOREMOVE));
    DestroyWindow(window);
}

// A quit request ends the wait before its time and stays for the message loop that owns it.
TEST(Delay, QuitMessageEndsTheWaitAndIsKept)
{
    PostQuitMessage(3);
    DWORD start = GetTickCount();
    DelayProcessingEvents(20000);
    EXPECT_LT(GetTickCount() - start, 20000u);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}
