/*
 * Sets up and drives the rights tests' windows. SetUp points the program folder at the test's
 * folder, fixes today, adds the small library and the "值班员" operator, then loads the login window
 * and checks that the main window is loaded too. LogIn and LogInAgain type into the login page and
 * click, then wait until the set-up threads' handles are cleared. TearDown also waits for those
 * threads before it unloads any window, and it resets the folder and the date that SetUp overrode.
 */
#include "rights/RightsFixture.h"

#include "accounts/LoginWindow.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SmallLibrary.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/database/ExternalDatabase.h"
#include "platform/files/FileOperations.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "support/GuiDriver.h"
#include "workspace/MainWindow.h"

#include <utility>

namespace {

// Unloads a window without its destroy handler (which ends the program for the login and the
// main window).
void UnloadQuietly(gui::Form& window)
{
    // std::exchange leaves the handler null for the Unload and then puts it back, so a later Load
    // of the same window still has it.
    auto handler = std::exchange(window.onWillDestroy, nullptr);
    window.Unload();
    window.onWillDestroy = handler;
}

HWND LoginControl(const std::string& name)
{
    return guitest::FindControl("LoginWindow", name);
}

}  // namespace

void RightsFixture::SetUp()
{
    FrameFixture::SetUp();
    platform::OverrideProgramFolder(GbkPath(folder));
    platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 10}; });
    ASSERT_TRUE(AddSmallLibrary());
    // Stores the hash of "duty1" rather than the text, quoted by SqlText, with both remember flags
    // set to '否'.
    ASSERT_TRUE(MainConnection().Execute(
        "insert into [用户库] (用户名,用户密码,记住账号,记住密码) values ('值班员'," +
        platform::SqlText(platform::HashPassword("duty1", 1000)) + ",'否','否')"));
    // An empty tag gives the login page; the password change opens the same window tagged "修改密码".
    LoginWindow().SetTag("");
    LoginWindow().Load();
    ASSERT_TRUE(LoginWindow().IsLoaded());
    ASSERT_TRUE(MainWindow().IsLoaded());
}

void RightsFixture::TearDown()
{
    WaitForSetUpThreads();
    CirculationWindow().Unload();
    if (LoginWindow().IsLoaded())
        UnloadQuietly(LoginWindow());
    if (MainWindow().IsLoaded())
        UnloadQuietly(MainWindow());
    // The password change's window keeps a connection of its own, which is closed here apart from
    // the windows.
    LoginConnection().Close();
    platform::SetTodayForTesting({});
    platform::OverrideProgramFolder("");
    FrameFixture::TearDown();
}

bool RightsFixture::LogIn(const std::string& account, const std::string& password)
{
    // Each box is emptied first, so it ends up holding only the typed text.
    SetWindowTextW(LoginControl("登录账号编辑框EX"), L"");
    guitest::TypeText(LoginControl("登录账号编辑框EX"), account);
    SetWindowTextW(LoginControl("登录密码编辑框EX"), L"");
    guitest::TypeText(LoginControl("登录密码编辑框EX"), password);
    guitest::Click(LoginControl("登录按钮EX"));
    guitest::Pump();
    WaitForSetUpThreads();
    // A refused login leaves the login window loaded, so the result is false.
    return !LoginWindow().IsLoaded() && MainWindow().Visible();
}

bool RightsFixture::LogInAgain(const std::string& account, const std::string& password)
{
    guitest::Click((HWND)MainWindow()["重新登录工具"].Handle());
    guitest::Pump();
    // When the re-login tool opens no login window, LogIn is not tried.
    return LoginWindow().IsLoaded() && LogIn(account, password);
}

void RightsFixture::WaitForSetUpThreads()
{
    // At 10 per round this runs 20000 / 10 = 2000 rounds, and it pumps messages in between. A
    // timeout only adds a failure, so the test goes on.
    for (int waited = 0; waited < 20000; waited += 10) {
        if (!Globals().FillThreadHandle && !Globals().LayoutThreadHandle)
            return;
        guitest::Pump(10);
    }
    ADD_FAILURE() << "the set-up threads did not end";
}

void RightsFixture::OpenDesk()
{
    OpenCirculationDesk();
    guitest::Pump(20);
}

HWND RightsFixture::DeskControl(const std::string& name)
{
    return (HWND)CirculationWindow()[name].Handle();
}

void RightsFixture::TypeAndPress(const std::string& box, const std::string& text)
{
    HWND control = DeskControl(box);
    // Focus comes first so that the typed text and the Enter key reach this box.
    guitest::MoveFocus(control);
    guitest::TypeText(control, text);
    guitest::PressKey(control, VK_RETURN);
}
