// The login window driven as an operator drives it: creation, the checks of a login, the
// hand-over to the main window, the remember flags and password, and the re-login.
#include "accounts/LoginWindow.h"
#include "accounts/StoredPassword.h"
#include "app/GlobalState.h"
#include "app/ShutDown.h"
#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "database/HeldDatabaseFile.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/database/DatabasePassword.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/gui/services/ServiceScript.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/settings/IniFile.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "store/Settings.h"
#include "support/FixtureGuards.h"
#include "support/GuiDriver.h"
#include "support/RecordedSkinCalls.h"
#include "support/TestFiles.h"
#include "workspace/MainWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// This is set by the timer callback, which cannot capture the test's state, and is read back by
// the test after the login.
bool secondLoginTried = false;

// Unloads a window without its destroy handler (which ends the program for these two).
void UnloadQuietly(gui::Form& window)
{
    auto handler = window.onWillDestroy;
    window.onWillDestroy = nullptr;
    window.Unload();
    window.onWillDestroy = handler;
}

// Each test gets a folder of its own, named after the test, with a fresh copy of the delivered
// database and the agreement file. Global state is created on that folder and released again in
// TearDown.
class LoginWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name makes the folder unique, so one test's leftover database never reaches
        // another.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = FreshTestFolder(std::string("login-") + test->name());
        fs::copy_file(DeliveredDatabase(), folder / "Library.mdb");
        WriteBytes(folder / "license.txt", "使用协议\r\n第一条");
        platform::OverrideProgramFolder(GbkPath(folder));
        CreateGlobalState();
        // The shared window's tag survives between tests, and a cleared tag opens the fresh-start
        // page.
        LoginWindow().SetTag("");
    }

    void TearDown() override
    {
        // This helper's UnloadQuietly does not check whether the window is loaded, so the check
        // sits here.
        if (LoginWindow().IsLoaded())
            UnloadQuietly(LoginWindow());
        if (MainWindow().IsLoaded())
            UnloadQuietly(MainWindow());
        LoginConnection().Close();
        MainConnection().Close();
        ReleaseGlobalState();
        platform::OverrideProgramFolder("");
        // Every scripted answer must have been used, and every WhenShown step must have run.
        ExpectScriptUsedUp(script);
        ExpectEveryWindowStepRan();
        std::error_code ignored;
        // Errors are ignored, so a file still held open cannot fail the teardown.
        fs::remove_all(folder, ignored);
    }

    void Open() { LoginWindow().Load(); }
    HWND Control(const std::string& name) { return guitest::FindControl("LoginWindow", name); }
    gui::PictureControl& Picture(const std::string& name)
    {
        return LoginWindow().Get<gui::PictureControl>(name);
    }
    // Types into emptied boxes (a remembered account and password may stand in them, and an
    // account typed fills its remembered password).
    void TypeLogin(const std::string& account, const std::string& password)
    {
        SetWindowTextW(Control("登录账号编辑框EX"), L"");
        guitest::TypeText(Control("登录账号编辑框EX"), account);
        SetWindowTextW(Control("登录密码编辑框EX"), L"");
        guitest::TypeText(Control("登录密码编辑框EX"), password);
    }
    void ClickLogin()
    {
        guitest::Click(Control("登录按钮EX"));
        guitest::Pump();
    }
    // Boxes shown so far, as "title|text|style" lines.
    std::string ShownBoxes() const
    {
        std::string lines;
        // Style is the message-box flag number: 0 is a plain OK box, and 52 is MB_YESNO (4) with
        // MB_ICONEXCLAMATION (48).
        for (const auto& box : script.Shown())
            lines += box.title + "|" + box.text + "|" + std::to_string(box.style) + "\n";
        return lines;
    }
    std::string UserColumn(const std::string& user, const std::string& column)
    {
        // This is a connection of its own, apart from the program's connections, and it is closed
        // again before returning.
        platform::ExternalDatabase database;
        database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword);
        platform::DbValue value;
        // If the read fails, this returns the text of a default DbValue.
        EXPECT_TRUE(database.ReadValue(
            "select " + column + " from 用户库 where 用户名=" + platform::SqlText(user), value));
        database.Close();
        return value.AsText();
    }
    void SetUserColumn(const std::string& user, const std::string& column,
                       const std::string& value)
    {
        platform::ExternalDatabase database;
        database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword);
        // The result of Execute is not checked, so a bad column name goes by silently.
        database.Execute("update 用户库 set " + column + "=" + platform::SqlText(value) +
                         " where 用户名=" + platform::SqlText(user));
        database.Close();
    }
    bool LoggedIn() const { return !LoginWindow().IsLoaded() && MainWindow().Visible(); }
    int MainAlpha() const
    {
        BYTE alpha = 0;
        DWORD flags = 0;
        // If the call fails, alpha stays 0, which no passing case expects.
        GetLayeredWindowAttributes((HWND)MainWindow().Handle(), nullptr, &alpha, &flags);
        return alpha;
    }

    fs::path folder;
    platform::ServiceScript script;
    // Members are built in declaration order, so script already exists when the guard takes its
    // address.
    ProgramEndGuard programEnd{&script};
    const std::string tick = platform::ProgramPicture("TickMark");
    const std::string error = platform::ProgramPicture("ErrorMark");
};

