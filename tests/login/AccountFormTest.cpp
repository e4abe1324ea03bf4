// The login window's agreement page and account form driven as an operator drives them:
// registration with its refusals and the captcha, the reset of a forgotten password, the change
// of the logged-in operator's password from the main window, and the form's hints and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <thread>

#include "AccountsFixture.h"
#include "accounts/AccountSubmission.h"
#include "accounts/LoginWindow.h"
#include "accounts/LoginWindowControls.h"
#include "database/HeldDatabaseFile.h"
#include "app/GlobalState.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "store/Connections.h"
#include "support/TestPictures.h"
#include "workspace/MainWindow.h"

namespace {

const std::string kPrompt = "注册账号需超级管理员同意|请输入超级管理员密码后修改！|0\n";
const char* const kSuccess = "提示信息：|恭喜！信息注册成功|0\n";

class AccountFormTest : public AccountsFixture {
protected:
    std::string Text(const std::string& name) { return guitest::ReadText(Control(name)); }
    bool HasFocus(const std::string& name)
    {
        HWND focus = GetFocus();
        HWND box = Control(name);
        return focus == box || IsChild(box, focus);
    }
    // The window opened, the form entered once and left again: the captcha box is enabled from
    // then on.
    void EnterRegistrationWithCaptcha()
    {
        OpenLoginWindow();
        EnterRegistrationForm();
        ReturnToLoginPage();
        EnterRegistrationForm();
        script.ClearRecord();
    }
    // The account typed on the login page, then "Forgot password".
    void EnterResetFor(const std::string& account)
    {
        guitest::TypeText(Control("登录账号编辑框EX"), account);
        ASSERT_TRUE(guitest::Click(Control("忘记密码")));
    }
    // Types the captcha shown when the form asks for one.
    void FillCaptchaIfAsked()
    {
        if (guitest::IsEnabled(Control("验证码编辑框")))
            Fill("验证码编辑框", Globals().CaptchaText);
    }
    // A reset's submission with the answer given (the passwords filled already), told in one
    // timed box.
    void SubmitAnswer(const std::string& answer)
    {
        Fill("问题答案编辑框EX", answer);
        FillCaptchaIfAsked();
        script.ClearRecord();
        script.AnswerTimedBox();
        Submit();
    }
    // A registration that passes the form's checks: the super administrator consents, and the
    // outcome is told in a timed box.
    void SubmitWithConsent()
    {
        script.AnswerInputBox("Quillane2026").AnswerTimedBox();
        Submit();
    }
    std::string LowerCaptcha()
    {
        std::string text = Globals().CaptchaText;
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return (char)std::tolower(c); });
        return text;
    }
};

