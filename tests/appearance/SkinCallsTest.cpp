// The program's calls into its skin engine, seen by a stand-in engine that records them
// (support/RecordedSkinCalls.h): each call with its arguments, and the windows that take the
// current alpha when they are created. (The login window's calls are among the login tests.)
#include "app/GlobalState.h"
#include "appearance/SkinCalls.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "circulation/SearchWindow.h"
#include "platform/files/ProgramData.h"
#include "platform/gui/Gui.h"
#include "readers/ReaderEditorWindow.h"
#include "store/Connections.h"
#include "support/FrameFixture.h"
#include "support/GuiDriver.h"
#include "support/RecordedSkinCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every test here starts from the frame fixture's state with the recording engine in place; the
// ASSERT stops the test in SetUp if that engine cannot be put in, so no test runs against a real
// engine or none.
class SkinCallsTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(UseRecordingSkinEngine());
    }
    void TearDown() override
    {
        // The recording engine is freed first, while Globals() still holds it; the frame fixture's
        // own teardown comes after.
        Globals().SkinEngine->Free();
        FrameFixture::TearDown();
    }
};

TEST_F(SkinCallsTest, EachCallReachesItsExportWithItsArguments)
{
    // Hue, saturation and brightness are given three different values so that a swap between them
    // would show. The built-in skin reaches routine 1 as data pointer, data size, null password,
    // then the three values in order.
    AttachSkin(-30, 40, 50);
    std::vector<RecordedSkinCall> calls = TakeRecordedSkinCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].routine, 1);
    EXPECT_NE(calls[0].arguments[0], 0);
    EXPECT_EQ(calls[0].arguments[1], (std::intptr_t)platform::ProgramData("BUILTINSKIN").size());
    EXPECT_EQ(calls[0].arguments[2], 0);  // no password
    EXPECT_EQ(calls[0].arguments[3], -30);
    EXPECT_EQ(calls[0].arguments[4], 40);
    EXPECT_EQ(calls[0].arguments[5], 50);

    const std::string data = "skin data";
    const std::string password = "secret";
    // The recorded pointer must equal data.data(): the caller's own buffer reaches the engine, and
    // the password arrives as a C string.
    AttachSkinData(data, password, 180, 0, 100);
    calls = TakeRecordedSkinCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments[0], (std::intptr_t)data.data());
    EXPECT_EQ(calls[0].arguments[1], (std::intptr_t)data.size());
    EXPECT_STREQ((const char*)calls[0].arguments[2], "secret");

    gui::Form window({"AlphaWindow", "", {0, 0, 200, 100}, {}, "", false});
    window.Load();
    // Each call is recorded as one line under the window's handle: the menu alpha, the window
    // alpha given outright, and then ApplyWindowAlpha, which takes Globals().CurrentAlpha (123).
    SetSkinMenuAlpha(77);
    SetSkinWindowAlpha(window, 99);
    Globals().CurrentAlpha = 123;
    ApplyWindowAlpha(window);
    EXPECT_EQ(TakeRecordedSkinCallLines(window.Handle()), "menu 77\nwindow 99\nwindow 123\n");
    window.Unload();
}

TEST_F(SkinCallsTest, TheDeskTheSearchAndTheReminderTakeTheCurrentAlphaWhenCreated)
{
    Globals().CurrentUserName = "超级管理员";
    Globals().CurrentAlpha = 150;
    OpenCirculationDesk();
    EXPECT_EQ(TakeRecordedSkinCallLines(CirculationWindow().Handle()), "window 150\n");

    void* search = nullptr;
    // The hook takes the handle when the window shows and unloads it there, so its recorded lines
    // can still be looked up by that handle after OpenReaderFinder returns.
    guitest::WhenShown("SearchWindow", [&] {
        search = SearchWindow().Handle();
        SearchWindow().Unload();
    });
    OpenReaderFinder();
    EXPECT_EQ(TakeRecordedSkinCallLines(search), "window 150\n");
    CirculationWindow().Unload();

    // An unreturned loan due 2020/01/31 is long overdue, so CheckOverdueLoans shows the reminder
    // window whose alpha is checked.
    MainConnection().Execute(
        "insert into 借还表 (证卡编码, 姓名, 书刊编码, 书刊名称, 书刊条码, 借书日期, 应还日期, "
        "还否) values ('R001', '张三', 'TS001', '数据结构', 'B001', #2020/01/01#, #2020/01/31#, "
        "'未还')");
    void* reminder = nullptr;
    guitest::WhenShown("DueReminderWindow", [&] {
        reminder = DueReminderWindow().Handle();
        DueReminderWindow().Unload();
    });
    CheckOverdueLoans();
    EXPECT_EQ(TakeRecordedSkinCallLines(reminder), "window 150\n");
}

TEST_F(SkinCallsTest, TheEditorsAndTheCategoryWindowTakeTheCurrentAlphaWhenCreated)
{
    Globals().CurrentUserName = "超级管理员";
    Globals().CurrentAlpha = 170;
    void* bookEditor = nullptr;
    guitest::WhenShown("BookEditorWindow", [&] {
        bookEditor = BookEditorWindow().Handle();
        BookEditorWindow().Unload();
    });
    OpenBookEditorForAdd();
    EXPECT_EQ(TakeRecordedSkinCallLines(bookEditor), "window 170\n");

    OpenReaderEditorForAdd();
    EXPECT_EQ(TakeRecordedSkinCallLines(ReaderEditorWindow().Handle()), "window 170\n");
    ReaderEditorWindow().Unload();

    // Opened modeless, the category window is read directly by its handle, unlike the book editor
    // caught through WhenShown.
    OpenCategoryWindow(kBookTypeTag, gui::LoadMode::Modeless);
    EXPECT_EQ(TakeRecordedSkinCallLines(CategoryWindow().Handle()), "window 170\n");
    CategoryWindow().Unload();
}

}  // namespace
