// Quillane.exe started in a program folder of the test's own: start-up at the login window with
// the single-instance guard, the database opening with its restore question, the login and the
// shut-down.
#include "database/HeldDatabaseFile.h"
#include "platform/database/DatabasePassword.h"
#include "platform/database/ExternalDatabase.h"
#include "support/GuiDriver.h"
#include "support/ProgramDriver.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr DWORD kStartTimeMs = 30000;

// Clicks a button of the running program without waiting for its handler.
void PostClick(HWND button)
{
    PostMessageW(button, BM_CLICK, 0, 0);
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        program = folder / "Quillane.exe";
        fs::copy_file(BuiltProgram(), program);
    }
    void DeliverDatabase() { fs::copy_file(DeliveredDatabase(), folder / "Library.mdb"); }

    // The next box of the program after the given one has gone.
    HWND NextBox(const StartedProgram& running, HWND previous)
    {
        if (previous && !WaitForWindowGone(previous, kStartTimeMs)) return nullptr;
        return running.WaitForBox(kStartTimeMs);
    }

    // Logs in on the running program's login window as an operator types and clicks.
    void LogIn(HWND login, const std::string& account, const std::string& password)
    {
        SetWindowTextW(guitest::FindControl(login, "登录账号编辑框EX"), L"");
        guitest::TypeText(guitest::FindControl(login, "登录账号编辑框EX"), account);
        guitest::TypeText(guitest::FindControl(login, "登录密码编辑框EX"), password);
        // Posted: the click's handler runs the hand-over, fades included.
        PostClick(guitest::FindControl(login, "登录按钮EX"));
    }

    // Logs in as the super administrator and opens the password change from the main window.
    void OpenPasswordChangeAfterLogin(const StartedProgram& quillane, HWND& main, HWND& change)
    {
        HWND login = quillane.WaitForNamedWindow("LoginWindow", kStartTimeMs);
        ASSERT_NE(login, nullptr);
        ASSERT_NE(quillane.WaitForNamedWindow("MainWindow", kStartTimeMs, true), nullptr);
        LogIn(login, "超级管理员", "Quillane2026");
        main = quillane.WaitForNamedWindow("MainWindow", kStartTimeMs);
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitForWindowGone(login, kStartTimeMs));
        PostClick(guitest::FindControl(main, "改密工具"));
        change = quillane.WaitForNamedWindow("LoginWindow", kStartTimeMs);
        ASSERT_NE(change, nullptr);
    }

    // Closes the main window: the program ends by itself, no box left standing.
    void CloseAndExpectAQuietEnd(const StartedProgram& quillane, HWND main)
    {
        PostMessageW(main, WM_CLOSE, 0, 0);
        const int exitCode = quillane.WaitForExit(kStartTimeMs);
        EXPECT_EQ(exitCode, 0);
        if (exitCode != 0) {
            HWND box = quillane.WaitForBox(0);
            ADD_FAILURE() << "a box: " << (box ? MessageBoxText(box) : std::string("none"));
        }
    }

    fs::path folder;
    fs::path program;
};

}  // namespace

TEST_F(ProgramTest, StartsAtTheLoginWindowLogsInAndShutsDownCleanlyWhenTheMainWindowCloses)
{
    DeliverDatabase();
    StartedProgram quillane(program);
    ASSERT_TRUE(quillane.Started());
    HWND login = quillane.WaitForWindow("", kStartTimeMs);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(guitest::NameOf(login), "LoginWindow");
    wchar_t title[64] = {};
    GetWindowTextW(login, title, 64);
    EXPECT_STREQ(title, L"Quillane");
    // The login window's creation ends with the main window loaded, hidden.
    ASSERT_NE(quillane.WaitForNamedWindow("MainWindow", kStartTimeMs, true), nullptr);
    EXPECT_EQ(quillane.WaitForNamedWindow("MainWindow", 0), nullptr);

    LogIn(login, "超级管理员", "Quillane2026");
    HWND main = quillane.WaitForNamedWindow("MainWindow", kStartTimeMs);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WaitForWindowGone(login, kStartTimeMs));

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
    // The compacted file is still the library's database.
    platform::ExternalDatabase database;
    ASSERT_TRUE(database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword));
    platform::DbValue users;
    ASSERT_TRUE(database.ReadValue("select count(*) from 用户库", users));
    EXPECT_EQ(users.AsText(), "2");
    database.Close();
}

