// User administration: opened behind the super administrator's password, its list and picture,
// the deletion with the built-in refusals, and the current user looked at by every action.
#include <gtest/gtest.h>

#include "AccountsFixture.h"
#include "accounts/LoginWindow.h"
#include "accounts/UserToolsWindow.h"
#include "app/GlobalState.h"
#include "database/HeldDatabaseFile.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "support/TestPictures.h"
#include "workspace/MainWindow.h"

namespace {

const char* const kPrompt = "提示|请输入超级管理员密码后修改！|0\n";

class UserToolsWindowTest : public AccountsFixture {
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        // A user added and deleted again: the list numbers rows, not ids.
        AddUser("临时", "pw", "", "");
        MainConnection().Execute("delete from 用户库 where 用户名='临时'");
        AddUser("张老师", "pw", "其他", "红色", photo);
        AddUser("管理员", "pw", "", "");
        Globals().CurrentUserName = "超级管理员";
    }

    void Open()
    {
        script.AnswerInputBox("Quillane2026");
        OpenUserAdministration();
        guitest::Pump();
        ASSERT_TRUE(UserToolsWindow().IsLoaded());
        script.ClearRecord();
    }
    HWND List() { return guitest::FindControl("UserToolsWindow", "超级列表框"); }
    int RowOf(const std::string& name)
    {
        for (int row = 0; row < guitest::ListRowCount(List()); ++row)
            if (guitest::ListCell(List(), row, 1) == name) return row;
        return -1;
    }
    const std::string& Photo()
    {
        return UserToolsWindow().Get<gui::PictureControl>("照片框").Picture();
    }
    void Press(const std::string& button)
    {
        guitest::Click(guitest::FindControl("UserToolsWindow", button));
        guitest::Pump();  // the list's rows reach the native list
    }

    const std::string photo = guitest::SolidPng(12, 12, 0xFF20A040);
};

TEST_F(UserToolsWindowTest, TheListNumbersItsRowsAndShowsTheChosenUsersPicture)
{
    script.AnswerInputBox("Quillane2026");
    OpenUserAdministration();
    guitest::Pump();
    EXPECT_EQ(ShownBoxes(), kPrompt);
    EXPECT_EQ(script.Shown().at(0).kind, 4);  // the password kind
    ASSERT_TRUE(UserToolsWindow().IsLoaded());
    EXPECT_EQ(UserToolsWindow().Tag(), "用户管理");
    EXPECT_EQ(UserToolsWindow().Caption(), "超级工具");
    ASSERT_EQ(guitest::ListRowCount(List()), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(guitest::ListCell(List(), row, 0), std::to_string(row + 1));
    const int teacher = RowOf("张老师");
    ASSERT_GE(teacher, 0);
    EXPECT_EQ(guitest::ListCell(List(), teacher, 2), "其他");
    EXPECT_EQ(guitest::ListCell(List(), teacher, 3), "已设置");  // never the answer itself
    EXPECT_EQ(guitest::ListCell(List(), RowOf("管理员"), 3), "");
    EXPECT_TRUE(Photo() == defaultPortrait);

    guitest::ClickListRow(List(), teacher);
    EXPECT_TRUE(Photo() == photo);
    guitest::ClickListRow(List(), RowOf("管理员"));
    EXPECT_TRUE(Photo().empty());
}

// The picture follows the current row however it moves: the arrow keys too.
TEST_F(UserToolsWindowTest, ThePictureFollowsTheCurrentRowMovedByTheKeyboard)
{
    Open();
    const int teacher = RowOf("张老师");
    ASSERT_EQ(RowOf("管理员"), teacher + 1);
    guitest::ClickListRow(List(), teacher);
    ASSERT_TRUE(Photo() == photo);
    guitest::PressKey(List(), VK_DOWN);
    EXPECT_EQ(guitest::ListSelection(List()), teacher + 1);
    EXPECT_TRUE(Photo().empty());
    guitest::PressKey(List(), VK_UP);
    EXPECT_EQ(guitest::ListSelection(List()), teacher);
    EXPECT_TRUE(Photo() == photo);
}

TEST_F(UserToolsWindowTest, DeletionRefusesTheBuiltInUsersAndAsksBeforeAnyOther)
{
    struct Case {
        const char* name;
        int answer;  // to the box shown
        const char* boxes;
        bool remains;
    };
    Open();
    for (Case c : {
             Case{"超级管理员", 0, "提示信息|删除失败！内置用户无法删除！|48\n", true},
             Case{"游客", 0, "提示信息|删除失败！内置用户无法删除！|48\n", true},
             Case{"管理员", 6, "提示信息：|管理员信息删除后将不可恢复，是否真的要删除|4\n", true},
             Case{"管理员", 5, "提示信息：|管理员信息删除后将不可恢复，是否真的要删除|4\n", false},
         }) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.answer));
        script.ClearRecord();
        script.AnswerMessageBox(c.answer);
        guitest::ClickListRow(List(), RowOf(c.name));
        Press("删除按钮");
        EXPECT_EQ(ShownBoxes(), c.boxes);
        EXPECT_EQ(UsersNamed(c.name), c.remains ? 1 : 0);
        EXPECT_EQ(RowOf(c.name) >= 0, c.remains);
    }
    EXPECT_EQ(guitest::ListRowCount(List()), 3);
    EXPECT_EQ(guitest::ListCell(List(), 2, 0), "3");

    // A user gone since the list was filled: the deletion changes nothing and says so.
    guitest::ClickListRow(List(), RowOf("张老师"));
    MainConnection().Execute("delete from 用户库 where 用户名='张老师'");
    script.ClearRecord();
    script.AnswerMessageBox(5).AnswerMessageBox(0);
    Press("删除按钮");
    EXPECT_EQ(ShownBoxes(),
              "提示信息：|管理员信息删除后将不可恢复，是否真的要删除|4\n"
              "提示信息|删除失败！请联系管理员|16\n");
    EXPECT_EQ(RowOf("张老师"), -1);
}