TEST_F(LoginWindowTest, AFreshStartShowsTheLoginPageWithTheMainWindowLoadedHidden)
{
    Open();
    gui::Form& login = LoginWindow();
    EXPECT_EQ(login.Tag(), "登录");
    EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
    EXPECT_FALSE(guitest::IsShown(Control("协议信息分组框EX")));
    EXPECT_FALSE(guitest::IsShown(Control("注册信息分组框EX")));
    // The registration and agreement group boxes share the top of 50 and differ only in their left
    // edge.
    EXPECT_EQ(login["注册信息分组框EX"].Left(), 10);
    EXPECT_EQ(login["注册信息分组框EX"].Top(), 50);
    EXPECT_EQ(login["协议信息分组框EX"].Left(), 240);
    EXPECT_EQ(login["协议信息分组框EX"].Top(), 50);
    // The effect number is not fixed from run to run, so only its range of 1 to 7 is checked.
    EXPECT_GE(Globals().LoginEffectNumber, 1);
    EXPECT_LE(Globals().LoginEffectNumber, 7);
    EXPECT_EQ(Globals().DatabasePath, GbkPath(folder / "Library.mdb"));
    EXPECT_EQ(Globals().SettingsPath, GbkPath(folder / "User.ini"));
    EXPECT_EQ(guitest::ReadText(Control("协议编辑框EX")), "使用协议\r\n第一条");
    EXPECT_TRUE(login.Get<gui::EditBox>("协议编辑框EX").ReadOnly());
    EXPECT_TRUE(LoginConnection().IsOpen());
    // No remembered account: an empty box, the error mark and the default avatar.
    EXPECT_EQ(guitest::ComboCount(Control("登录账号编辑框EX")), 0);
    EXPECT_EQ(Picture("提示1").Picture(), error);
    EXPECT_EQ(Picture("登录头像框EX1").Picture(), platform::ProgramPicture("LoginDefaultAvatar"));
    EXPECT_TRUE(MainWindow().IsLoaded());
    EXPECT_FALSE(IsWindowVisible((HWND)MainWindow().Handle()));
    EXPECT_TRUE(MainConnection().IsOpen());
    HWND focus = GetFocus();
    HWND account = Control("登录账号编辑框EX");
    // The focus may sit on the combo box's inner edit child rather than on the box itself.
    EXPECT_TRUE(focus == account || IsChild(account, focus));
}

TEST_F(LoginWindowTest, AnEmptyAccountIsRefusedWithBothMarks)
{
    Open();
    // The timed box is answered by the script, so the login does not block on it.
    script.AnswerTimedBox();
    ClickLogin();
    EXPECT_EQ(ShownBoxes(), "提示：|请输入帐号|0\n");
    // The box closes by itself after 5 seconds and belongs to the login window.
    EXPECT_EQ(script.Shown().at(0).timeoutMs, 5000);
    EXPECT_EQ(script.Shown().at(0).owner, LoginWindow().Handle());
    EXPECT_EQ(Picture("提示1").Picture(), error);
    EXPECT_EQ(Picture("提示2").Picture(), error);
    EXPECT_FALSE(guitest::IsShown(Control("登录头像图片框EX2")));
    EXPECT_TRUE(guitest::IsShown(Control("登录头像图片框EX3")));
    EXPECT_TRUE(LoginWindow().IsLoaded());
}