TEST_F(AccountFormTest, TheAgreementPageLeadsToTheFormOnlyWhenAgreed)
{
    OpenLoginWindow();
    ASSERT_TRUE(guitest::Click(Control("注册账号")));
    EXPECT_EQ(LoginWindow().Tag(), "登录");
    EXPECT_EQ(LoginWindow()["关闭按钮"].Tag(), "返回");
    EXPECT_TRUE(guitest::IsShown(Control("协议信息分组框EX")));
    EXPECT_FALSE(guitest::IsShown(Control("登录信息分组框EX")));
    EXPECT_FALSE(guitest::IsShown(Control("注册账号")));
    EXPECT_FALSE(guitest::IsShown(Control("忘记密码")));

    script.AnswerTimedBox();
    guitest::Click(Control("下一步按钮EX1"));
    EXPECT_EQ(ShownBoxes(), "提示：|请先阅读协议并同意才能进行注册|0\n");
    EXPECT_EQ(script.Shown().at(0).timeoutMs, 50000);
    EXPECT_EQ(script.Shown().at(0).owner, LoginWindow().Handle());
    EXPECT_TRUE(guitest::IsShown(Control("协议信息分组框EX")));

    script.ClearRecord();
    guitest::Click(Control("同意协议否"));
    script.AnswerTimedBox();
    guitest::Click(Control("下一步按钮EX1"));
    EXPECT_EQ(ShownBoxes(), "提示：|无法进行下一步，再见！|0\n");
    EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
    EXPECT_TRUE(guitest::IsShown(Control("注册账号")));
    EXPECT_FALSE(guitest::IsChecked(Control("同意协议")));
    EXPECT_FALSE(guitest::IsChecked(Control("同意协议否")));
    EXPECT_EQ(LoginWindow()["关闭按钮"].Tag(), "退出");

    EnterRegistrationForm();
    EXPECT_FALSE(guitest::IsShown(Control("协议信息分组框EX")));
    EXPECT_TRUE(guitest::IsEnabled(Control("问题组合框EX")));
    SendMessageW(Control("问题组合框EX"), CB_SHOWDROPDOWN, TRUE, 0);  // the list is filled
    SendMessageW(Control("问题组合框EX"), CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_EQ(guitest::ComboCount(Control("问题组合框EX")), 6);
    EXPECT_EQ(guitest::ComboItemText(Control("问题组合框EX"), 0), "你最喜欢吃的食物");
    EXPECT_EQ(guitest::ComboItemText(Control("问题组合框EX"), 5), "其他");
}

// A new window asks no captcha: its box is disabled until the form is first left; every later
// registration in the window asks for one. The password and the answer are stored as salted
// hashes.
TEST_F(AccountFormTest, TheFirstRegistrationOfANewWindowAsksNoCaptchaLaterOnesDo)
{
    OpenLoginWindow();
    EnterRegistrationForm();
    EXPECT_FALSE(guitest::IsEnabled(Control("验证码编辑框")));
    EXPECT_EQ(Text("验证码编辑框"), "不用填写");
    FillRegistration("张老师", "secret-1");
    SubmitWithConsent();
    EXPECT_EQ(ShownBoxes(), kPrompt + kSuccess);
    EXPECT_EQ(script.Shown().at(1).timeoutMs, 50000);
    EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
    ASSERT_EQ(UsersNamed("张老师"), 1);
    EXPECT_TRUE(platform::IsPasswordHash(UserColumn("张老师", "用户密码")));
    EXPECT_TRUE(PasswordIs("张老师", "secret-1"));
    EXPECT_EQ(UserColumn("张老师", "问题"), "你养的宠物的名字");
    EXPECT_TRUE(platform::IsPasswordHash(UserColumn("张老师", "答案")));
    EXPECT_TRUE(platform::VerifyPasswordHash("阿黄", UserColumn("张老师", "答案")));

    script.ClearRecord();
    EnterRegistrationForm();
    EXPECT_TRUE(guitest::IsEnabled(Control("验证码编辑框")));
    EXPECT_EQ(Text("验证码编辑框"), "");
    ASSERT_EQ(Globals().CaptchaText.size(), 4u);  // drawn when the box was enabled
    FillRegistration("李老师", "secret-2");
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|请输入验证码|0\n");
    EXPECT_TRUE(PictureOf("提示15") == error);
    EXPECT_TRUE(HasFocus("验证码编辑框"));
    EXPECT_EQ(UsersNamed("李老师"), 0);

    script.ClearRecord();
    Fill("验证码编辑框", Globals().CaptchaText);
    SubmitWithConsent();
    EXPECT_EQ(ShownBoxes(), kPrompt + kSuccess);
    EXPECT_EQ(UsersNamed("李老师"), 1);
}

// Anyone at the login screen reaches the form: only the super administrator's password makes a
// new operator. Cancel or a wrong password writes nothing and leaves the form as it stands.
TEST_F(AccountFormTest, RegistrationAsksForTheSuperAdministratorsPasswordBeforeItWrites)
{
    struct Case {
        bool cancel;
        const char* typed;
        const char* after;  // the boxes after the prompt
        int users;
    };
    OpenLoginWindow();
    EnterRegistrationForm();
    FillRegistration("钱老师", "secret-1");
    for (Case c : {
             Case{true, "", "提示信息：|未经超级管理员同意，账号未注册|0\n", 0},
             Case{false, "quillane2026", "信息：|密码错误，无法进行此操作！|0\n", 0},
             // A password is its text as typed: blanks the login would refuse refuse here too.
             Case{false, " Quillane2026", "信息：|密码错误，无法进行此操作！|0\n", 0},
             Case{false, "Quillane2026", kSuccess, 1},
         }) {
        SCOPED_TRACE(c.typed);
        script.ClearRecord();
        if (c.cancel)
            script.CancelInputBox();
        else
            script.AnswerInputBox(c.typed);
        if (std::string(c.after).rfind("信息：", 0) == 0)
            script.AnswerMessageBox(0);
        else
            script.AnswerTimedBox();
        Submit();
        EXPECT_EQ(ShownBoxes(), kPrompt + c.after);
        EXPECT_EQ(script.Shown().at(0).kind, 4);  // the password kind
        EXPECT_EQ(UsersNamed("钱老师"), c.users);
        if (c.users == 0) {
            EXPECT_TRUE(guitest::IsShown(Control("注册信息分组框EX")));
            EXPECT_EQ(Text("用户名编辑框EX"), "钱老师");
        }
    }
    EXPECT_TRUE(PasswordIs("钱老师", "secret-1"));
}

TEST_F(AccountFormTest, ATypedCaptchaIsComparedInUpperCaseAndAFifthByteDrawsANewOne)
{
    EnterRegistrationWithCaptcha();
    const std::string code = LowerCaptcha();
    Fill("验证码编辑框", code.substr(0, 3));
    EXPECT_TRUE(PictureOf("提示15") == "");  // three bytes: not checked yet
    Fill("验证码编辑框", code);
    EXPECT_TRUE(PictureOf("提示15") == tick);

    // Clicking the picture draws another but keeps the text and its mark.
    Globals().CaptchaText.clear();
    guitest::Click(Control("验证码图片框"));
    EXPECT_EQ(Globals().CaptchaText.size(), 4u);
    EXPECT_EQ(Text("验证码编辑框"), code);
    EXPECT_TRUE(PictureOf("提示15") == tick);

    Globals().CaptchaText.clear();
    LoginWindow().Get<gui::PictureControl>("验证码图片框").SetPicture("");
    Fill("验证码编辑框", code + "x");
    EXPECT_TRUE(PictureOf("提示15") == error);
    EXPECT_EQ(Text("验证码编辑框"), "");
    EXPECT_EQ(Globals().CaptchaText.size(), 4u);
    EXPECT_FALSE(PictureOf("验证码图片框").empty());
    EXPECT_EQ(ShownBoxes(), "");  // a wrong code is never a message

    // A double-byte character counts two bytes and is compared unchanged.
    Fill("验证码编辑框", "验A");
    EXPECT_TRUE(PictureOf("提示15") == error);  // left from before: three bytes are not checked
    Globals().CaptchaText = "验AB";
    Fill("验证码编辑框", "验ab");
    EXPECT_TRUE(PictureOf("提示15") == tick);
}

// Each step fills what the one before refused; nothing is stored until every check passes.
TEST_F(AccountFormTest, RegistrationRefusalsComeInTheirOrder)
{
    struct Step {
        const char* box;  // filled before the submission (none for the first)
        const char* text;
        const char* message;
        const char* hint;  // the row's mark, "" for none
        const char* focus;
    };
    EnterRegistrationWithCaptcha();
    const std::string captcha = Globals().CaptchaText;
    for (Step step : {
             Step{"", "", "请填写用户名", "提示11", "用户名编辑框EX"},
             Step{"用户名编辑框EX", "王老师", "请填写密码", "提示12", "密码编辑框EX"},
             Step{"密码编辑框EX", "pw-1", "请重复密码", "提示13", "密码确认编辑框EX"},
             Step{"密码确认编辑框EX", "pw-2", "请确认两次密码输入一致", "提示13",
                  "密码确认编辑框EX"},
             Step{"密码确认编辑框EX", "pw-1", "请选择安全问题", "", "问题组合框EX"},
             Step{"问题组合框EX", "其他", "请填写安全问题答案", "提示14", "问题答案编辑框EX"},
             Step{"问题答案编辑框EX", "蓝色", "请输入验证码", "提示15", "验证码编辑框"},
         }) {
        SCOPED_TRACE(step.message);
        if (*step.box) Fill(step.box, step.text);
        script.ClearRecord();
        script.AnswerTimedBox();
        Submit();
        EXPECT_EQ(ShownBoxes(), std::string("提示信息：|") + step.message + "|0\n");
        if (*step.hint) {
            EXPECT_TRUE(PictureOf(step.hint) == error);
        }
        EXPECT_TRUE(HasFocus(step.focus));
        EXPECT_EQ(UsersNamed("王老师"), 0);
    }
    EXPECT_EQ(Text("密码确认编辑框EX"), "pw-1");
    EXPECT_TRUE(PictureOf("提示11") == tick);
    EXPECT_TRUE(PictureOf("提示13") == tick);

    // The captcha refused while its mark shows the error mark: a new one is drawn.
    Fill("验证码编辑框", captcha);
    LoginWindow().Get<gui::PictureControl>("提示15").SetPicture(error);
    Globals().CaptchaText.clear();
    script.ClearRecord();
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|验证码错误|0\n");
    EXPECT_EQ(Text("验证码编辑框"), "");
    EXPECT_EQ(Globals().CaptchaText.size(), 4u);

    script.ClearRecord();
    Fill("验证码编辑框", Globals().CaptchaText);
    SubmitWithConsent();
    EXPECT_EQ(ShownBoxes(), kPrompt + kSuccess);
    EXPECT_TRUE(PasswordIs("王老师", "pw-1"));
}

// A name that someone has (letter case aside), a name that gives rights, and blanks around a
// name.
TEST_F(AccountFormTest, TakenAndRoleNamesAreRefusedAndBlanksAroundANameDropped)
{
    struct Case {
        const char* typed;
        const char* hint;     // 用户名提示 after typing
        const char* refusal;  // the submission's message, "" when it registers
        const char* stored;   // the name stored, when registered
    };
    OpenLoginWindow();
    for (Case c : {
             Case{"超级管理员", "用户名已被注册", "用户名已被注册，请更换用户名", ""},
             Case{" 游客 ", "用户名已被注册", "用户名已被注册，请更换用户名", ""},
             Case{"管理员", "用户名不可用", "该用户名为系统保留名称，请更换用户名", ""},
             Case{"  赵老师　", "用户名可用", "", "赵老师"},
         }) {
        SCOPED_TRACE(c.typed);
        EnterRegistrationForm();
        FillRegistration(c.typed, "pw");
        EXPECT_EQ(Text("用户名提示"), c.hint);
        EXPECT_TRUE(PictureOf("提示11") == (*c.refusal ? error : tick));
        Fill("验证码编辑框", Globals().CaptchaText);
        script.ClearRecord();
        if (*c.refusal) {
            script.AnswerTimedBox();
            Submit();
            EXPECT_EQ(ShownBoxes(), std::string("提示信息：|") + c.refusal + "|0\n");
            EXPECT_TRUE(HasFocus("用户名编辑框EX"));
            EXPECT_EQ(UsersNamed("管理员"), 0);
            ReturnToLoginPage();
        } else {
            SubmitWithConsent();
            EXPECT_EQ(ShownBoxes(), kPrompt + kSuccess);
            EXPECT_EQ(UsersNamed(c.stored), 1);
        }
    }
    EXPECT_EQ(UsersNamed("超级管理员"), 1);
    EXPECT_EQ(UsersNamed("游客"), 1);
}

TEST_F(AccountFormTest, ATakenNameIsEmptiedWhenTheSubmissionRefusesIt)
{
    AddUser("Teacher", "pw", "", "");
    OpenLoginWindow();
    EnterRegistrationForm();
    FillRegistration("TEACHER", "pw");
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|用户名已被注册，请更换用户名|0\n");
    EXPECT_EQ(Text("用户名编辑框EX"), "");
    EXPECT_EQ(UsersNamed("Teacher"), 1);
}

// The windows' thread may hold a transaction open on the main connection (a loan's commit, the
// book editor's save waiting on a box) while a submission's worker writes. Held here until the
// worker has finished, then rolled back: the worker's own transaction waits out the busy wait
// and the write is refused as the busy file's, with nothing written (the operator does not try
// again here).
TEST_F(AccountFormTest, AnAccountWriteNeverLandsInsideTheWindowThreadsTransaction)
{
    struct Case {
        bool registration;
        const char* name;
    };
    AddUser("蒋老师", "old-pw", "其他", "绿色");
    OpenLoginWindow();
    for (Case c : {Case{true, "沈老师"}, Case{false, "蒋老师"}}) {
        SCOPED_TRACE(c.name);
        if (c.registration) {
            EnterRegistrationForm();
            FillRegistration(c.name, "new-pw");
            script.AnswerInputBox("Quillane2026");
        } else {
            SetWindowTextW(Control("登录账号编辑框EX"), L"");
            EnterResetFor(c.name);
            Fill("密码编辑框EX", "new-pw");
            Fill("密码确认编辑框EX", "new-pw");
            Fill("问题答案编辑框EX", "绿色");
        }
        FillCaptchaIfAsked();
        script.ClearRecord();
        script.AnswerMessageBox(platform::kAnswerNo);
        ASSERT_TRUE(MainConnection().BeginTransaction());
        ASSERT_TRUE(guitest::Click(Control("注册按钮EX1")));
        for (int waited = 0; AccountSubmissionRunning() && waited < 15000; waited += 10)
            guitest::Pump(10);
        EXPECT_TRUE(MainConnection().RollbackTransaction());
        WaitForSubmission();
        EXPECT_NE(ShownBoxes().find("本次没有保存任何内容"), std::string::npos) << ShownBoxes();
        EXPECT_EQ(ShownBoxes().find("成功"), std::string::npos) << ShownBoxes();
        EXPECT_FALSE(PasswordIs(c.name, "new-pw"));
        if (guitest::IsShown(Control("注册信息分组框EX"))) ReturnToLoginPage();
    }
}

// Another program takes the file once the form's checks have passed: the worker's own
// connection does not open past the busy wait, which is the busy file's refusal (nothing
// written, never "信息注册失败"); Yes, once the program has let go, registers the account.
TEST_F(AccountFormTest, ARegistrationWhoseConnectionTheBusyFileKeepsOutIsToldAndTriedAgain)
{
    OpenLoginWindow();
    EnterRegistrationForm();
    FillRegistration("秦老师", "pw");
    std::optional<HeldDatabaseFile> held;
    std::atomic<bool> taken = false;
    std::thread taker([&] {
        for (int waited = 0; !AccountSubmissionWorking() && waited < 15000; ++waited) Sleep(1);
        held.emplace(databaseFile);
        taken = true;
    });
    const auto letGo = [&] {
        while (!taken) Sleep(1);
        held.reset();
    };
    script.AnswerInputBox("Quillane2026").AnswerMessageBox(platform::kAnswerYes).ThenRun(letGo);
    script.AnswerTimedBox();
    Submit();
    taker.join();
    EXPECT_EQ(ShownBoxes(),
              kPrompt +
                  "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用，"
                  "本次没有保存任何内容。"
                  "\r\n请关闭使用它的程序后重试。是否重试？|52\n" +
                  kSuccess);
    EXPECT_EQ(UsersNamed("秦老师"), 1);
}

TEST_F(AccountFormTest, TwoQuickSubmissionsStoreOneRow)
{
    OpenLoginWindow();
    EnterRegistrationForm();
    FillRegistration("孙老师", "pw");
    script.AnswerInputBox("Quillane2026").AnswerTimedBox();
    ASSERT_TRUE(guitest::Click(Control("注册按钮EX1")));
    guitest::PressKey(Control("问题答案编辑框EX"), VK_RETURN);  // Enter submits too
    guitest::Click(Control("注册按钮EX1"));
    WaitForSubmission();
    EXPECT_EQ(ShownBoxes(), kPrompt + kSuccess);
    EXPECT_EQ(UsersNamed("孙老师"), 1);
}

// Enter in the confirmation box submits at once: the passwords are compared there too.
TEST_F(AccountFormTest, EnterInTheConfirmationBoxSubmitsAndMismatchedPasswordsAreRefused)
{
    OpenLoginWindow();
    EnterRegistrationForm();
    FillRegistration("周老师", "pw-1");
    Fill("密码确认编辑框EX", "pw-9");
    script.AnswerTimedBox();
    guitest::PressKey(Control("密码确认编辑框EX"), VK_RETURN);
    WaitForSubmission();
    EXPECT_EQ(ShownBoxes(), "提示信息：|请确认两次密码输入一致|0\n");
    EXPECT_EQ(Text("密码确认编辑框EX"), "");
    EXPECT_EQ(UsersNamed("周老师"), 0);
}

TEST_F(AccountFormTest, AResetByTheSecurityQuestionRefusesAWrongAnswerAndTakesARightOne)
{
    AddUser("吴老师", "old-pw", "你家所在的街道名", "长安街");
    OpenLoginWindow();
    EnterResetFor("吴老师");
    EXPECT_EQ(LoginWindow().Tag(), "重置密码");
    EXPECT_TRUE(guitest::IsShown(Control("注册信息分组框EX")));
    EXPECT_EQ(Text("用户名编辑框EX"), "吴老师");
    EXPECT_EQ(Text("用户名提示"), "用户正确");
    EXPECT_EQ(Text("问题组合框EX"), "你家所在的街道名");
    EXPECT_FALSE(guitest::IsEnabled(Control("问题组合框EX")));
    EXPECT_TRUE(guitest::IsEnabled(Control("问题答案编辑框EX")));
    EXPECT_EQ(Text("标签EX_用户密码"), "新 密 码");
    EXPECT_EQ(Text("密码遮盖12"), "新密码");

    Fill("密码编辑框EX", "new-pw");
    Fill("密码确认编辑框EX", "new-pw");
    SubmitAnswer("长安路");
    EXPECT_EQ(ShownBoxes(), "提示信息：|安全问题答案错误！无法进行密码修改|0\n");
    EXPECT_EQ(Text("问题答案编辑框EX"), "");
    EXPECT_TRUE(HasFocus("问题答案编辑框EX"));
    EXPECT_TRUE(PasswordIs("吴老师", "old-pw"));

    SubmitAnswer("长安街");
    EXPECT_EQ(ShownBoxes(), "提示信息：|恭喜！信息重置成功|0\n");
    EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
    EXPECT_TRUE(PasswordIs("吴老师", "new-pw"));
    EXPECT_TRUE(LogIn("吴老师", "new-pw"));
}

// An answer stored before answers were hashed is accepted once and then replaced by its hash;
// from then on the hash decides, compared exactly.
TEST_F(AccountFormTest, AClearStoredAnswerIsAcceptedOnceAndThenStoredAsItsHash)
{
    AddUser("卫老师", "old-pw", "你家所在的街道名", "长安街");
    OpenLoginWindow();
    int round = 0;
    for (const char* password : {"new-pw-1", "new-pw-2"}) {
        SCOPED_TRACE(password);
        EnterResetFor(round++ ? "" : "卫老师");
        Fill("密码编辑框EX", password);
        Fill("密码确认编辑框EX", password);
        SubmitAnswer("长安街 ");
        EXPECT_EQ(ShownBoxes(), "提示信息：|安全问题答案错误！无法进行密码修改|0\n");
        SubmitAnswer("长安街");
        EXPECT_EQ(ShownBoxes(), "提示信息：|恭喜！信息重置成功|0\n");
        EXPECT_TRUE(PasswordIs("卫老师", password));
        const std::string stored = UserColumn("卫老师", "答案");
        EXPECT_TRUE(platform::IsPasswordHash(stored));
        EXPECT_TRUE(platform::VerifyPasswordHash("长安街", stored));
    }
}

// Without a security question nothing proves the operator's identity: the super administrator
// resets such a password, never the login page.
TEST_F(AccountFormTest, AResetForAUserWithoutAQuestionIsRefused)
{
    OpenLoginWindow();
    EnterResetFor("超级管理员");
    EXPECT_EQ(Text("安全问题遮盖14"), "无安全问题");
    EXPECT_EQ(Text("安全问题答案遮盖15"), "无");
    EXPECT_FALSE(guitest::IsEnabled(Control("问题答案编辑框EX")));
    Fill("密码编辑框EX", "taken-over");
    Fill("密码确认编辑框EX", "taken-over");
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|该用户未设置安全问题，无法重置密码，请联系超级管理员|0\n");
    EXPECT_TRUE(PasswordIs("超级管理员", "Quillane2026"));
    EXPECT_FALSE(PasswordIs("超级管理员", "taken-over"));
}

// The worker judges a reset by the user's row, not by the window: a row without a question
// (removed after the window showed it) refuses the reset, and a row with one has its answer
// checked though the window's answer box is disabled.
TEST_F(AccountFormTest, TheWorkerJudgesAResetByTheUsersRowNotByTheWindow)
{
    struct Case {
        const char* user;
        bool questionRemoved;  // else the answer box disabled
        const char* told;
    };
    OpenLoginWindow();
    for (Case c : {Case{"蔡老师", true, "提示信息：|该用户未设置安全问题，无法重置密码，请联系超级管理员|0\n"},
                   Case{"魏老师", false, "提示信息：|安全问题答案错误！无法进行密码修改|0\n"}}) {
        SCOPED_TRACE(c.user);
        AddUser(c.user, "old-pw", "其他", "绿色");
        SetWindowTextW(Control("登录账号编辑框EX"), L"");
        EnterResetFor(c.user);
        Fill("密码编辑框EX", "new-pw");
        Fill("密码确认编辑框EX", "new-pw");
        if (c.questionRemoved)
            ASSERT_TRUE(MainConnection().Execute("update 用户库 set 问题='',答案='' where 用户名=" +
                                                 platform::SqlText(c.user)));
        else
            login::SetBoxDisabled("问题答案编辑框EX", true);
        SubmitAnswer("红色");
        EXPECT_EQ(ShownBoxes(), c.told);
        EXPECT_TRUE(PasswordIs(c.user, "old-pw"));
        ReturnToLoginPage();
    }
}

// While another program holds the database file, a user's row that cannot be read is never "no
// such user": the login's and the name box's look-ups say the file is busy (the operator gives
// up here) and pass no verdict, and a name registered twice is refused by the worker's own
// check, made in the insert's transaction.
TEST_F(AccountFormTest, AUserRowThatCannotBeReadIsNeverNoSuchUser)
{
    const std::string busy = "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用。\r\n"
                             "请关闭使用它的程序后重试。是否重试？|52\n";
    AddUser("韩老师", "pw", "其他", "绿色");
    OpenLoginWindow();
    guitest::TypeText(Control("登录账号编辑框EX"), "韩老师");
    guitest::TypeText(Control("登录密码编辑框EX"), "wrong-pw");
    script.ClearRecord();
    {
        HeldDatabaseFile held(databaseFile);
        ASSERT_TRUE(held.Held());
        script.AnswerMessageBox(platform::kAnswerNo);
        ASSERT_TRUE(guitest::Click(Control("登录按钮EX")));
        guitest::Pump();
    }
    EXPECT_EQ(ShownBoxes(), busy);  // not "登陆密码错误"
    EXPECT_TRUE(PictureOf("提示2").empty());
    ASSERT_TRUE(LoginWindow().IsLoaded());

    EnterRegistrationForm();
    Fill("密码编辑框EX", "pw2");
    Fill("密码确认编辑框EX", "pw2");
    Fill("问题组合框EX", "其他");
    Fill("问题答案编辑框EX", "红色");
    script.ClearRecord();
    {
        HeldDatabaseFile held(databaseFile);
        ASSERT_TRUE(held.Held());
        script.AnswerMessageBox(platform::kAnswerNo);
        Fill("用户名编辑框EX", "韩老师");
    }
    EXPECT_EQ(ShownBoxes(), busy);
    EXPECT_EQ(Text("用户名提示"), "");  // not "用户名可用"
    script.ClearRecord();
    SubmitWithConsent();
    EXPECT_EQ(ShownBoxes(), kPrompt + "提示信息：|用户名已被注册，请更换用户名|0\n");
    EXPECT_EQ(UsersNamed("韩老师"), 1);
}

TEST_F(AccountFormTest, AResetForAnUnknownOrEmptyNameShowsNoQuestion)
{
    OpenLoginWindow();
    ASSERT_TRUE(guitest::Click(Control("忘记密码")));  // empty account box
    EXPECT_TRUE(guitest::IsShown(Control("用户名遮盖11")));
    EXPECT_EQ(Text("用户名遮盖11"), "用户名");
    EXPECT_EQ(Text("问题组合框EX"), "");
    ASSERT_TRUE(guitest::Click(Control("关闭按钮")));

    EnterResetFor("没有此人");
    EXPECT_EQ(Text("用户名提示"), "用户不存在");
    EXPECT_TRUE(PictureOf("提示11") == error);
    EXPECT_TRUE(PictureOf("图片框EX1") == defaultPortrait);
    EXPECT_EQ(Text("问题组合框EX"), "");
    EXPECT_EQ(Text("安全问题遮盖14"), "请选择安全问题");
    Fill("密码编辑框EX", "pw");
    Fill("密码确认编辑框EX", "pw");
    script.ClearRecord();
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|用户不存在，请核对|0\n");
    EXPECT_EQ(UsersNamed("没有此人"), 0);
}

// Once the window has returned to the login page, a reset asks for the captcha too. Entering
// the captcha box marks only that an answer was typed, never whether it is right.
TEST_F(AccountFormTest, ALaterResetAsksTheCaptchaAndTheAnswersMarkNeverTellsRightFromWrong)
{
    AddUser("冯老师", "old-pw", "其他", "绿色");
    OpenLoginWindow();
    EnterResetFor("冯老师");
    ReturnToLoginPage();
    ASSERT_TRUE(guitest::Click(Control("忘记密码")));  // the account box keeps the name
    ASSERT_TRUE(guitest::IsEnabled(Control("验证码编辑框")));
    Fill("密码编辑框EX", "new-pw");
    Fill("密码确认编辑框EX", "new-pw");
    for (const char* answer : {"红色", "绿色"}) {
        SCOPED_TRACE(answer);
        Fill("问题答案编辑框EX", answer);
        guitest::MoveFocus(Control("问题答案编辑框EX"));
        guitest::MoveFocus(Control("验证码编辑框"));
        EXPECT_TRUE(PictureOf("提示14") == tick);
        EXPECT_EQ(ShownBoxes(), "");
    }
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|请输入验证码|0\n");
    script.ClearRecord();
    Fill("验证码编辑框", Globals().CaptchaText);
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|恭喜！信息重置成功|0\n");
    EXPECT_TRUE(PasswordIs("冯老师", "new-pw"));
}

// Each guess at the answer costs a new captcha, also in a new window whose first reset asks
// none: the captcha solved for the refused submission is spent.
TEST_F(AccountFormTest, AFailedResetDrawsANewCaptchaThatTheNextSubmissionNeeds)
{
    AddUser("褚老师", "old-pw", "其他", "绿色");
    OpenLoginWindow();
    EnterResetFor("褚老师");
    ASSERT_FALSE(guitest::IsEnabled(Control("验证码编辑框")));
    Fill("密码编辑框EX", "new-pw");
    Fill("密码确认编辑框EX", "new-pw");
    for (bool captchaAsked : {false, true}) {
        SCOPED_TRACE(captchaAsked);
        FillCaptchaIfAsked();
        EXPECT_TRUE(PictureOf("提示15") == (captchaAsked ? tick : ""));
        LoginWindow().Get<gui::PictureControl>("验证码图片框").SetPicture("");
        SubmitAnswer("红色");
        EXPECT_EQ(ShownBoxes(), "提示信息：|安全问题答案错误！无法进行密码修改|0\n");
        EXPECT_TRUE(guitest::IsEnabled(Control("验证码编辑框")));
        EXPECT_EQ(Text("验证码编辑框"), "");
        EXPECT_TRUE(PictureOf("提示15") == "");
        EXPECT_FALSE(PictureOf("验证码图片框").empty());  // a new one drawn
        EXPECT_EQ(Globals().CaptchaText.size(), 4u);
    }
    Fill("问题答案编辑框EX", "绿色");
    script.ClearRecord();
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|请输入验证码|0\n");
    EXPECT_TRUE(PasswordIs("褚老师", "old-pw"));
    SubmitAnswer("绿色");
    EXPECT_EQ(ShownBoxes(), "提示信息：|恭喜！信息重置成功|0\n");
    EXPECT_TRUE(PasswordIs("褚老师", "new-pw"));
}

// Five wrong answers for one name (in any letter case) close its reset for the rest of the run,
// the right answer included; other names are not touched.
TEST_F(AccountFormTest, AfterFiveWrongAnswersResetsOfThatNameAreRefusedForTheRun)
{
    const std::string wrong = "提示信息：|安全问题答案错误！无法进行密码修改|0\n";
    const std::string closed =
        "提示信息：|安全问题答案错误次数过多，本次运行中不能再重置该用户的密码，请联系超级管理员|0\n";
    AddUser("Teacher", "old-pw", "其他", "绿色");
    AddUser("Other", "old-pw", "其他", "蓝色");
    OpenLoginWindow();
    EnterResetFor("Teacher");
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        Fill("密码编辑框EX", "new-pw");
        Fill("密码确认编辑框EX", "new-pw");
        SubmitAnswer(attempt % 2 ? "红色" : "绿 色");
        EXPECT_EQ(ShownBoxes(), wrong);
    }
    for (const char* name : {"Teacher", "TEACHER"}) {
        SCOPED_TRACE(name);
        Fill("用户名编辑框EX", name);
        Fill("密码编辑框EX", "new-pw");
        Fill("密码确认编辑框EX", "new-pw");
        SubmitAnswer("绿色");
        EXPECT_EQ(ShownBoxes(), closed);
        EXPECT_TRUE(PasswordIs("Teacher", "old-pw"));
    }
    Fill("用户名编辑框EX", "Other");
    Fill("密码编辑框EX", "new-pw");
    Fill("密码确认编辑框EX", "new-pw");
    SubmitAnswer("蓝色");
    EXPECT_EQ(ShownBoxes(), "提示信息：|恭喜！信息重置成功|0\n");
    EXPECT_TRUE(PasswordIs("Other", "new-pw"));
}

