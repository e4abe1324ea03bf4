// The password change of the logged-in operator, opened from the main window: what proves the
// operator (the security answer, with the same limit and captcha as a reset, or the current
// password), a re-login from the main window while the change is ending, and its write racing
// the maintenance of the database file.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AccountsFixture.h"
#include "accounts/AccountSubmission.h"
#include "accounts/LoginWindow.h"
#include "accounts/SecurityAnswer.h"
#include "app/GlobalState.h"
#include "platform/gui/Gui.h"
#include "store/DatabaseFileGuard.h"
#include "workspace/MainWindow.h"

namespace {

const char* const kChanged = "提示信息：|恭喜！信息重置成功！下次登录生效|0\n";
const char* const kWrongAnswer = "提示信息：|安全问题答案错误！无法进行密码修改|0\n";
const char* const kWrongPassword = "信息：|密码错误，无法进行此操作！|0\n";

// What ActDuringTheEnd does, once, when its condition holds; and whether it has.
std::function<bool()> actWhen;
std::function<void()> act;
bool acted = false;

// A timer routine: runs the step once its condition holds, inside whatever loop dispatches the
// timer then (the change window's hide effect processes events between its steps).
void CALLBACK ActDuringTheEnd(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (acted || !actWhen()) return;
    KillTimer(nullptr, timer);
    acted = true;
    act();
}

class PasswordChangeTest : public AccountsFixture {
protected:
    std::string Text(const std::string& name) { return guitest::ReadText(Control(name)); }

    HWND MainTool(const std::string& name) { return guitest::FindControl("MainWindow", name); }

    // Logs in, through a re-login when an operator is logged in already.
    void LogInAs(const std::string& name, const std::string& password)
    {
        if (MainWindow().IsLoaded() && MainWindow().Visible())
            OpenRelogin();
        else if (!LoginWindow().IsLoaded())
            OpenLoginWindow();
        ASSERT_TRUE(LogIn(name, password));
    }

    // The change, from the main window's tool.
    void OpenChange()
    {
        ASSERT_TRUE(guitest::Click(MainTool("改密工具")));
        ASSERT_TRUE(LoginWindow().IsLoaded());
        ASSERT_EQ(LoginWindow().Tag(), "修改密码");
    }

    void FillNewPassword(const std::string& password)
    {
        Fill("密码编辑框EX", password);
        Fill("密码确认编辑框EX", password);
    }

    // A submission whose answer is told in one timed box.
    void SubmitToldInABox()
    {
        script.ClearRecord();
        script.AnswerTimedBox();
        Submit();
    }