TEST_F(LoginWindowTest, AnEmptyPasswordIsRefusedForAnyAccountButTheGuest)
{
    Open();
    TypeLogin("超级管理员", "");
    // The button shows the prompt, and Enter here leaves it unshown.
    guitest::PressKey(Control("登录密码编辑框EX"), VK_RETURN);  // Enter does nothing here
    EXPECT_EQ(ShownBoxes(), "");
    script.AnswerTimedBox();
    ClickLogin();
    EXPECT_EQ(ShownBoxes(), "提示：|请输入密码|0\n");
    EXPECT_EQ(Picture("提示1").Picture(), "");
    EXPECT_EQ(Picture("提示2").Picture(), error);
    EXPECT_EQ(GetFocus(), Control("登录密码编辑框EX"));
    EXPECT_FALSE(MainWindow().Visible());
}

TEST_F(LoginWindowTest, TheGuestLogsInWithAnEmptyPasswordByButtonAndByEnter)
{
    // Each round logs in and then unloads the main window and closes its connection, so the next
    // Open starts like a fresh one. The login itself has already unloaded the login window.
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "button");
        Open();
        TypeLogin("游客", "");
        if (byEnter)
            guitest::PressKey(Control("登录密码编辑框EX"), VK_RETURN);
        else
            ClickLogin();
        guitest::Pump();
        EXPECT_EQ(ShownBoxes(), "");
        EXPECT_TRUE(LoggedIn());
        EXPECT_EQ(Globals().CurrentUserName, "游客");
        UnloadQuietly(MainWindow());
        MainConnection().Close();
    }
}

TEST_F(LoginWindowTest, AWrongPasswordOrAnUnknownAccountGetsTheWrongPasswordMessage)
{
    struct Case {
        const char* account;
        const char* password;
    };
    Open();
    // The third case differs from the good password only in its first letter's case, so the
    // comparison is case-sensitive. An unknown account gets the same message as a wrong password.
    for (Case c : {Case{"超级管理员", "wrong"}, Case{"没有此人", "Quillane2026"},
                   Case{"超级管理员", "quillane2026"}}) {
        SCOPED_TRACE(c.account + std::string("/") + c.password);
        // The window stays open across the cases, so each case clears the record and expects
        // exactly one box of its own.
        script.ClearRecord();
        script.AnswerTimedBox();
        TypeLogin(c.account, c.password);
        ClickLogin();
        EXPECT_EQ(ShownBoxes(), "错误提示：|登陆密码错误，请重新确认！|0\n");
        EXPECT_EQ(guitest::ReadText(Control("登录密码编辑框EX")), "");
        EXPECT_EQ(Picture("提示2").Picture(), error);
        EXPECT_EQ(Globals().CurrentUserName, "");  // only a good login names the operator
        EXPECT_TRUE(LoginWindow().IsLoaded());
        EXPECT_FALSE(MainWindow().Visible());
    }
}

TEST_F(LoginWindowTest, AGoodLoginRevealsTheMainWindowFadedToTheSavedTransparency)
{
    struct Case {
        const char* tm;
        int alpha;
        int currentAlpha;
    };
    // With TM 33 the saved alpha is 255 - 33 = 222. The fade steps by five, so the window stops at
    // 220, the last multiple of five not above 222.
    for (Case c : {Case{"0", 255, 255}, Case{"33", 220, 222}}) {
        SCOPED_TRACE(c.tm);
        platform::WriteIniText(GbkPath(folder / "User.ini"), "皮肤信息", "TM", c.tm);
        Open();
        TypeLogin("超级管理员", "Quillane2026");
        ClickLogin();
        EXPECT_EQ(ShownBoxes(), "");
        ASSERT_TRUE(LoggedIn());
        EXPECT_TRUE(IsWindowVisible((HWND)MainWindow().Handle()));
        EXPECT_TRUE(IsWindowEnabled((HWND)MainWindow().Handle()));
        EXPECT_EQ(MainAlpha(), c.alpha);
        EXPECT_EQ(Globals().CurrentAlpha, c.currentAlpha);
        EXPECT_EQ(Globals().CurrentUserName, "超级管理员");
        // The login connection is closed once the main window has taken over.
        EXPECT_FALSE(LoginConnection().IsOpen());
        UnloadQuietly(MainWindow());
        MainConnection().Close();
    }
}