// The main window's tool opens a login window of its own on the current user: no captcha, the
// name fixed. The new password holds from the next login on.
TEST_F(AccountFormTest, APasswordChangeFromTheMainWindowTakesEffectAtTheNextLogin)
{
    OpenLoginWindow();
    ASSERT_TRUE(LogIn("超级管理员", "Quillane2026"));
    gui::Form& main = MainWindow();
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "改密工具")));
    ASSERT_TRUE(LoginWindow().IsLoaded());
    EXPECT_EQ(LoginWindow().Tag(), "修改密码");
    EXPECT_TRUE(IsWindowVisible((HWND)LoginWindow().Handle()));
    EXPECT_TRUE(guitest::IsShown(Control("注册信息分组框EX")));
    EXPECT_FALSE(guitest::IsShown(Control("登录信息分组框EX")));
    EXPECT_EQ(Text("用户名编辑框EX"), "超级管理员");
    EXPECT_FALSE(guitest::IsEnabled(Control("用户名编辑框EX")));
    EXPECT_FALSE(guitest::IsEnabled(Control("验证码编辑框")));
    EXPECT_FALSE(guitest::IsShown(Control("用户名遮盖11")));
    EXPECT_EQ(Text("安全问题遮盖14"), "无安全问题");
    EXPECT_TRUE(HasFocus("密码编辑框EX"));

    // A new password equal to the name is marked, without a word.
    Fill("密码编辑框EX", "超级管理员");
    guitest::MoveFocus(Control("密码确认编辑框EX"));
    EXPECT_TRUE(PictureOf("提示12") == error);
    EXPECT_EQ(ShownBoxes(), "");

    Fill("密码编辑框EX", "Changed-2026");
    Fill("密码确认编辑框EX", "Changed-2026");
    script.AnswerInputBox("Quillane2026").AnswerTimedBox();  // the current password first
    Submit();
    EXPECT_EQ(ShownBoxes(),
              "修改密码需验证当前密码|请输入超级管理员密码后修改！|0\n"
              "提示信息：|恭喜！信息重置成功！下次登录生效|0\n");
    EXPECT_FALSE(LoginWindow().IsLoaded());
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(Globals().CurrentUserName, "超级管理员");

    script.ClearRecord();
    OpenRelogin();
    script.AnswerTimedBox();
    EXPECT_FALSE(LogIn("超级管理员", "Quillane2026"));
    EXPECT_EQ(ShownBoxes(), "错误提示：|登陆密码错误，请重新确认！|0\n");
    EXPECT_TRUE(LogIn("超级管理员", "Changed-2026"));
}

