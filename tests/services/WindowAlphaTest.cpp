/*
 * Checks SetWindowAlpha on a plain test window. Each test reads the layered attributes back with
 * GetLayeredWindowAttributes and the extended style with GetWindowLongW. Each test first sets
 * WS_EX_TOOLWINDOW so that it can see whether a call clears or keeps the other extended styles.
 */
#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/WindowAlpha.h"

using platform::SetWindowAlpha;

namespace {

// The colour key, alpha and LWA flags as GetLayeredWindowAttributes reports them.
struct Layered {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

Layered ReadBack(HWND window)
{
    Layered layered;
    // A failed read counts as a test failure but still returns the zeroed record.
    EXPECT_TRUE(GetLayeredWindowAttributes(window, &layered.key, &layered.alpha, &layered.flags));
    return layered;
}

}  // namespace

TEST(WindowAlpha, AlphaIsSetAndReadBackAndOtherExtendedStylesAreCleared)
{
    HWND window = testing_screen::CreateTestWindow(L"主窗口");
    SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    // Both ends of the byte range and two values in between.
    for (int alpha : {0, 15, 210, 255}) {
        ASSERT_TRUE(SetWindowAlpha(window, alpha));
        Layered layered = ReadBack(window);
        EXPECT_EQ(layered.alpha, alpha);
        EXPECT_EQ(layered.flags, (DWORD)LWA_ALPHA);
        // The platform adds the edge bit of a captioned window by itself.
        EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, WS_EX_LAYERED);
    }
    DestroyWindow(window);
}

TEST(WindowAlpha, ClickThroughKeepsOtherStylesAndColourKeyChoosesTheFlags)
{
    HWND window = testing_screen::CreateTestWindow(L"主窗口");
    SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    ASSERT_TRUE(SetWindowAlpha(window, 128, 0, true));
    LONG style = GetWindowLongW(window, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT),
              WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT);

    ASSERT_TRUE(SetWindowAlpha(window, 0, RGB(255, 0, 255)));
    EXPECT_EQ(ReadBack(window).flags, (DWORD)LWA_COLORKEY);
    EXPECT_EQ(ReadBack(window).key, RGB(255, 0, 255));
    // 0x1C8 is 456, and its low byte 0xC8 (200) is the alpha that must read back.
    ASSERT_TRUE(SetWindowAlpha(window, 0x1C8, RGB(255, 0, 255)));  // only the low byte counts
    EXPECT_EQ(ReadBack(window).flags, (DWORD)(LWA_COLORKEY | LWA_ALPHA));
    EXPECT_EQ(ReadBack(window).alpha, 0xC8);
    DestroyWindow(window);
}
