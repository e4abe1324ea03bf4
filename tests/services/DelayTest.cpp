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
    EXPECT_LT(elapsed, 2000u);
    DestroyWindow(window);
}

TEST(Delay, BelowOneMillisecondReturnsAtOnceWithoutDispatching)
{
    HWND window = testing_screen::CreateTestWindow(L"延时", CountPings);
    pingsReceived = 0;
    PostMessageW(window, kPing, 0, 0);
    for (int milliseconds : {0, -15}) {
        DWORD start = GetTickCount();
        DelayProcessingEvents(milliseconds);
        EXPECT_LT(GetTickCount() - start, 50u);
    }
    EXPECT_EQ(pingsReceived, 0);
    DestroyWindow(window);
}

// A quit request ends the wait and stays for the message loop that owns it.
TEST(Delay, QuitMessageEndsTheWaitAndIsKept)
{
    PostQuitMessage(3);
    DWORD start = GetTickCount();
    DelayProcessingEvents(3000);
    EXPECT_LT(GetTickCount() - start, 1000u);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
}