TEST_F(LoginWindowTest, AGoodLoginFillsTheMainWindowWithTheAccountsAvatarAndRights)
{
    struct Case {
        const char* user;
        const char* password;
        bool superAdministrator;
        bool commitLoans;
    };
    for (Case c : {Case{"超级管理员", "Quillane2026", true, true}, Case{"游客", "", false, false}}) {
        SCOPED_TRACE(c.user);
        // Each account with an avatar of its own.
        const std::string avatar = c.superAdministrator ? platform::ProgramPicture("ToolBackup")
                                                        : platform::ProgramPicture("ToolExit");
        {
            platform::ExternalDatabase database;
            database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword);
            ASSERT_TRUE(database.Execute(
                "update 用户库 set 图片=? where 用户名=" + platform::SqlText(c.user), avatar));
            database.Close();
        }
        Open();
        TypeLogin(c.user, c.password);
        ClickLogin();
        ASSERT_TRUE(LoggedIn()) << ShownBoxes();
        // The fill runs on a worker thread and writes through the window's thread.
        auto& shownAvatar = MainWindow().Get<gui::PictureControl>("用户头像框");
        // This waits up to 5000 ms in 20 ms pumps for the worker's write to arrive.
        for (int waited = 0; waited < 5000 && shownAvatar.Picture() != avatar; waited += 20)
            guitest::Pump(20);
        EXPECT_TRUE(shownAvatar.Picture() == avatar);
        EXPECT_EQ(MainWindow()["数据库清空按钮"].Enabled(), c.superAdministrator);
        EXPECT_EQ(MainWindow()["用户管理按钮"].Enabled(), c.superAdministrator);
        EXPECT_EQ(CirculationWindow()["确定借还"].Enabled(), c.commitLoans);
        UnloadQuietly(MainWindow());
        MainConnection().Close();
    }
}

TEST_F(LoginWindowTest, TheFadeInStepsByFiveUpToTheSavedAlpha)
{
    // Alphas run 5, 10, and so on up to 255, which makes 51 steps.
    EXPECT_EQ(FadeInAlphas(0).size(), 51u);
    EXPECT_EQ(FadeInAlphas(0).back(), 255);
    // TM 33 gives an end of 222, so the steps are 5 through 220: 44 of them.
    EXPECT_EQ(FadeInAlphas(33).size(), 44u);
    EXPECT_EQ(FadeInAlphas(33).back(), 220);
    // TM 2 gives an end of 253, so the last step is 250.
    EXPECT_EQ(FadeInAlphas(2).back(), 250);
    // TM 251 gives an end of 4, which is below the first step of 5, so there are no steps at all.
    EXPECT_TRUE(FadeInAlphas(251).empty());
}

