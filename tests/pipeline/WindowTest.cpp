// A real top-level window is created and shown under the platform (Wine on Linux).
#include <gtest/gtest.h>

#include "platform/StartWindow.h"

#include <windows.h>

TEST(Window, StartWindowIsCreatedAndShown)
{
    ASSERT_TRUE(platform::ShowStartWindow("借书登记"));
    HWND window = (HWND)platform::StartWindowHandle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));

    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(title, L"借书登记");

    // Closing the window ends the message loop with code 0.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(platform::RunMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(window));
}