    void SubmitAnswer(const std::string& answer, bool solveCaptcha)
    {
        Fill("问题答案编辑框EX", answer);
        if (solveCaptcha) Fill("验证码编辑框", Globals().CaptchaText);
        SubmitToldInABox();
    }
};

// A user without a security question proves the change by the current password: the super
// administrator through its own prompt, any other user likewise. Cancel or a wrong password
// changes nothing and leaves the change open.
TEST_F(PasswordChangeTest, AUserWithoutAQuestionGivesTheCurrentPasswordFirst)
{
    struct Case {
        const char* user;
        const char* password;
        const char* prompt;
        const char* wrong[2];  // another user's password, the right one in another letter case
    };
    AddUser("周老师", "old-pw", "", "");
    for (Case c : {Case{"超级管理员", "Quillane2026", "请输入超级管理员密码后修改！",
                        {"old-pw", "quillane2026"}},
                   Case{"周老师", "old-pw", "请输入当前密码后修改！", {"Quillane2026", "OLD-PW"}}}) {
        SCOPED_TRACE(c.user);
        ASSERT_NO_FATAL_FAILURE(LogInAs(c.user, c.password));
        ASSERT_NO_FATAL_FAILURE(OpenChange());
        EXPECT_EQ(Text("安全问题遮盖14"), "无安全问题");
        FillNewPassword("Changed-2026");
        const std::string prompt = std::string("修改密码需验证当前密码|") + c.prompt + "|0\n";

        script.ClearRecord();
        script.CancelInputBox().AnswerTimedBox();
        Submit();
        EXPECT_EQ(ShownBoxes(), prompt + "提示信息：|未验证当前密码，密码未修改|0\n");
        EXPECT_EQ(script.Shown().at(0).kind, 4);  // the password kind

        script.ClearRecord();
        for (const char* wrong : c.wrong) {
            script.AnswerInputBox(wrong).AnswerMessageBox(0);
            Submit();
        }
        EXPECT_EQ(ShownBoxes(), prompt + kWrongPassword + prompt + kWrongPassword);
        EXPECT_TRUE(PasswordIs(c.user, c.password));
        ASSERT_TRUE(LoginWindow().IsLoaded());
        EXPECT_EQ(LoginWindow().Tag(), "修改密码");

        script.ClearRecord();
        script.AnswerInputBox(c.password).AnswerTimedBox();
        Submit();
        EXPECT_EQ(ShownBoxes(), prompt + kChanged);
        EXPECT_TRUE(PasswordIs(c.user, "Changed-2026"));
        EXPECT_FALSE(LoginWindow().IsLoaded());
        EXPECT_TRUE(MainWindow().Visible());
        script.ClearRecord();
    }
}

// The answer of a user with a question is guessed no more often than in a reset, and the count
// is the same one: each wrong answer draws a captcha that the next submission must solve, in
// this window and in every later one, and after five wrong answers for the user, in resets and changes together, the change is refused
// for the rest of the run, the right answer included.
TEST_F(PasswordChangeTest, WrongAnswersCostACaptchaEachAndFiveCloseTheChangeAsTheyCloseTheReset)
{
    const std::string closed =
        "提示信息：|安全问题答案错误次数过多，本次运行中不能再修改该用户的密码，请联系超级管理员|0\n";
    AddUser("郑老师", "old-pw", "你常用的手机号码", "13800000000");
    OpenLoginWindow();
    guitest::TypeText(Control("登录账号编辑框EX"), "郑老师");
    ASSERT_TRUE(guitest::Click(Control("忘记密码")));
    FillNewPassword("new-pw");
    SubmitAnswer("13900000000", false);
    EXPECT_EQ(ShownBoxes(), kWrongAnswer);
    SubmitAnswer("13900000001", true);
    EXPECT_EQ(ShownBoxes(), kWrongAnswer);
    ReturnToLoginPage();

    // A fresh window asks the captcha too: the user has wrong answers counted.
    ASSERT_NO_FATAL_FAILURE(LogInAs("郑老师", "old-pw"));
    ASSERT_NO_FATAL_FAILURE(OpenChange());
    EXPECT_FALSE(guitest::IsEnabled(Control("验证码编辑框")));
    FillNewPassword("new-pw");
    SubmitAnswer("13800000000", false);  // the right answer, without the captcha
    EXPECT_EQ(ShownBoxes(), "提示信息：|请输入验证码|0\n");
    EXPECT_TRUE(guitest::IsEnabled(Control("验证码编辑框")));
    EXPECT_TRUE(PasswordIs("郑老师", "old-pw"));
    SubmitAnswer("13900000002", true);
    EXPECT_EQ(ShownBoxes(), kWrongAnswer);
    EXPECT_TRUE(guitest::IsEnabled(Control("验证码编辑框")));
    EXPECT_EQ(Text("验证码编辑框"), "");
    EXPECT_TRUE(PictureOf("提示15").empty());
    EXPECT_EQ(Globals().CaptchaText.size(), 4u);  // a new one drawn

    SubmitAnswer("13800000000", false);  // the right answer, without the captcha
    EXPECT_EQ(ShownBoxes(), "提示信息：|请输入验证码|0\n");
    EXPECT_TRUE(PasswordIs("郑老师", "old-pw"));

    for (const char* wrong : {"13900000003", "13900000004"}) {
        SCOPED_TRACE(wrong);
        SubmitAnswer(wrong, true);
        EXPECT_EQ(ShownBoxes(), kWrongAnswer);
        EXPECT_TRUE(guitest::IsEnabled(Control("验证码编辑框")));
        EXPECT_EQ(Text("验证码编辑框"), "");
    }
    SubmitAnswer("13800000000", true);
    EXPECT_EQ(ShownBoxes(), closed);
    EXPECT_TRUE(PasswordIs("郑老师", "old-pw"));

    // A change window opened anew is closed too.
    ASSERT_TRUE(guitest::Click(Control("关闭按钮")));
    ASSERT_NO_FATAL_FAILURE(OpenChange());
    FillNewPassword("new-pw");
    SubmitAnswer("13800000000", false);
    EXPECT_EQ(ShownBoxes(), closed);
    EXPECT_TRUE(PasswordIs("郑老师", "old-pw"));
}

// The worker's verdict counts whether or not a window is left to show it. While the worker
// works, the change window ignores Alt+F4, and a re-login from the main window waits for the
// verdict; with four wrong answers counted, the fifth given so closes the change.
TEST_F(PasswordChangeTest, AWrongAnswerCountsThoughTheWindowIsAskedToCloseDuringTheSubmission)
{
    struct Case {
        const char* user;
        bool relogin;
    };
    const std::string closed =
        "提示信息：|安全问题答案错误次数过多，本次运行中不能再修改该用户的密码，请联系超级管理员|0\n";
    for (Case c : {Case{"冯老师", false}, Case{"陈老师", true}}) {
        SCOPED_TRACE(c.user);
        AddUser(c.user, "old-pw", "其他", "绿色");
        Globals().WrongAnswers[c.user] = kAnswerAttempts - 1;
        ASSERT_NO_FATAL_FAILURE(LogInAs(c.user, "old-pw"));
        ASSERT_NO_FATAL_FAILURE(OpenChange());
        FillNewPassword("new-pw");
        Fill("问题答案编辑框EX", "红色");
        Fill("验证码编辑框", "");
        SubmitToldInABox();  // the captcha is asked first
        Fill("验证码编辑框", Globals().CaptchaText);
        script.ClearRecord();
        if (!c.relogin) script.AnswerTimedBox();
        {
            const store::DatabaseFileGuard maintenance;  // keeps the worker running
            ASSERT_TRUE(guitest::Click(Control("注册按钮EX1")));
            for (int waited = 0; store::ThreadsWaitingForDatabaseFile() == 0 && waited < 30000;
                 waited += 10)
                guitest::Pump(10);
            ASSERT_TRUE(AccountSubmissionRunning());
            if (c.relogin)
                EXPECT_TRUE(guitest::Click(MainTool("重新登录工具")));
            else
                PostMessageW((HWND)LoginWindow().Handle(), WM_CLOSE, 0, 0);
            guitest::Pump(200);
            ASSERT_TRUE(LoginWindow().IsLoaded());
            EXPECT_EQ(LoginWindow().Tag(), "修改密码");
        }
        WaitForSubmission();
        // The re-login closes the window once the verdict is in, before it is shown.
        EXPECT_EQ(ShownBoxes(), c.relogin ? "" : kWrongAnswer);
        if (c.relogin) {
            guitest::Pump(200);
            ExpectReloginPage();
            ASSERT_TRUE(LogIn(c.user, "old-pw"));
        } else {
            ASSERT_TRUE(guitest::Click(Control("关闭按钮")));
        }
        ASSERT_NO_FATAL_FAILURE(OpenChange());
        FillNewPassword("new-pw");
        SubmitAnswer("绿色", true);
        EXPECT_EQ(ShownBoxes(), closed);
        EXPECT_TRUE(PasswordIs(c.user, "old-pw"));
        ASSERT_TRUE(guitest::Click(Control("关闭按钮")));
    }
}

// The change's end waits (its box, then the hide effect, which processes events) while the main
// window stays clickable. A re-login clicked meanwhile closes the change, and the login page it
// opens stays for the next login: the end never closes a window it did not open.
TEST_F(PasswordChangeTest, AReloginWhileTheChangeEndsReachesALoginPageThatStays)
{
    struct Case {
        const char* what;
        const char* password;  // the super administrator's password afterwards
        std::function<void()> end;
        std::function<bool()> ending;  // true once the end waits in its hide effect
    };
    const Case cases[] = {
        {"a change written", "Changed-2026",
         [this] {
             FillNewPassword("Changed-2026");
             script.AnswerInputBox("Quillane2026").AnswerTimedBox();
             Submit();
         },
         [this] { return ShownBoxes().find("恭喜") != std::string::npos; }},
        {"the close button", "Changed-2026",
         [this] { ASSERT_TRUE(guitest::Click(Control("关闭按钮"))); }, [] { return true; }},
    };
    ASSERT_NO_FATAL_FAILURE(LogInAs("超级管理员", "Quillane2026"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenChange());
        script.ClearRecord();
        actWhen = [&c] {
            return LoginWindow().IsLoaded() && LoginWindow().Tag() == "修改密码" && c.ending();
        };
        act = [this] { EXPECT_TRUE(guitest::Click(MainTool("重新登录工具"))); };
        acted = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 1, ActDuringTheEnd);
        c.end();
        guitest::Pump(200);
        KillTimer(nullptr, timer);
        ASSERT_TRUE(acted);
        ExpectReloginPage();
        EXPECT_TRUE(PasswordIs("超级管理员", c.password));
        ASSERT_TRUE(LogIn("超级管理员", c.password));
    }
}