// The guest account is shared: its password stays as it is.
TEST_F(AccountFormTest, AGuestChangesNoPassword)
{
    OpenLoginWindow();
    ASSERT_TRUE(LogIn("游客", ""));
    script.AnswerMessageBox(0);
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "改密工具")));
    EXPECT_EQ(ShownBoxes(), "提示信息|游客无法修改密码！|48\n");
    EXPECT_FALSE(LoginWindow().IsLoaded());
}

// A double-click on the avatar opens the change too; the close button then ends only that
// window, and a user with a question is asked for the answer.
TEST_F(AccountFormTest, TheAvatarOpensTheChangeWhichAsksTheAnswerOfAUserWithAQuestion)
{
    AddUser("郑老师", "old-pw", "你常用的手机号码", "13800000000");
    OpenLoginWindow();
    ASSERT_TRUE(LogIn("郑老师", "old-pw"));
    guitest::DoubleClick(guitest::FindControl("MainWindow", "用户头像框"));
    ASSERT_TRUE(LoginWindow().IsLoaded());
    EXPECT_EQ(Text("问题组合框EX"), "你常用的手机号码");
    EXPECT_TRUE(guitest::IsEnabled(Control("问题答案编辑框EX")));
    Fill("密码编辑框EX", "new-pw");
    Fill("密码确认编辑框EX", "new-pw");
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes(), "提示信息：|请填写安全问题答案|0\n");
    ASSERT_TRUE(guitest::Click(Control("关闭按钮")));
    EXPECT_FALSE(LoginWindow().IsLoaded());
    EXPECT_TRUE(MainWindow().Visible());
    EXPECT_TRUE(PasswordIs("郑老师", "old-pw"));
}