TEST_F(ProgramTest, ASecondStartEndsQuietlyWhileTheFirstRuns)
{
    DeliverDatabase();
    StartedProgram first(program);
    HWND login = first.WaitForNamedWindow("LoginWindow", kStartTimeMs);
    ASSERT_NE(login, nullptr);

    StartedProgram second(program);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(kStartTimeMs), 0);
    EXPECT_EQ(first.WaitForExit(0), -1);  // the first goes on
    EXPECT_TRUE(IsWindowVisible(login));

    // The login window's close button ends the program.
    PostMessageW(guitest::FindControl(login, "关闭按钮"), BM_CLICK, 0, 0);
    EXPECT_EQ(first.WaitForExit(kStartTimeMs), 0);
}

TEST_F(ProgramTest, AMissingDatabaseAsksForARestoreAndNoEndsTheProgram)
{
    StartedProgram quillane(program);
    HWND box = quillane.WaitForBox(kStartTimeMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "数据库已损坏，是否用备份文件还原？");
    PressBoxButton(box, IDNO);
    EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
}

TEST_F(ProgramTest, ADamagedDatabaseWithACancelledRestoreAsksAgainAndNoEndsTheProgram)
{
    WriteBytes(folder / "Library.mdb", std::string(8192, 'x'));
    StartedProgram quillane(program);
    HWND question = quillane.WaitForBox(kStartTimeMs);
    ASSERT_NE(question, nullptr);
    PressBoxButton(question, IDYES);

    HWND dialog = NextBox(quillane, question);  // the open dialog on the backup folder
    ASSERT_NE(dialog, nullptr);
    PressBoxButton(dialog, IDCANCEL);

    HWND again = NextBox(quillane, dialog);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(MessageBoxText(again), "此备份文件已坏，请换一个备份再试一次！");
    PressBoxButton(again, IDNO);
    EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
    EXPECT_TRUE(fs::is_directory(folder / L"备份"));
}

// A database held by another program is good: the start-up says so and tries again, and the
// login window follows once the other program has let it go. Whether the other program keeps
// the file itself from being opened, or holds it through the engine's own lock (a transaction
// of its own, which every opening of the program waits out), the restore is never offered.
TEST_F(ProgramTest, ADatabaseInUseIsSaidSoAndOpensWhenTriedAgain)
{
    DeliverDatabase();
    const fs::path file = folder / "Library.mdb";
    const struct {
        const char* what;
        std::function<std::function<void()>()> hold;  // answers the letting go
    } holds[] = {
        {"the file kept open",
         [&]() -> std::function<void()> {
             HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                       nullptr);
             EXPECT_NE(held, INVALID_HANDLE_VALUE);
             return [held] { CloseHandle(held); };
         }},
        {"the engine's lock held",
         [&]() -> std::function<void()> {
             auto held = std::make_shared<HeldDatabaseFile>(file);
             EXPECT_TRUE(held->Held());
             return [held] { held->Release(); };
         }},
    };
    for (const auto& h : holds) {
        SCOPED_TRACE(h.what);
        const std::function<void()> letGo = h.hold();
        StartedProgram quillane(program);
        HWND box = quillane.WaitForBox(kStartTimeMs);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), "数据库文件正被其它程序使用，暂时无法打开。\r\n"
                                       "请关闭使用它的程序后重试。是否重试？");
        letGo();
        PressBoxButton(box, IDYES);
        HWND login = quillane.WaitForNamedWindow("LoginWindow", kStartTimeMs);
        EXPECT_NE(login, nullptr);
        EXPECT_NE(quillane.WaitForNamedWindow("MainWindow", kStartTimeMs, true), nullptr);
        EXPECT_EQ(quillane.WaitForBox(0), nullptr);
        if (login)
            PostMessageW(guitest::FindControl(login, "关闭按钮"), BM_CLICK, 0, 0);
        EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
    }
}

