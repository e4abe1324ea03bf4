// A real top-level window is created and shown under the platform (Wine on Linux).
#include <gtest/gtest.h>

#include "platform/gui/Form.h"

#include <windows.h>

TEST(Window, TopLevelWindowIsCreatedAndShownWithItsChineseCaption)
{
    gui::FormDescription description;
    description.name = "PipelineWindow";
    description.caption = "借书登记";
    gui::Form window(description);
    window.Load();
    HWND handle = (HWND)window.Handle();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_TRUE(IsWindowVisible(handle));

    wchar_t title[64] = {};
    GetWindowTextW(handle, title, 64);
    EXPECT_STREQ(title, L"借书登记");

    window.Unload();
    EXPECT_FALSE(IsWindow(handle));
}