// Entering a box re-checks the rows above it: a taken name is emptied, two different passwords
// warned about (with "！" only from the question box); the confirmation box itself does not
// compare.
TEST_F(AccountFormTest, EnteringABoxReChecksTheRowsAboveIt)
{
    OpenLoginWindow();
    EnterRegistrationForm();
    Fill("用户名编辑框EX", "超级管理员");
    script.AnswerTimedBox();
    guitest::MoveFocus(Control("密码编辑框EX"));
    EXPECT_EQ(ShownBoxes(), "提示信息：|用户名已被注册！|0\n");
    EXPECT_EQ(Text("用户名编辑框EX"), "");
    EXPECT_TRUE(HasFocus("用户名编辑框EX"));
    EXPECT_TRUE(PictureOf("提示11") == error);

    struct Case {
        const char* box;
        const char* warning;
    };
    Fill("用户名编辑框EX", "陈老师");
    for (Case c : {Case{"问题组合框EX", "请确认两次密码输入一致！"},
                   Case{"问题答案编辑框EX", "请确认两次密码输入一致"}}) {
        SCOPED_TRACE(c.box);
        Fill("密码编辑框EX", "pw-1");
        Fill("密码确认编辑框EX", "pw-2");
        guitest::MoveFocus(Control("密码确认编辑框EX"));
        script.ClearRecord();
        script.AnswerTimedBox();
        guitest::MoveFocus(Control(c.box));
        EXPECT_EQ(ShownBoxes(), std::string("提示信息：|") + c.warning + "|0\n");
        EXPECT_EQ(Text("密码确认编辑框EX"), "");
        EXPECT_TRUE(PictureOf("提示13") == error);
        EXPECT_TRUE(HasFocus("密码确认编辑框EX"));
        EXPECT_TRUE(PictureOf("提示12") == tick);
    }
}

