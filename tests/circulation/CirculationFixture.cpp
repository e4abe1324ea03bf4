/*
 * Gives each circulation test its own folder holding a fresh copy of the delivered database, with
 * global state pointing at it, the main connection open and a fixed today, and undoes all of it
 * after the test. Tests open the desk through OpenDesk, drive controls by name, and read results
 * back as plain strings: database fields joined by "/", boxes as "title|text|style" lines, and
 * loan list rows. The script answers boxes and records those shown; TakeBoxes reads and empties
 * that record, so each check sees only the boxes since the last one.
 */
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "circulation/SmallLibrary.h"
#include "circulation/DueReminderWindow.h"
#include "circulation/SearchWindow.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;


void CirculationFixture::SetUp()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the suite and the test, so no two tests share files.
    folder = FreshTestFolder(std::string(test->test_suite_name()) + "-" + test->name());
    fs::copy_file(DeliveredDatabase(), folder / "Library.mdb");
    CreateGlobalState();
    Globals().DatabasePath = GbkPath(folder / "Library.mdb");
    Globals().SettingsPath = GbkPath(folder / "User.ini");
    Globals().CurrentUserName = "超级管理员";
    ASSERT_TRUE(MainConnection().Open(Globals().DatabasePath, platform::kDefaultDatabasePassword));
    SetToday(2018, 1, 20);
    ASSERT_TRUE(AddSmallLibrary());
}

void CirculationFixture::TearDown()
{
    // The windows are unloaded before the connection closes and the global state is released.
    for (gui::Form* window : {&SearchWindow(), &DueReminderWindow(), &CirculationWindow()})
        window->Unload();
    platform::SetTodayForTesting({});
    MainConnection().Close();
    ReleaseGlobalState();
    // The script checks run after the windows are unloaded, so boxes shown while unloading count
    // too.
    ExpectScriptUsedUp(script);
    ExpectEveryWindowStepRan();
    std::error_code ignored;
    // The error_code overload lets a folder that cannot be removed pass without throwing.
    fs::remove_all(folder, ignored);
}

void CirculationFixture::SetToday(int year, int month, int day)
{
    platform::SetTodayForTesting([=] { return platform::CalendarDate{year, month, day}; });
}

void CirculationFixture::Exec(const std::string& statement)
{
    ASSERT_TRUE(MainConnection().Execute(statement)) << statement;
}

std::string CirculationFixture::FirstText(const std::string& statement)
{
    platform::DbValue value;
    // A failed query yields "(query failed)" rather than empty text, so the failure shows in a
    // comparison instead of passing silently.
    return MainConnection().ReadValue(statement, value) ? value.AsText() : "(query failed)";
}

std::string CirculationFixture::CopyState(const std::string& barcode)
{
    const std::string where = " from [书刊库] where [书刊条码]='" + barcode + "'";
    // Two single-value queries are joined, so a copy in state 出借 borrowed 3 times gives "出借/3".
    return FirstText("select [状态]" + where) + "/" + FirstText("select [被借次数]" + where);
}

std::string CirculationFixture::ReaderCounts(const std::string& card)
{
    const std::string where = " from [读者库] where [证卡编码]='" + card + "'";
    return FirstText("select [借书次数]" + where) + "/" + FirstText("select [未还本数]" + where);
}

std::string CirculationFixture::LoanTablesSnapshot()
{
    // The :: calls the free function of the same name rather than this member.
    return ::LoanTablesSnapshot();
}

std::string CirculationFixture::TakeBoxes()
{
    std::string lines;
    for (const auto& box : script.Shown())
        lines += box.title + "|" + box.text + "|" + std::to_string(box.style) + "\n";
    script.ClearRecord();
    return lines;
}

gui::Form& CirculationFixture::OpenDesk(const std::string& tag)
{
    if (tag == kBorrowTag) {
        OpenCirculationDesk();
    } else if (tag == kQueryTag) {
        OpenCirculationQuery();
    } else {
        // As the loan details of the main list open it: return mode, not modal.
        CirculationWindow().SetTag(tag);
        CirculationWindow().SetVisible(false);
        CirculationWindow().Load();
        CirculationWindow().SetVisible(true);
    }
    // Pumping lets the newly shown window handle its queued opening messages before the test
    // drives it.
    guitest::Pump(20);
    return CirculationWindow();
}

HWND CirculationFixture::Control(const std::string& name)
{
    return (HWND)CirculationWindow()[name].Handle();
}

std::string CirculationFixture::CommitAnsweringOneBox()
{
    // The answer is queued before the click because the box appears while the click is being
    // handled.
    script.AnswerMessageBox(platform::kAnswerOk);
    guitest::Click(Control("确定借还"));
    return TakeBoxes();
}

std::string CirculationFixture::TextOf(const std::string& name)
{
    return CirculationWindow()[name].Text();
}

void CirculationFixture::TypeAndPress(const std::string& box, const std::string& text, int key)
{
    HWND control = Control(box);
    guitest::MoveFocus(control);
    guitest::TypeText(control, text);
    guitest::PressKey(control, key);
}

std::string CirculationFixture::FocusedName()
{
    return guitest::NameOf(GetFocus());
}

std::string CirculationFixture::LoanRows()
{
    HWND list = Control("借书情况列表框");
    guitest::Pump(10);  // the native list takes its rows from the run time's on the next turn
    std::string lines;
    for (int row = 0; row < guitest::ListRowCount(list); ++row) {
        // Only columns 1 to 8 are read; the eighth cell ends the line in place of a separator.
        for (int column = 1; column <= 8; ++column)
            lines += guitest::ListCell(list, row, column) + (column < 8 ? "|" : "\n");
    }
    return lines;
}

void CirculationFixture::ClickLoanRow(int row)
{
    guitest::Pump(10);
    guitest::ClickListRow(Control("借书情况列表框"), row);
}