// A transparency saved outside the slider's range counts as its nearest end: the main window
// shows after the login (alpha 21 at the most transparent), and neither fade has more steps
// than from opaque.
TEST_F(LoginWindowTest, ASavedTransparencyOutOfRangeStillShowsTheMainWindowAfterABoundedFade)
{
    struct Case {
        const char* tm;
        int alpha;
        int currentAlpha;
    };
    // 251 counts as the most transparent end, giving CurrentAlpha 21 and a fade that stops at 20.
    // The int minimum and a large negative value both count as 0 and end fully opaque at 255.
    for (Case c : {Case{"251", 20, 21}, Case{"-2147483648", 255, 255},
                   Case{"-2000000000", 255, 255}}) {
        SCOPED_TRACE(c.tm);
        platform::WriteIniText(GbkPath(folder / "User.ini"), "皮肤信息", "TM", c.tm);
        // The bounds are 51 for the fade-in, the count from TM 0, and 17 for the fade-out.
        EXPECT_LE(FadeInAlphas(ReadSkinSettings().TM).size(), 51u);
        EXPECT_LE(FadeOutAlphas(ReadSkinSettings().TM).size(), 17u);
        Open();
        TypeLogin("超级管理员", "Quillane2026");
        ClickLogin();
        ASSERT_TRUE(LoggedIn());
        EXPECT_TRUE(IsWindowVisible((HWND)MainWindow().Handle()));
        EXPECT_EQ(MainAlpha(), c.alpha);
        EXPECT_EQ(Globals().CurrentAlpha, c.currentAlpha);
        UnloadQuietly(MainWindow());
        MainConnection().Close();
    }
}

TEST_F(LoginWindowTest, AFreshStartAttachesTheDefaultToneAndALoginTheSavedOneWithTheMenuAlpha)
{
    ASSERT_TRUE(UseRecordingSkinEngine());
    Open();
    EXPECT_EQ(TakeRecordedSkinCallLines(), "attach 0/0/0\n");
    // The fourth value is the TM: 255 - 100 = 155. 155 is a multiple of five, so the window's fade
    // ends exactly on it.
    WriteSkinSettings({200, 30, 40, 100});
    TypeLogin("超级管理员", "Quillane2026");
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    // The saved tone is attached as the main window shows; menus take the fade-in's end alpha
    // (255 - TM), as the windows opened from then on do.
    EXPECT_EQ(TakeRecordedSkinCallLines(), "attach 20/30/40\nmenu 155\n");
    EXPECT_EQ(Globals().CurrentAlpha, 155);
    EXPECT_EQ(MainAlpha(), 155);
    // The recording engine is freed here because the fixture's teardown does not free it.
    Globals().SkinEngine->Free();
}

TEST_F(LoginWindowTest, TheAccountsAvatarAndMarkFollowTheAccountTyped)
{
    const std::string avatar = platform::ProgramPicture("DefaultPortrait");
    platform::ExternalDatabase database;
    database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword);
    // The update's result is not checked.
    database.Execute("update 用户库 set 图片=? where 用户名='超级管理员'", avatar);
    database.Close();
    Open();
    guitest::TypeText(Control("登录账号编辑框EX"), "超级管理员");
    // A tick means the account exists. Appending "x" below makes it an unknown account, which
    // brings back the error mark and the default login avatar.
    EXPECT_EQ(Picture("提示1").Picture(), tick);
    EXPECT_EQ(Picture("登录头像框EX1").Picture(), avatar);
    guitest::TypeText(Control("登录账号编辑框EX"), "x");
    EXPECT_EQ(Picture("提示1").Picture(), error);
    EXPECT_EQ(Picture("登录头像框EX1").Picture(), platform::ProgramPicture("LoginDefaultAvatar"));
}

TEST_F(LoginWindowTest, TheRememberFlagsAreWrittenAtLoginAndReadBackAtTheNextCreation)
{
    struct Case {
        bool account;   // 记住账号 checked
        bool password;  // 记住密码 checked
        const char* savedAccount;
        const char* savedPassword;
    };
    // Checked directly, without the click handlers that keep the two in step.
    for (Case c : {Case{false, false, "否", "否"}, Case{true, false, "是", "否"},
                   Case{true, true, "是", "是"}, Case{false, true, "是", "是"}}) {
        SCOPED_TRACE(std::to_string(c.account) + std::to_string(c.password));
        Open();
        TypeLogin("超级管理员", "Quillane2026");
        LoginWindow().Get<gui::CheckBox>("记住账号").SetChecked(c.account);
        LoginWindow().Get<gui::CheckBox>("记住密码").SetChecked(c.password);
        ClickLogin();
        ASSERT_TRUE(LoggedIn());
        EXPECT_EQ(UserColumn("超级管理员", "记住账号"), c.savedAccount);
        EXPECT_EQ(UserColumn("超级管理员", "记住密码"), c.savedPassword);
        UnloadQuietly(MainWindow());
        MainConnection().Close();

        Open();
        bool remembered = std::string(c.savedAccount) == "是";
        // A remembered account puts exactly one entry in the list and stands in the box.
        EXPECT_EQ(guitest::ComboCount(Control("登录账号编辑框EX")), remembered ? 1 : 0);
        EXPECT_EQ(guitest::ReadText(Control("登录账号编辑框EX")), remembered ? "超级管理员" : "");
        EXPECT_EQ(guitest::IsChecked(Control("记住账号")), remembered);
        EXPECT_EQ(guitest::IsChecked(Control("记住密码")), std::string(c.savedPassword) == "是");
        UnloadQuietly(LoginWindow());
        UnloadQuietly(MainWindow());
        MainConnection().Close();
    }
}