// The change's worker writes through a connection of its own, holding the database file's guard
// from before the connection opens: while a maintenance holds the file (a compaction, a backup, a
// restore) the write waits, and it is made once the file is free again.
TEST_F(PasswordChangeTest, TheChangesWriteWaitsWhileTheMaintenanceHoldsTheDatabaseFile)
{
    AddUser("吴老师", "old-pw", "你家所在的街道名", "长安街");
    ASSERT_NO_FATAL_FAILURE(LogInAs("吴老师", "old-pw"));
    ASSERT_NO_FATAL_FAILURE(OpenChange());
    FillNewPassword("new-pw");
    Fill("问题答案编辑框EX", "长安街");
    script.ClearRecord();
    script.AnswerTimedBox();
    {
        const store::DatabaseFileGuard maintenance;
        ASSERT_TRUE(guitest::Click(Control("注册按钮EX1")));
        for (int waited = 0; store::ThreadsWaitingForDatabaseFile() == 0 && waited < 30000;
             waited += 10)
            guitest::Pump(10);
        ASSERT_EQ(store::ThreadsWaitingForDatabaseFile(), 1) << "the worker does not wait";
        EXPECT_TRUE(AccountSubmissionRunning());
        EXPECT_EQ(ShownBoxes(), "");
        EXPECT_TRUE(PasswordIs("吴老师", "old-pw"));
    }
    WaitForSubmission();
    EXPECT_EQ(ShownBoxes(), kChanged);
    EXPECT_TRUE(PasswordIs("吴老师", "new-pw"));
}

}  // namespace
