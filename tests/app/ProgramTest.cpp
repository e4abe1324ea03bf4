// Quillane.exe started in a program folder of the test's own: start-up with the single-instance
// guard, the database opening with its restore question, and the shut-down.
#include "platform/database/DatabasePassword.h"
#include "platform/database/ExternalDatabase.h"
#include "support/ProgramDriver.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr DWORD kStartTimeMs = 30000;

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
        for (int i = 0; i < 100 && previous && IsWindow(previous); ++i)
            Sleep(50);
        return running.WaitForBox(kStartTimeMs);
    }

    fs::path folder;
    fs::path program;
};

}  // namespace

TEST_F(ProgramTest, StartsWithItsMainWindowAndShutsDownCleanlyWhenItCloses)
{
    DeliverDatabase();
    StartedProgram quillane(program);
    ASSERT_TRUE(quillane.Started());
    HWND main = quillane.WaitForWindow("", kStartTimeMs);
    ASSERT_NE(main, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(main, title, 64);
    EXPECT_STREQ(title, L"Quillane");

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(quillane.WaitForExit(kStartTimeMs), 0);
    // The compacted file is still the library's database.
    platform::ExternalDatabase database;
    ASSERT_TRUE(database.Open(GbkPath(folder / "Library.mdb"), platform::kDefaultDatabasePassword));
    int users = database.Query("select count(*) from 用户库");
    EXPECT_EQ(database.Read(users, 1).AsText(), "2");
    database.Close();
}

TEST_F(ProgramTest, ASecondStartEndsQuietlyWhileTheFirstRuns)
{
    DeliverDatabase();
    StartedProgram first(program);
    HWND main = first.WaitForWindow("", kStartTimeMs);
    ASSERT_NE(main, nullptr);

    StartedProgram second(program);
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.WaitForExit(kStartTimeMs), 0);
    EXPECT_EQ(first.WaitForExit(0), -1);  // the first goes on
    EXPECT_TRUE(IsWindowVisible(main));

    PostMessageW(main, WM_CLOSE, 0, 0);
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
