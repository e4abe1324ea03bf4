/*
 * Gives each test its own folder, named after the suite and the test, holding a copy of the
 * delivered database. SetUp points the global state's database and settings paths at that folder
 * before opening the main connection. TearDown undoes this in reverse order and then runs the
 * script and window-step checks.
 */
#include "support/FrameFixture.h"

#include "platform/database/DatabasePassword.h"
#include "support/TestQueries.h"

namespace fs = std::filesystem;

void FrameFixture::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = FreshTestFolder(std::string(test->test_suite_name()) + "-" + test->name());
    databaseFile = folder / "Library.mdb";
    fs::copy_file(DeliveredDatabase(), databaseFile);
    CreateGlobalState();
    Globals().DatabasePath = GbkPath(databaseFile);
    Globals().SettingsPath = GbkPath(folder / "User.ini");
    ASSERT_TRUE(MainConnection().Open(Globals().DatabasePath, platform::kDefaultDatabasePassword));
}

void FrameFixture::TearDown()
{
    // The connection is closed before remove_all, so the database file is no longer open when the
    // folder is deleted. Errors from the removal are ignored.
    MainConnection().Close();
    ReleaseGlobalState();
    ExpectScriptUsedUp(script);
    ExpectEveryWindowStepRan();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string FrameFixture::FirstText(const std::string& statement)
{
    // Column 1 is read from the record set's current row. RowCount relies on count(*) giving one
    // numeric row for std::stoi.
    int rows = QueryHandle(MainConnection(), statement);
    std::string text = MainConnection().Read(rows, 1).AsText();
    MainConnection().CloseRecordSet(rows);
    return text;
}

int FrameFixture::RowCount(const std::string& table)
{
    return std::stoi(FirstText("select count(*) from " + table));
}

std::string FrameFixture::ShownBoxes() const
{
    std::string lines;
    for (const auto& box : script.Shown())
        lines += box.title + "|" + box.text + "|" + std::to_string(box.style) + "\n";
    return lines;
}
