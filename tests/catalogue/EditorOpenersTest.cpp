// The main window's buttons that open the catalogue's and the register's windows, the rights
// that the login writes into the editors, and an editor opened again in another mode.
#include <utility>

#include "EditorFixture.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "readers/ReaderEditorWindow.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

using namespace guitest;

// The main window loaded on the test's database, unloaded without the shut-down.
class EditorOpenersTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        MainWindow().Load();
        ASSERT_TRUE(MainWindow().IsLoaded());
    }
    void TearDown() override
    {
        auto shutDown = std::exchange(MainWindow().onWillDestroy, nullptr);
        MainWindow().Unload();
        MainWindow().onWillDestroy = shutDown;
        EditorFixture::TearDown();
    }
    bool ClickNavigation(const std::string& button) { return Click(Control(MainWindow(), button)); }
};

TEST_F(EditorOpenersTest, TheNewBookButtonOpensTheEditorInAddModeAndWaitsForIt)
{
    bool shown = false;
    WhenShown("BookEditorWindow", [&] {
        shown = true;
        gui::Form& editor = BookEditorWindow();
        EXPECT_EQ(editor.Tag(), "添加");
        EXPECT_EQ(ReadText((HWND)editor.Handle()), "添加书刊信息");
        EXPECT_FALSE(IsWindowEnabled((HWND)MainWindow().Handle()));  // modal
        Click(Control(editor, "取消按钮"));
    });
    ClickNavigation("新书入库按钮");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(BookEditorWindow().IsLoaded());
}

TEST_F(EditorOpenersTest, TheReaderAndCategoryButtonsOpenTheirWindowsNonModal)
{
    ClickNavigation("读者注册按钮");
    gui::Form& readers = ReaderEditorWindow();
    ASSERT_TRUE(readers.IsLoaded());
    EXPECT_TRUE(IsShown((HWND)readers.Handle()));
    EXPECT_EQ(readers.Tag(), "注册");
    EXPECT_TRUE(IsWindowEnabled((HWND)MainWindow().Handle()));

    ClickNavigation("书刊类别管理按钮");
    gui::Form& categories = CategoryWindow();
    ASSERT_TRUE(categories.IsLoaded());
    EXPECT_EQ(ReadText((HWND)categories.Handle()), "书刊类型管理窗口");
    ClickNavigation("读者类别管理按钮");
    EXPECT_EQ(ReadText((HWND)categories.Handle()), "读者类别管理窗口");
    EXPECT_TRUE(IsShown((HWND)categories.Handle()));
}

// The login writes the rights while the editors are closed, and before their first opening in
// the run: the guest's buttons are disabled whenever the editors open.
TEST_F(EditorOpenersTest, TheGuestsRightsHoldWhenTheEditorsFirstOpenAfterTheLogin)
{
    for (const char* user : {"游客", "管理员"}) {
        Globals().CurrentUserName = user;
        ApplyOperatorRights(RightsOfUser(user));
        const bool allowed = std::string(user) != "游客";
        ClickNavigation("读者注册按钮");
        EXPECT_EQ(IsEnabled(Control(ReaderEditorWindow(), "添加按钮")), allowed) << user;
        ReaderEditorWindow().Unload();
        SelectReaderRow("R001");
        OpenReaderForEdit();
        EXPECT_EQ(IsEnabled(Control(ReaderEditorWindow(), "添加按钮")), allowed) << user;
        EXPECT_EQ(IsEnabled(Control(ReaderEditorWindow(), "删除按钮")), allowed) << user;
        ReaderEditorWindow().Unload();
        WhenShown("BookEditorWindow", [&] {
            EXPECT_EQ(IsEnabled(Control(BookEditorWindow(), "添加按钮")), allowed) << user;
            Click(Control(BookEditorWindow(), "取消按钮"));
        });
        ClickNavigation("新书入库按钮");
    }
}

// An editor open in one mode and asked for the other is opened afresh in that mode, never
// left with one mode's layout under the other's tag.
TEST_F(EditorOpenersTest, AnOpenReaderEditorAskedForTheOtherModeOpensInThatMode)
{
    ClickNavigation("读者注册按钮");
    gui::Form& editor = ReaderEditorWindow();
    editor["姓名编辑框"].SetText("未保存");
    SelectReaderRow("R002");
    OpenReaderForEdit();
    EXPECT_EQ(ReadText((HWND)editor.Handle()), "修改读者信息");
    EXPECT_FALSE(IsEnabled(Control(editor, "证卡编码编辑框")));
    EXPECT_TRUE(IsShown(Control(editor, "删除按钮")));
    EXPECT_EQ(editor["证卡编码编辑框"].Text(), "R002");
    EXPECT_EQ(editor["姓名编辑框"].Text(), "李四");

    SelectReaderRow("R001");
    OpenReaderForEdit();  // the same mode: the open window shows the other reader
    EXPECT_EQ(editor["证卡编码编辑框"].Text(), "R001");

    ClickNavigation("读者注册按钮");
    EXPECT_EQ(ReadText((HWND)editor.Handle()), "注册读者信息");
    EXPECT_TRUE(IsEnabled(Control(editor, "证卡编码编辑框")));
    EXPECT_EQ(editor["证卡编码编辑框"].Text(), "0000");
    EXPECT_FALSE(IsShown(Control(editor, "删除按钮")));
}

// A re-login as the guest while an editor is open takes the buttons away at once, and the
// save refuses even where a button was pressed before.
TEST_F(EditorOpenersTest, ARightTakenAwayWhileAnEditorIsOpenHoldsAtOnceAndLater)
{
    ClickNavigation("读者注册按钮");
    gui::Form& editor = ReaderEditorWindow();
    ASSERT_TRUE(IsEnabled(Control(editor, "添加按钮")));
    Globals().CurrentUserName = "游客";
    ApplyOperatorRights(RightsOfUser("游客"));
    EXPECT_FALSE(IsEnabled(Control(editor, "添加按钮")));
    const std::string before = TablesSnapshot();
    editor["姓名编辑框"].SetText("新读者");
    script.AnswerMessageBox(platform::kAnswerOk);
    SaveReader();
    EXPECT_EQ(TakeBoxes(), "提示信息：|当前用户无权进行此操作！|48\n");
    EXPECT_EQ(TablesSnapshot(), before);
    editor.Unload();
    ClickNavigation("读者注册按钮");
    EXPECT_FALSE(IsEnabled(Control(editor, "添加按钮")));
}
