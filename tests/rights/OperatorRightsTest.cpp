// The operator's rights on the circulation desk, driven as an operator drives the windows:
// log in, open the desk, log in again as another operator (which closes the desk), reopen the
// desk, press its buttons.
#include "rights/RightsFixture.h"

#include "accounts/LoginWindow.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SmallLibrary.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

using namespace guitest;

using DeskRights = RightsFixture;

namespace {

// The two buttons that the rights set, as the operator finds them: "commit/clear", 1 usable.
std::string DeskButtons()
{
    auto usable = [](const char* name) {
        return IsEnabled((HWND)CirculationWindow()[name].Handle()) ? "1" : "0";
    };
    return std::string(usable("确定借还")) + "/" + usable("清除记录按钮");
}

}  // namespace

TEST_F(DeskRights, ARightTakenAwayWhileTheDeskIsOpenHoldsWhenItOpensAgain)
{
    ASSERT_TRUE(LogIn("超级管理员", "Quillane2026"));
    OpenDesk();
    EXPECT_EQ(DeskButtons(), "1/1");

    ASSERT_TRUE(LogInAgain("游客", ""));
    EXPECT_FALSE(CirculationWindow().IsLoaded());  // the change of operator closed it
    OpenDesk();
    EXPECT_EQ(DeskButtons(), "0/0");

    const std::string before = LoanTablesSnapshot();
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    EXPECT_FALSE(Click(DeskControl("确定借还")));
    EXPECT_EQ(LoanTablesSnapshot(), before);

    // An ordinary operator gets the commit back, but not the clearing.
    ASSERT_TRUE(LogInAgain("值班员", "duty1"));
    EXPECT_FALSE(CirculationWindow().IsLoaded());
    OpenDesk();
    EXPECT_EQ(DeskButtons(), "1/0");
}

TEST_F(DeskRights, QueryModeKeepsItsButtonsDisabledAndLeavesTheRightsToLaterOpenings)
{
    ASSERT_TRUE(LogIn("游客", ""));
    OpenCirculationQuery();
    Pump(20);
    EXPECT_EQ(DeskButtons(), "0/0");
    ASSERT_TRUE(LogInAgain("超级管理员", "Quillane2026"));
    EXPECT_FALSE(CirculationWindow().IsLoaded());  // the change of operator closed it
    OpenCirculationQuery();
    Pump(20);
    // Rights written while the query desk is open (the set-up after a login writes them) leave
    // its buttons disabled.
    ApplyOperatorRights(RightsOfUser("超级管理员"));
    EXPECT_EQ(DeskButtons(), "0/0");
    CirculationWindow().Unload();
    OpenDesk();
    EXPECT_EQ(DeskButtons(), "1/1");

    CirculationWindow().Unload();
    OpenCirculationQuery();
    Pump(20);
    EXPECT_EQ(DeskButtons(), "0/0");
    CirculationWindow().Unload();
    OpenDesk();
    EXPECT_EQ(DeskButtons(), "1/1");
}

namespace {

std::string commitWhenShown;

// Records the desk's commit state at the moment the main window is shown again by a login.
LRESULT CALLBACK WatchMainWindowShown(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = (const CWPSTRUCT*)lParam;
    if (code == HC_ACTION && message->message == WM_SHOWWINDOW && message->wParam &&
        message->hwnd == (HWND)MainWindow().Handle() && commitWhenShown.empty())
        commitWhenShown = CirculationWindow()["确定借还"].Enabled() ? "enabled" : "disabled";
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The rights are written before the main window is shown again, so that nothing opened during
// the fade-in (the set-up threads still running) sees the last operator's.
TEST_F(DeskRights, TheNewOperatorsRightsHoldBeforeTheMainWindowIsShown)
{
    ASSERT_TRUE(LogIn("超级管理员", "Quillane2026"));
    Click((HWND)MainWindow()["重新登录工具"].Handle());
    Pump();
    commitWhenShown.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchMainWindowShown, nullptr,
                                   GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const bool loggedIn = LogIn("游客", "");
    UnhookWindowsHookEx(hook);
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(commitWhenShown, "disabled");
    OpenDesk();
    EXPECT_EQ(DeskButtons(), "0/0");
}

// The handlers look at the operator themselves: Enter on the disabled commit button and the
// clearing's handler (reached whatever the button's state) write nothing for the guest.
TEST_F(DeskRights, TheCommitAndTheClearingCheckTheOperatorThemselves)
{
    ASSERT_TRUE(LogIn("游客", ""));
    OpenDesk();
    const std::string before = LoanTablesSnapshot();
    TypeAndPress("读者查找条件编辑框", "R002");
    TypeAndPress("书刊查找条件编辑框", "B001");
    script.AnswerMessageBox(platform::kAnswerOk).AnswerMessageBox(platform::kAnswerOk);
    PressKey(DeskControl("确定借还"), VK_RETURN);
    ClearReaderReturnedLoans();
    const std::string refusal = "提示信息：|当前用户无权进行此操作！|48\n";
    EXPECT_EQ(ShownBoxes(), refusal + refusal);
    EXPECT_EQ(LoanTablesSnapshot(), before);

    // An ordinary operator may lend but not clear a reader's returned loans.
    ASSERT_TRUE(LogInAgain("值班员", "duty1"));
    script.ClearRecord();
    script.AnswerMessageBox(platform::kAnswerOk);
    ClearReaderReturnedLoans();
    EXPECT_EQ(ShownBoxes(), refusal);
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

// A failed login during a re-login leaves the operator of record as it was: the re-login closed
// the desk, and a loan made on a desk opened afterwards is recorded under the operator who
// logged in last.
TEST_F(DeskRights, AFailedLoginLeavesTheOperatorOfRecordAsItWas)
{
    ASSERT_TRUE(LogIn("值班员", "duty1"));
    OpenDesk();
    Click((HWND)MainWindow()["重新登录工具"].Handle());
    Pump();
    script.AnswerTimedBox();
    EXPECT_FALSE(LogIn("超级管理员", "not the password"));
    EXPECT_EQ(ShownBoxes(), "错误提示：|登陆密码错误，请重新确认！|0\n");
    EXPECT_EQ(Globals().CurrentUserName, "值班员");
    EXPECT_FALSE(CirculationWindow().IsLoaded());

    OpenDesk();
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    script.AnswerMessageBox(platform::kAnswerOk);
    EXPECT_TRUE(Click(DeskControl("确定借还")));
    EXPECT_EQ(FirstText("select [借书操作员] from [借还表] where [书刊条码]='B001'"), "值班员");
}

// The guest, logged in, presses the main window's restore tool: the super administrator's
// password is asked before any file is chosen, and a guess replaces nothing.
TEST_F(DeskRights, TheGuestsRestoreToolAsksTheSuperAdministratorsPasswordFirst)
{
    ASSERT_TRUE(LogIn("游客", ""));
    const std::string before = ReadBytes(databaseFile);
    script.ClearRecord();
    script.AnswerInputBox("guess").AnswerMessageBox(platform::kAnswerOk);
    Click((HWND)MainWindow()["数据恢复工具"].Handle());
    Pump();
    EXPECT_EQ(ShownBoxes(),
              "提示|请输入超级管理员密码后修改！|0\n"
              "信息：|密码错误，无法进行此操作！|0\n");
    EXPECT_TRUE(MainConnection().IsOpen());
    EXPECT_TRUE(ReadBytes(databaseFile) == before);
}