// The exit's compaction of a file that another program holds (through the engine's lock) is
// left undone without a word: no box says that the system is damaged, the program ends, and
// the file is the library's database as it was.
TEST_F(ProgramTest, TheExitLeavesAFileHeldElsewhereUncompactedWithoutAWord)
{
    DeliverDatabase();
    StartedProgram quillane(program);
    HWND login = quillane.WaitForNamedWindow("LoginWindow", kStartTimeMs);
    ASSERT_NE(login, nullptr);
    ASSERT_NE(quillane.WaitForNamedWindow("MainWindow", kStartTimeMs, true), nullptr);
    LogIn(login, "超级管理员", "Quillane2026");
    HWND main = quillane.WaitForNamedWindow("MainWindow", kStartTimeMs);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForWindowGone(login, kStartTimeMs));
    const std::string before = ReadBytes(folder / "Library.mdb");
    HeldDatabaseFile held(folder / "Library.mdb");
    ASSERT_TRUE(held.Held());
    CloseAndExpectAQuietEnd(quillane, main);
    held.Release();
    EXPECT_TRUE(ReadBytes(folder / "Library.mdb") == before);
}

// A read-only database is never called damaged nor replaced by a restore.
TEST_F(ProgramTest, AReadOnlyDatabaseIsSaidSoAndNoEndsTheProgramWithTheFileUntouched)
{
    DeliverDatabase();
    const std::string before = ReadBytes(folder / "Library.mdb");
    ASSERT_TRUE(SetFileAttributesW((folder / "Library.mdb").c_str(), FILE_ATTRIBUTE_READONLY));
    StartedProgram quillane(program);
    HWND box = quillane.WaitForBox(kStartTimeMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "数据库文件是只读文件，无法写入。\r\n"
                                   "请取消它的只读属性后重试。是否重试？");
    PressBoxButton(box, IDNO);
    EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
    SetFileAttributesW((folder / "Library.mdb").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(ReadBytes(folder / "Library.mdb") == before);
}

// The password change's success box disables only the change's own window, so the main window
// takes clicks while it shows. A re-login clicked then closes the change, box and all, and the
// login page that it opens stays for the next login, which takes the new password.
TEST_F(ProgramTest, AReloginWhileThePasswordChangeSaysItIsDoneReachesALoginPageThatStays)
{
    DeliverDatabase();
    StartedProgram quillane(program);
    HWND main = nullptr, change = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPasswordChangeAfterLogin(quillane, main, change));

    guitest::TypeText(guitest::FindControl(change, "密码编辑框EX"), "Changed-2026");
    guitest::TypeText(guitest::FindControl(change, "密码确认编辑框EX"), "Changed-2026");
    PostClick(guitest::FindControl(change, "注册按钮EX1"));
    HWND prompt = quillane.WaitForBox(kStartTimeMs);  // the current password first
    ASSERT_NE(prompt, nullptr);
    SetDlgItemTextW(prompt, 101, L"Quillane2026");
    PressBoxButton(prompt, IDOK);
    HWND done = NextBox(quillane, prompt);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(MessageBoxText(done), "恭喜！信息重置成功！下次登录生效");

    PostClick(guitest::FindControl(main, "重新登录工具"));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(change) && !IsWindowVisible(main); },
                          kStartTimeMs));
    if (IsWindow(done))
        PressBoxButton(done, IDOK);
    HWND relogin = quillane.WaitForNamedWindow("LoginWindow", kStartTimeMs);
    ASSERT_NE(relogin, nullptr);
    EXPECT_TRUE(IsWindowVisible(guitest::FindControl(relogin, "登录信息分组框EX")));
    LogIn(relogin, "超级管理员", "Changed-2026");
    ASSERT_NE(quillane.WaitForNamedWindow("MainWindow", kStartTimeMs), nullptr)
        << "the program ended: " << quillane.WaitForExit(0);
    ASSERT_TRUE(WaitForWindowGone(relogin, kStartTimeMs));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
}

// The password change's window keeps a connection of its own to the library's file: closing
// the main window while it is open still compacts the file (no box saying it failed) and ends
// the program.
TEST_F(ProgramTest, ClosingTheMainWindowWhileThePasswordChangeIsOpenStillCompactsTheFile)
{
    DeliverDatabase();
    StartedProgram quillane(program);
    HWND main = nullptr, change = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPasswordChangeAfterLogin(quillane, main, change));

    CloseAndExpectAQuietEnd(quillane, main);
    EXPECT_FALSE(fs::exists(folder / "Library.mdb.compacted"));
    platform::ExternalDatabase database;
    ASSERT_TRUE(database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword));
    database.Close();
}