TEST_F(AccountFormTest, PlaceholdersFollowTheFocusAndTabMovesDownTheForm)
{
    OpenLoginWindow();
    EnterRegistrationForm();
    guitest::MoveFocus(Control("用户名编辑框EX"));
    EXPECT_FALSE(guitest::IsShown(Control("用户名遮盖11")));
    EXPECT_FALSE(guitest::IsShown(Control("提示11")));
    guitest::PressKey(Control("用户名编辑框EX"), VK_TAB);
    EXPECT_TRUE(HasFocus("密码编辑框EX"));
    EXPECT_FALSE(guitest::IsShown(Control("密码遮盖12")));
    EXPECT_TRUE(PictureOf("提示11") == error);  // left empty
    guitest::PressKey(Control("密码编辑框EX"), VK_TAB);
    EXPECT_TRUE(HasFocus("密码确认编辑框EX"));
    EXPECT_TRUE(guitest::IsShown(Control("密码遮盖12")));  // left empty
    guitest::PressKey(Control("密码确认编辑框EX"), VK_TAB);
    EXPECT_TRUE(HasFocus("问题组合框EX"));
    EXPECT_FALSE(guitest::IsShown(Control("安全问题遮盖14")));
    guitest::PressKey(Control("问题组合框EX"), VK_TAB);
    EXPECT_TRUE(HasFocus("问题答案编辑框EX"));
    EXPECT_TRUE(guitest::IsShown(Control("安全问题遮盖14")));
    EXPECT_EQ(ShownBoxes(), "");
}