// A deletion whose commit another program's readers keep out past the busy wait: the busy
// file's refusal, never "删除失败", the user kept; Yes once they have gone deletes the user.
TEST_F(UserToolsWindowTest, ADeletionThatReadersKeepOutIsRefusedAsBusyAndYesDeletes)
{
    const std::string question = "提示信息：|管理员信息删除后将不可恢复，是否真的要删除|4\n";
    const std::string refused =
        "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用，本次没有保存任何内容。"
        "\r\n请关闭使用它的程序后重试。是否重试？|52\n";
    Open();
    for (int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
        SCOPED_TRACE(answer);
        HeldDatabaseFile held(databaseFile, HeldDatabaseFile::Hold::Reading);
        ASSERT_TRUE(held.Held());
        guitest::ClickListRow(List(), RowOf("管理员"));
        script.ClearRecord();
        script.AnswerMessageBox(platform::kAnswerYes).AnswerMessageBox(answer).ThenRun([&held] {
            held.Release();
        });
        Press("删除按钮");
        EXPECT_EQ(ShownBoxes(), question + refused);
        EXPECT_EQ(UsersNamed("管理员"), answer == platform::kAnswerYes ? 0 : 1);
    }
}

TEST_F(UserToolsWindowTest, ThePromptsCancelOrAWrongPasswordOpensNothing)
{
    script.CancelInputBox();
    OpenUserAdministration();
    EXPECT_EQ(ShownBoxes(), kPrompt);
    EXPECT_FALSE(UserToolsWindow().IsLoaded());

    script.ClearRecord();
    script.AnswerInputBox("quillane2026");
    script.AnswerMessageBox(0);
    OpenUserAdministration();
    EXPECT_EQ(ShownBoxes(), std::string(kPrompt) + "信息：|密码错误，无法进行此操作！|0\n");
    EXPECT_FALSE(UserToolsWindow().IsLoaded());
}

// The button is the super administrator's only; the window asks again at each action, since
// another operator may log in while it stays open.
TEST_F(UserToolsWindowTest, OnlyTheSuperAdministratorUsesTheWindow)
{
    const std::string refusal = "提示信息：|仅超级管理员可以管理用户！|48\n";
    Globals().CurrentUserName = "管理员";
    script.AnswerMessageBox(0);
    OpenUserAdministration();
    EXPECT_EQ(ShownBoxes(), refusal);  // no password asked
    EXPECT_FALSE(UserToolsWindow().IsLoaded());

    Globals().CurrentUserName = "超级管理员";
    Open();
    Globals().CurrentUserName = "游客";
    AddUser("后来者", "pw", "", "");
    guitest::ClickListRow(List(), RowOf("张老师"));
    script.AnswerMessageBox(0).AnswerMessageBox(0);
    Press("删除按钮");
    Press("更新按钮");
    EXPECT_EQ(ShownBoxes(), refusal + refusal);
    EXPECT_EQ(UsersNamed("张老师"), 1);
    EXPECT_EQ(RowOf("后来者"), -1);

    Globals().CurrentUserName = "超级管理员";
    Press("更新按钮");
    EXPECT_GE(RowOf("后来者"), 0);
}

TEST_F(UserToolsWindowTest, TheMainWindowsButtonOpensItAfterTheSuperAdministratorsLogin)
{
    OpenLoginWindow();
    ASSERT_TRUE(LogIn("超级管理员", "Quillane2026"));
    gui::Control& button = MainWindow()["用户管理按钮"];
    for (int waited = 0; waited < 5000 && !button.Enabled(); waited += 20)
        guitest::Pump(20);  // the rights are written by the set-up thread
    ASSERT_TRUE(button.Enabled());
    script.AnswerInputBox("Quillane2026");
    button.onClicked();
    EXPECT_TRUE(UserToolsWindow().IsLoaded());
}

}  // namespace
