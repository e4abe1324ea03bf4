/*
 * Gives the login tests a program folder with an agreement text, then drives the shared login
 * window the way an operator does: entering the registration form, filling it, submitting it and
 * logging in. It also reads and writes user rows through the main connection. SetUp must run
 * before any window is loaded, because it points the program at the test folder. TearDown waits
 * for any running submission before it unloads the windows, so that the worker never finds them
 * gone.
 */
#include "AccountsFixture.h"

#include "accounts/AccountSubmission.h"
#include "accounts/LoginWindow.h"
#include "accounts/UserToolsWindow.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "store/Connections.h"
#include "workspace/MainWindow.h"

namespace {

// Unloads a window without its destroy handler (which ends the program for the login and main
// windows).
void UnloadQuietly(gui::Form& window)
{
    // Lets TearDown call this on windows a test never loaded.
    if (!window.IsLoaded()) return;
    // The handler is kept and put back, so that later tests that load the same shared window still
    // get it.
    auto handler = window.onWillDestroy;
    window.onWillDestroy = nullptr;
    window.Unload();
    window.onWillDestroy = handler;
}

}  // namespace

void AccountsFixture::SetUp()
{
    FrameFixture::SetUp();
    WriteBytes(folder / "license.txt", "使用协议\r\n第一条");
    platform::OverrideProgramFolder(GbkPath(folder));
    // The window's tag outlives an unload, and ExpectReloginPage shows that a relogin page carries
    // a tag of its own. Clearing it makes the next Load a fresh start.
    LoginWindow().SetTag("");
}

void AccountsFixture::TearDown()
{
    // This comes first, so that a worker still running cannot write into windows or a connection
    // that the lines below take away.
    WaitForSubmission();
    UnloadQuietly(UserToolsWindow());
    UnloadQuietly(LoginWindow());
    UnloadQuietly(MainWindow());
    LoginConnection().Close();
    platform::OverrideProgramFolder("");
    FrameFixture::TearDown();
}

void AccountsFixture::OpenLoginWindow()
{
    LoginWindow().Load();
}

HWND AccountsFixture::Control(const std::string& name) const
{
    return guitest::FindControl("LoginWindow", name);
}

std::string AccountsFixture::PictureOf(const std::string& name) const
{
    return LoginWindow().Get<gui::PictureControl>(name).Picture();
}

void AccountsFixture::Fill(const std::string& box, const std::string& text)
{
    LoginWindow()[box].SetText(text);
}

void AccountsFixture::EnterRegistrationForm()
{
    ASSERT_TRUE(guitest::Click(Control("注册账号")));
    ASSERT_TRUE(guitest::Click(Control("同意协议")));
    ASSERT_TRUE(guitest::Click(Control("下一步按钮EX1")));
    ASSERT_TRUE(guitest::IsShown(Control("注册信息分组框EX")));
}

void AccountsFixture::ReturnToLoginPage()
{
    ASSERT_TRUE(guitest::Click(Control("关闭按钮")));
    ASSERT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
}

void AccountsFixture::FillRegistration(const std::string& name, const std::string& password)
{
    Fill("用户名编辑框EX", name);
    Fill("密码编辑框EX", password);
    Fill("密码确认编辑框EX", password);
    Fill("问题组合框EX", "你养的宠物的名字");
    Fill("问题答案编辑框EX", "阿黄");
}

void AccountsFixture::Submit()
{
    ASSERT_TRUE(guitest::Click(Control("注册按钮EX1")));
    WaitForSubmission();
}

void AccountsFixture::WaitForSubmission()
{
    // This polls in 10 ms pumps for at most 30000 ms, about 3000 rounds. A failed ASSERT here
    // returns only from this helper.
    for (int waited = 0; AccountSubmissionRunning() && waited < 30000; waited += 10)
        guitest::Pump(10);
    ASSERT_FALSE(AccountSubmissionRunning()) << "the submission did not end";
}

bool AccountsFixture::LogIn(const std::string& account, const std::string& password)
{
    // The boxes are emptied first because a remembered account and password may already stand in
    // them.
    SetWindowTextW(Control("登录账号编辑框EX"), L"");
    guitest::TypeText(Control("登录账号编辑框EX"), account);
    SetWindowTextW(Control("登录密码编辑框EX"), L"");
    guitest::TypeText(Control("登录密码编辑框EX"), password);
    guitest::Click(Control("登录按钮EX"));
    guitest::Pump();
    // A good login unloads the login window and shows the main one, so both conditions are needed.
    return !LoginWindow().IsLoaded() && MainWindow().Visible();
}

void AccountsFixture::ExpectReloginPage()
{
    ASSERT_TRUE(LoginWindow().IsLoaded());
    EXPECT_EQ(LoginWindow().Tag(), "重新登录");
    EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
    EXPECT_FALSE(guitest::IsShown(Control("注册信息分组框EX")));
    EXPECT_FALSE(MainWindow().Visible());
}

void AccountsFixture::AddUser(const std::string& name, const std::string& password,
                              const std::string& question, const std::string& answer,
                              const std::string& picture)
{
    // The picture goes in as the bound parameter for the trailing "?", and every text value is
    // quoted through SqlText.
    ASSERT_TRUE(MainConnection().Execute(
        "insert into 用户库 (用户名,用户密码,问题,答案,图片) values (" + platform::SqlText(name) +
            "," + platform::SqlText(platform::HashPassword(password, 1000)) + "," +
            platform::SqlText(question) + "," + platform::SqlText(answer) + ",?)",
        picture));
}

std::string AccountsFixture::UserColumn(const std::string& name, const std::string& column)
{
    // The column name is pasted in unquoted, so it must be a real column of 用户库.
    return FirstText("select " + column + " from 用户库 where 用户名=" + platform::SqlText(name));
}

int AccountsFixture::UsersNamed(const std::string& name)
{
    // count(*) always returns one row, and std::stoi throws if that text is not a number.
    return std::stoi(
        FirstText("select count(*) from 用户库 where 用户名=" + platform::SqlText(name)));
}

bool AccountsFixture::PasswordIs(const std::string& name, const std::string& password)
{
    return platform::VerifyPasswordHash(password, UserColumn(name, "用户密码"));
}
