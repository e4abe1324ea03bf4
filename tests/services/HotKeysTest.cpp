/*
 * Checks that HookHotKeyWindowProc puts a procedure in front of a window's own. WM_HOTKEY goes to
 * that window's handler with wParam as the id and returns 0, while every other message reaches the
 * original procedure. UnhookHotKeyWindowProc sends WM_HOTKEY back to the original.
 * RegisterWindowHotKey and UnregisterWindowHotKey use the key code as the identifier, and each
 * fails on a second call for the same key.
 */
#include <gtest/gtest.h>

#include "ScreenHelpers.h"
#include "platform/gui/services/HotKeys.h"

#include <vector>

using namespace platform;

namespace {

// Records the WM_HOTKEY and WM_APP-and-above messages that reached the original procedure, showing
// what the hook let through.
std::vector<UINT> originalSaw;

// The window's own procedure: answers 42 to its private message.
LRESULT CALLBACK OriginalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOTKEY || message >= WM_APP)
        originalSaw.push_back(message);
    if (message == WM_APP + 1)
        return 42;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST(HotKeys, HookRoutesHotKeysToTheHandlerAndPassesEverythingElseOn)
{
    HWND window = testing_screen::CreateTestWindow(L"主窗口", OriginalProc);
    originalSaw.clear();
    std::vector<int> handled;
    ASSERT_TRUE(HookHotKeyWindowProc(window, [&](int id) { handled.push_back(id); }));

    EXPECT_EQ(SendMessageW(window, WM_HOTKEY, 117, 0), 0);
    EXPECT_EQ(SendMessageW(window, WM_HOTKEY, 112, 0), 0);
    EXPECT_EQ(handled, (std::vector<int>{117, 112}));
    EXPECT_EQ(SendMessageW(window, WM_APP + 1, 0, 0), 42);
    // The 42 shows that the original's result comes back through the hook, and that neither hot
    // key reached the original.
    EXPECT_EQ(originalSaw, (std::vector<UINT>{WM_APP + 1}));

    // Chinese window texts still pass whole through the hooked procedure.
    SetWindowTextW(window, L"借还管理");
    wchar_t text[32] = {};
    GetWindowTextW(window, text, 32);
    EXPECT_STREQ(text, L"借还管理");

    UnhookHotKeyWindowProc(window);
    // Once unhooked, id 118 reaches the original procedure: handled stays at two entries, and the
    // last message recorded is WM_HOTKEY.
    SendMessageW(window, WM_HOTKEY, 118, 0);
    EXPECT_EQ(handled.size(), 2u);
    EXPECT_EQ(originalSaw.back(), (UINT)WM_HOTKEY);
    DestroyWindow(window);
}

// Two windows keep their own handlers, as the main and the circulation window do.
TEST(HotKeys, EachHookedWindowKeepsItsOwnHandler)
{
    HWND first = testing_screen::CreateTestWindow(L"主窗口", OriginalProc);
    HWND second = testing_screen::CreateTestWindow(L"借还窗口", OriginalProc);
    int firstId = 0;
    int secondId = 0;
    HookHotKeyWindowProc(first, [&](int id) { firstId = id; });
    HookHotKeyWindowProc(second, [&](int id) { secondId = id; });
    SendMessageW(second, WM_HOTKEY, 113, 0);
    SendMessageW(first, WM_HOTKEY, 120, 0);
    EXPECT_EQ(firstId, 120);
    EXPECT_EQ(secondId, 113);
    DestroyWindow(first);
    // Destroying the first window leaves the second's hook and handler working.
    SendMessageW(second, WM_HOTKEY, 114, 0);
    EXPECT_EQ(secondId, 114);
    DestroyWindow(second);
}

// F23: a key no other test registers, since hot keys are system-wide.
TEST(HotKeys, RegisterAndUnregisterWithTheKeyCodeAsIdentifier)
{
    HWND window = testing_screen::CreateTestWindow(L"热键", OriginalProc);
    ASSERT_TRUE(RegisterWindowHotKey(window, VK_F23));
    // The second registration of F23 for the window fails; likewise the second unregistration
    // below, since the key is no longer registered.
    EXPECT_FALSE(RegisterWindowHotKey(window, VK_F23));
    EXPECT_TRUE(UnregisterWindowHotKey(window, VK_F23));
    EXPECT_FALSE(UnregisterWindowHotKey(window, VK_F23));
    DestroyWindow(window);
}