TEST_F(LoginWindowTest, TheRememberBoxesKeepInStep)
{
    Open();
    // Checking the password box checks the account box as well, and unchecking the account box
    // unchecks the password box.
    guitest::Click(Control("记住密码"));
    EXPECT_TRUE(guitest::IsChecked(Control("记住账号")));
    guitest::Click(Control("记住账号"));
    EXPECT_FALSE(guitest::IsChecked(Control("记住密码")));
}

// Text typed into the account box while the window is still being set up (its show effect
// runs before the remembered accounts are read) is kept: the accounts fill the list only.
TEST_F(LoginWindowTest, AnAccountTypedWhileTheWindowIsSettingUpIsKept)
{
    SetUserColumn("超级管理员", "记住账号", "是");
    bool typed = false;
    // The step runs while the show effect is still running, before the remembered accounts fill
    // the list.
    guitest::WhenShown("LoginWindow", [&] {
        typed = true;
        EXPECT_EQ(guitest::ComboCount(Control("登录账号编辑框EX")), 0);  // not filled yet
        guitest::TypeText(Control("登录账号编辑框EX"), "游客");
    });
    Open();
    EXPECT_TRUE(typed);
    EXPECT_EQ(guitest::ReadText(Control("登录账号编辑框EX")), "游客");
    EXPECT_EQ(guitest::ComboCount(Control("登录账号编辑框EX")), 1);
    EXPECT_EQ(Picture("提示1").Picture(), tick);  // the mark of the account typed

    // Without typing, the first remembered account stands in the box.
    UnloadQuietly(LoginWindow());
    // The tag is cleared again so that this Open is a fresh start and not a relogin.
    LoginWindow().SetTag("");
    Open();
    EXPECT_EQ(guitest::ReadText(Control("登录账号编辑框EX")), "超级管理员");
}

TEST_F(LoginWindowTest, ARememberedPasswordIsFilledInAndNeverStoredReadable)
{
    const std::string password = "Quillane2026";
    Open();
    TypeLogin("超级管理员", password);
    guitest::Click(Control("记住密码"));
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    UnloadQuietly(MainWindow());
    MainConnection().Close();
    std::string kept = UserColumn("超级管理员", "临时密码");
    // The kept password starts with "dpapi:" and never holds the password itself.
    EXPECT_EQ(kept.rfind("dpapi:", 0), 0u);
    EXPECT_EQ(kept.find(password), std::string::npos);
    // Neither the plain password nor its old stored form appears anywhere in the database file's
    // bytes.
    EXPECT_EQ(ReadBytes(folder / "Library.mdb").find(password), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / "Library.mdb").find(EncodeStoredPassword(password)),
              std::string::npos);

    Open();
    EXPECT_EQ(guitest::ReadText(Control("登录账号编辑框EX")), "超级管理员");
    EXPECT_EQ(guitest::ReadText(Control("登录密码编辑框EX")), password);
    EXPECT_FALSE(guitest::IsShown(Control("登录密码遮盖")));
    // Logging in without the box checked empties the kept password.
    guitest::Click(Control("记住账号"));
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    EXPECT_EQ(UserColumn("超级管理员", "临时密码"), "");
}