// The avatar is stored in the new user's row: a file that is no picture, or one over 2 MB, is
// refused (the large one before it is read) and the avatar stays as it was.
// A name look-up that the busy file did not answer leaves no verdict of the name typed before:
// the reset reads the name again, and judges by the new name's question.
TEST_F(AccountFormTest, AResetAfterAnUnreadLookUpJudgesTheNameTypedNotTheOneBefore)
{
    AddUser("甲老师", "pw", "", "");
    AddUser("乙老师", "pw", "其他", "绿色");
    OpenLoginWindow();
    EnterResetFor("甲老师");
    Fill("密码编辑框EX", "new-pw");
    Fill("密码确认编辑框EX", "new-pw");
    {
        HeldDatabaseFile held(databaseFile);
        ASSERT_TRUE(held.Held());
        script.AnswerMessageBox(platform::kAnswerNo);
        Fill("用户名编辑框EX", "乙老师");
    }
    script.ClearRecord();
    script.AnswerTimedBox();
    Submit();
    EXPECT_EQ(ShownBoxes().find("该用户未设置安全问题"), std::string::npos) << ShownBoxes();
    EXPECT_NE(ShownBoxes().find("请填写安全问题答案"), std::string::npos) << ShownBoxes();
    EXPECT_EQ(Text("问题组合框EX"), "其他");
}

