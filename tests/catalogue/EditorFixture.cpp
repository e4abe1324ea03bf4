/*
 * Gives each editor test a known operator, a fixed today and the small library, and checks on the
 * way out that no scripted answer was left unused. The helpers then drive windows as an operator
 * would. LoadWithTag sets the tag before loading. TypeAndLeave and ClickAnsweringOneBox act on
 * controls found by name, and the message boxes they raise are read back through TakeBoxes.
 * TablesSnapshot and the row selectors read the database and the main window's shared list, so a
 * test can prove that an action wrote nothing or open an editor on a chosen row.
 */
#include "EditorFixture.h"

#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "circulation/SmallLibrary.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "readers/ReaderEditorWindow.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

void EditorFixture::SetUp()
{
    FrameFixture::SetUp();
    Globals().CurrentUserName = "超级管理员";
    // Today comes from a callback, so every date the code under test reads is 20 January 2018;
    // TearDown hands back an empty function.
    platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 20}; });
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the small
    // library.
    ASSERT_TRUE(AddSmallLibrary());
}

void EditorFixture::TearDown()
{
    for (gui::Form* window : {&CategoryWindow(), &BookEditorWindow(), &ReaderEditorWindow()})
        window->Unload();
    platform::SetTodayForTesting({});
    // A leftover answer means a box the test expected never showed; EXPECT rather than ASSERT lets
    // the base TearDown still run.
    EXPECT_EQ(script.RemainingAnswers(), 0u);
    FrameFixture::TearDown();
}

void EditorFixture::Exec(const std::string& statement)
{
    // The statement is streamed into the failure so the message shows which SQL was refused.
    ASSERT_TRUE(MainConnection().Execute(statement)) << statement;
}

std::string EditorFixture::TablesSnapshot()
{
    std::string all;
    for (const char* table : {"书刊库", "读者库", "书刊类别", "读者类别"}) {
        int rows = 0;
        // Ordering by id makes the text independent of the order the rows come back in, so two
        // snapshots of unchanged tables compare equal.
        if (!MainConnection().Query(std::string("select * from [") + table + "] order by id",
                                    rows))
            ADD_FAILURE() << "the table " << table << " could not be read";
        for (; !MainConnection().End(rows); MainConnection().Next(rows)) {
            // Every table is read as 20 columns whatever its width, each value ended by "|" and
            // each row by a newline.
            for (int column = 1; column <= 20; ++column)
                all += MainConnection().Read(rows, column).AsText() + "|";
            all += "\n";
        }
        MainConnection().CloseRecordSet(rows);
    }
    return all;
}

std::string EditorFixture::TakeBoxes()
{
    std::string lines = ShownBoxes();
    // Clearing after the read makes the next call return only boxes shown after this one.
    script.ClearRecord();
    return lines;
}

gui::Form& EditorFixture::LoadWithTag(gui::Form& window, const std::string& tag)
{
    window.SetTag(tag);
    window.Load();
    // Pumping lets the window handle the messages its load queued before the test acts on it.
    guitest::Pump(10);
    return window;
}

HWND EditorFixture::Control(gui::Form& window, const std::string& name)
{
    return (HWND)window[name].Handle();
}

std::string EditorFixture::FocusedName()
{
    return guitest::NameOf(GetFocus());
}

void EditorFixture::TypeAndLeave(gui::Form& window, const std::string& box, const std::string& text,
                                 const std::string& next)
{
    // Emptied first so the typed text replaces the old content instead of being added to it.
    window[box].SetText("");
    guitest::TypeText(Control(window, box), text);
    guitest::MoveFocus(Control(window, next));
}

std::string EditorFixture::ClickAnsweringOneBox(gui::Form& window, const std::string& name,
                                                int answer)
{
    // The answer is queued before the click because the box appears while the click is being
    // handled.
    script.AnswerMessageBox(answer);
    guitest::Click(Control(window, name));
    return TakeBoxes();
}

namespace {

void SelectRowWithKey(gui::ListView& list, int column, const std::string& key)
{
    // The first matching row wins; with no match a failure is added and the current row is left as
    // it was.
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.Cell(row, column) == key) {
            list.SetCurrentRow(row);
            return;
        }
    }
    ADD_FAILURE() << "no row of the shared list holds " << key;
}

}  // namespace

void EditorFixture::SelectBookRow(const std::string& barcode)
{
    ShowBookList();
    // In book mode the barcode is looked for in column 4, and in reader mode the card code in
    // column 1.
    SelectRowWithKey(MainWindow().Get<gui::ListView>("超级列表框"), 4, barcode);
}

void EditorFixture::SelectReaderRow(const std::string& card)
{
    ShowReaderList();
    SelectRowWithKey(MainWindow().Get<gui::ListView>("超级列表框"), 1, card);
}