// The login's own writes (its remembered settings, an old-form password replaced by its hash),
// whose commit another program's readers keep out past the busy wait: that is said, never lost
// without a word (a password the operator asked to forget would stay kept), and Yes once they
// have gone stores them; the login stands either way.
TEST_F(LoginWindowTest, TheLoginsWritesThatReadersKeepOutAreSaidAndStoredOnYes)
{
    // Each case makes the login write something: before sets up that write, and check confirms it
    // was stored after the retry.
    const struct {
        const char* what;
        std::function<void()> before;  // with the window open
        std::function<void()> check;   // after the login
    } cases[] = {
        {"remembered settings", [&] { guitest::Click(Control("记住密码")); },
         [&] {
             EXPECT_EQ(UserColumn("超级管理员", "记住密码"), "是");
             EXPECT_EQ(UserColumn("超级管理员", "临时密码").rfind("dpapi:", 0), 0u);
         }},
        {"an old-form password",
         [&] { SetUserColumn("超级管理员", "用户密码", EncodeStoredPassword("Quillane2026")); },
         [&] {
             EXPECT_TRUE(platform::VerifyPasswordHash("Quillane2026",
                                                      UserColumn("超级管理员", "用户密码")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        TypeLogin("超级管理员", "Quillane2026");
        c.before();
        // Holding the file for reading keeps the login's commit out until the hold is released.
        HeldDatabaseFile held(folder / "Library.mdb", HeldDatabaseFile::Hold::Reading);
        ASSERT_TRUE(held.Held());
        script.ClearRecord();
        // Yes is answered, and only then is the hold released, so the retry that follows finds the
        // file free.
        script.AnswerMessageBox(platform::kAnswerYes).ThenRun([&held] { held.Release(); });
        ClickLogin();
        ASSERT_TRUE(LoggedIn());
        // Style 52 is a Yes/No box with an exclamation icon.
        EXPECT_EQ(ShownBoxes(),
                  "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用，"
                  "本次没有保存任何内容。"
                  "\r\n请关闭使用它的程序后重试。是否重试？|52\n");
        c.check();
        UnloadQuietly(MainWindow());
        MainConnection().Close();
    }
}

TEST_F(LoginWindowTest, AnOldFormPasswordLogsInOnceAndIsReplacedByItsHash)
{
    // The password is stored in the old form, so the login must take that path once and then
    // rewrite the row.
    SetUserColumn("超级管理员", "用户密码", EncodeStoredPassword("old-secret"));
    Open();
    TypeLogin("超级管理员", "old-secret");
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    std::string stored = UserColumn("超级管理员", "用户密码");
    EXPECT_TRUE(platform::IsPasswordHash(stored));
    EXPECT_TRUE(platform::VerifyPasswordHash("old-secret", stored));
}

TEST_F(LoginWindowTest, KeysAndPlaceholdersOfTheLoginPage)
{
    Open();
    HWND account = Control("登录账号编辑框EX");
    // The mark and the placeholder are hidden while the box has focus. Leaving the box empty
    // brings both back.
    guitest::MoveFocus(account);
    EXPECT_FALSE(guitest::IsShown(Control("登录帐号遮盖")));
    EXPECT_FALSE(guitest::IsShown(Control("提示1")));
    guitest::PressKey(account, VK_TAB);
    EXPECT_EQ(GetFocus(), Control("登录密码编辑框EX"));
    EXPECT_TRUE(guitest::IsShown(Control("登录帐号遮盖")));  // left empty
    EXPECT_FALSE(guitest::IsShown(Control("登录密码遮盖")));
    EXPECT_TRUE(guitest::IsShown(Control("提示1")));
    EXPECT_FALSE(guitest::IsShown(Control("提示2")));
    guitest::MoveFocus(account);
    EXPECT_TRUE(guitest::IsShown(Control("登录密码遮盖")));
    // Enter in the account box logs in, with the checks.
    script.AnswerTimedBox();
    guitest::PressKey(account, VK_RETURN);
    EXPECT_EQ(ShownBoxes(), "提示：|请输入帐号|0\n");
}

// Runs once on the test's thread from the first delay that processes events: a wrong password,
// Enter in the password box and a click on the login button.
void CALLBACK TryASecondLogin(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer is killed first, so the callback runs only once. The controls are found by name
    // because the callback has no fixture.
    KillTimer(nullptr, timer);
    HWND password = guitest::FindControl("LoginWindow", "登录密码编辑框EX");
    SetWindowTextW(password, L"wrong");
    guitest::PressKey(password, VK_RETURN);
    SendMessageW(guitest::FindControl("LoginWindow", "登录按钮EX"), BM_CLICK, 0, 0);
    secondLoginTried = true;
}

TEST_F(LoginWindowTest, ClicksAndEnterDuringTheHandOverAreIgnored)
{
    Open();
    TypeLogin("超级管理员", "Quillane2026");
    secondLoginTried = false;
    // A thread timer with no window fires from the first message processing, which happens during
    // the hand-over's delay.
    SetTimer(nullptr, 0, 1, TryASecondLogin);
    ClickLogin();
    EXPECT_TRUE(secondLoginTried);
    EXPECT_TRUE(LoggedIn());
    // A second login attempt would show the wrong-password box, so an empty record shows it never
    // ran.
    EXPECT_EQ(ShownBoxes(), "");  // a second login would refuse the wrong password
}

TEST_F(LoginWindowTest, TheMinimiseButtonMinimisesTheWindow)
{
    Open();
    guitest::Click(Control("最小化按钮"));
    EXPECT_TRUE(IsIconic((HWND)LoginWindow().Handle()));
}

TEST_F(LoginWindowTest, AReloginShowsTheSameMainWindowAgainWithoutLoadingItAnew)
{
    Open();
    TypeLogin("超级管理员", "Quillane2026");
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    // The handle is kept so that the relogin can be shown to reuse the same window.
    void* main = MainWindow().Handle();

    OpenRelogin();
    EXPECT_EQ(LoginWindow().Tag(), "重新登录");
    EXPECT_FALSE(MainWindow().Visible());
    EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
    TypeLogin("游客", "");
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    EXPECT_EQ(MainWindow().Handle(), main);
    EXPECT_EQ(Globals().CurrentUserName, "游客");
    EXPECT_EQ(ShownBoxes(), "");
}

// A loan past its due date shows the overdue reminder after the login, before the login
// window goes; a re-login shows none.
TEST_F(LoginWindowTest, ALoginWithAnOverdueLoanShowsTheReminderAndAReloginDoesNot)
{
    // The fixed day is 2018-01-20 and the loan was due on 2018-01-19, so it is one day overdue.
    platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 20}; });
    {
        platform::ExternalDatabase database;
        database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword);
        database.Execute("insert into [借还表] (证卡编码,姓名,书刊条码,借书日期,应还日期) values "
                         "('R001','张三','B001','2017/12/01','2018/01/19')");
        database.Close();
    }
    int reminders = 0;
    guitest::WhenShown("DueReminderWindow", [&] {
        ++reminders;
        // The reminder must appear while the login window is still loaded.
        EXPECT_TRUE(LoginWindow().IsLoaded());
        EXPECT_EQ(DueReminderWindow().Get<gui::ListView>("提醒器超级列表框").RowCount(), 1);
        DueReminderWindow().Unload();
    });
    Open();
    TypeLogin("超级管理员", "Quillane2026");
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    EXPECT_EQ(reminders, 1);

    // This second step must not run. It is left waiting so that its absence can be checked below.
    guitest::WhenShown("DueReminderWindow", [&] {
        ++reminders;
        DueReminderWindow().Unload();
    });
    OpenRelogin();
    TypeLogin("超级管理员", "Quillane2026");
    ClickLogin();
    ASSERT_TRUE(LoggedIn());
    // The pump gives a late reminder time to show before the count is checked.
    guitest::Pump(50);
    EXPECT_EQ(reminders, 1);
    EXPECT_FALSE(DueReminderWindow().IsLoaded());
    // The steps for a second reminder are still waiting: none was shown.
    EXPECT_EQ(guitest::ForgetStepsNotRun(), std::vector<std::string>{"DueReminderWindow"});
    // Clearing the override gives back the real today to the tests that follow.
    platform::SetTodayForTesting({});
}

}  // namespace
