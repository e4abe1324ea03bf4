/*
 * Loads the main window before each test and unloads it after, inside FrameFixture's own set-up
 * and tear-down. The helpers read the current page of 高级选择夹 and the top edge of 三角形.
 * RunSetUpThreads starts the window's set-up, then pumps messages until both thread handles in
 * Globals() are cleared.
 */
#include "MainWindowFixture.h"

#include <utility>

#include "support/GuiDriver.h"
#include "workspace/MainWindowSetUp.h"

void MainWindowFixture::SetUp()
{
    FrameFixture::SetUp();
    window.Load();
    ASSERT_TRUE(window.IsLoaded());
}

void MainWindowFixture::TearDown()
{
    // onWillDestroy is detached while the window unloads, so its handler is not called. It is
    // restored afterwards for the next test.
    auto shutDown = std::exchange(window.onWillDestroy, nullptr);
    window.Unload();
    window.onWillDestroy = shutDown;
    FrameFixture::TearDown();
}

int MainWindowFixture::CurrentPage() const
{
    return window.Get<gui::TabControl>("高级选择夹").CurrentPage();
}

int MainWindowFixture::MarkerTop() const
{
    return window["三角形"].Top();
}

void MainWindowFixture::RunSetUpThreads(const std::string& avatar)
{
    StartMainWindowSetUp(avatar);
    ASSERT_NE(Globals().FillThreadHandle, nullptr);
    ASSERT_NE(Globals().LayoutThreadHandle, nullptr);
    // This allows up to 2000 pumps of 10. If either handle is still set after that, the test
    // fails.
    for (int waited = 0; waited < 20000; waited += 10) {
        if (!Globals().FillThreadHandle && !Globals().LayoutThreadHandle) return;
        guitest::Pump(10);
    }
    FAIL() << "the set-up threads did not end";
}