TEST_F(AccountFormTest, TheAvatarTakesOnlyAPictureOfAtMostTwoMegabytesAndIsSavedToThePathChosen)
{
    struct Refused {
        const char* file;
        const char* message;
    };
    const std::string picture = guitest::SolidPng(8, 8, 0xFF3366CC);
    const std::size_t limit = 2 * 1024 * 1024;
    WriteBytes(folder / "photo.png", picture);
    WriteBytes(folder / "notes.png", "not a picture");
    WriteBytes(folder / "large.png", picture + std::string(limit + 1 - picture.size(), '\0'));
    WriteBytes(folder / "largest.png", picture + std::string(limit - picture.size(), '\0'));
    OpenLoginWindow();
    EnterRegistrationForm();
    const std::string before = PictureOf("图片框EX1");

    for (Refused r : {Refused{"notes.png", "所选文件不是可用的图片，请重新选择"},
                      Refused{"large.png", "图片文件太大（超过 2 MB），请选择一张较小的图片！"}}) {
        SCOPED_TRACE(r.file);
        script.ClearRecord();
        script.ChooseFile(GbkPath(folder / r.file)).AnswerTimedBox();
        ASSERT_TRUE(guitest::Click(Control("图片框EX1")));
        EXPECT_EQ(ShownBoxes(),
                  "请选择要导入的图片||0\n" + std::string("提示信息：|") + r.message + "|0\n");
        EXPECT_EQ(script.Shown().at(0).filter,
                  "图片文件(*.bmp;*.jpg;*.gif;*.png;*.tif)|*.bmp;*.jpg;*.gif;*.png;*.tif");
        EXPECT_TRUE(PictureOf("图片框EX1") == before);
    }

    script.ChooseFile(GbkPath(folder / "largest.png"));
    guitest::Click(Control("图片框EX1"));
    EXPECT_EQ(PictureOf("图片框EX1").size(), limit);
    script.ChooseFile(GbkPath(folder / "photo.png"));
    guitest::Click(Control("图片框EX1"));
    EXPECT_TRUE(PictureOf("图片框EX1") == picture);

    // The name box only proposes the file's name; the bytes go where the dialog says.
    Fill("用户名编辑框EX", "..\\outside");
    script.ChooseFile(GbkPath(folder / "saved.png"));
    guitest::RightClick(Control("图片框EX1"));
    EXPECT_EQ(ReadBytes(folder / "saved.png"), picture);
    const platform::ShownBox dialog = script.Shown().back();
    EXPECT_EQ(dialog.text, "..\\outside");
    EXPECT_EQ(dialog.filter, "PNG图片(*.png)|*.png");
    EXPECT_EQ(dialog.title, "请选择保存位置");
    EXPECT_EQ(dialog.kind, 1);
    EXPECT_EQ(dialog.defaultSuffix, "png");  // a name typed without it ends in ".png"
}

}  // namespace
