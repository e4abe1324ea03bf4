// The circulation desk's search dialog in reader and copy mode. The checks inside the dialog
// run from WhenShown steps; the fixture fails a test whose steps never ran (no dialog shown).
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "circulation/SearchWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"

using namespace guitest;
using platform::kAnswerOk;

using SearchDialog = CirculationFixture;

namespace {

// Turns a named control of the search dialog into the window handle that the list, combo and click
// helpers below take.
HWND SearchControl(const std::string& name)
{
    return (HWND)SearchWindow()[name].Handle();
}

// Column c of every row of the match list, joined by ",".
std::string MatchColumn(int column)
{
    Pump(10);
    HWND list = SearchControl("查找列表框");
    std::string cells;
    // The separator goes only before rows after the first, so rows R001 and R002 in column 1 join
    // to "R001,R002" and an empty list gives an empty string.
    for (int row = 0; row < ListRowCount(list); ++row)
        cells += (row ? "," : "") + ListCell(list, row, column);
    return cells;
}

// The condition is chosen first, then the text is typed, and the search button is clicked last. In
// these tests item 0 matches input codes ("L" finds LS and ZL) and item 1 matches names or titles.
void Search(int comboItem, const std::string& text)
{
    ChooseComboItem(SearchControl("组合框"), comboItem);
    SearchWindow()["编辑框"].SetText(text);
    Click(SearchControl("查找"));
}

// The tests count on this double-click to close the dialog and hand the picked row over to the
// desk, as the checks after each click show.
void Pick(int row)
{
    Pump(10);
    DoubleClickListRow(SearchControl("查找列表框"), row);
}

}  // namespace

TEST_F(SearchDialog, ReaderModeSearchesInputCodesOrNamesAndHandsOverTheCardCode)
{
    OpenDesk(kBorrowTag);
    // The dialog comes up from the click at the end of the test, so its steps are set up first.
    // Everything after the click sees the desk once the dialog has closed.
    WhenShown("SearchWindow", [&] {
        EXPECT_EQ(ReadText((HWND)SearchWindow().Handle()), "查找窗口");
        EXPECT_EQ(ListColumnCount(SearchControl("查找列表框")), 7);
        EXPECT_EQ(MatchColumn(1), "R001,R002,R003,R004");  // every reader at first
        // Column 0 holds the row number right-aligned, so the first row begins with two spaces and
        // then "1".
        EXPECT_EQ(MatchColumn(0).substr(0, 3), "  1");
        Search(0, "L");
        EXPECT_EQ(MatchColumn(1), "R002,R004");  // LS and ZL
        Search(1, "四");
        EXPECT_EQ(MatchColumn(2), "李四");
        // Row 0 of the name search is R002, which then lands in both the card box and the reader
        // condition box.
        Pick(0);
    });
    Click(Control("查找读者按钮"));
    EXPECT_FALSE(SearchWindow().IsLoaded());
    EXPECT_EQ(TextOf("证卡编号框"), "R002");
    EXPECT_EQ(TextOf("读者查找条件编辑框"), "R002");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");  // a reader and no copy yet
}

TEST_F(SearchDialog, ReaderModeHandsOverTheNameWhenTheDeskSearchesByName)
{
    OpenDesk(kBorrowTag);
    // The desk's own reader condition is set to item 1, and a copy is already entered. So the pick
    // hands over the name rather than the card code, and the focus moves to the commit button.
    ChooseComboItem(Control("读者查找条件组合框"), 1);
    TypeAndPress("书刊查找条件编辑框", "B001");
    WhenShown("SearchWindow", [&] {
        Search(0, "ZS");
        Pick(0);
    });
    Click(Control("查找读者按钮"));
    EXPECT_EQ(TextOf("读者查找条件编辑框"), "张三");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
    EXPECT_EQ(FocusedName(), "确定借还");  // a reader and a copy on show
}

TEST_F(SearchDialog, CopyModeWithAReaderShownEndsOnTheCommitButton)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    WhenShown("SearchWindow", [&] {
        // Copy mode lists every copy whatever its status, the lent B002 and the lost B003
        // included; column 6 holds the barcodes.
        EXPECT_EQ(MatchColumn(6), "B001,B002,B003,B004,B005,B006,B007");
        Search(1, "数据");
        EXPECT_EQ(MatchColumn(5), "在库");
        Pick(0);
    });
    Click(Control("查找图书按钮"));
    EXPECT_EQ(TextOf("书刊查找条件编辑框"), "B001");
    EXPECT_EQ(TextOf("书刊名称框"), "数据结构");
    EXPECT_EQ(FocusedName(), "确定借还");
}

TEST_F(SearchDialog, CopyModeHandsOverTheTitleWhenTheDeskSearchesByTitle)
{
    OpenDesk(kBorrowTag);
    // With the desk searching copies by title, the pick fills the barcode box; "WL" matches the
    // input code JSJWL of B005.
    ChooseComboItem(Control("书刊查找条件组合框"), 1);
    WhenShown("SearchWindow", [&] {
        Search(0, "WL");
        Pick(0);
    });
    Click(Control("查找图书按钮"));
    EXPECT_EQ(TextOf("书刊条码框"), "B005");
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");  // a copy in stock, no reader yet
}

TEST_F(SearchDialog, ALentCopyPickedEndsOnTheBookBoxAfterTheRefusal)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    WhenShown("SearchWindow", [&] {
        Search(0, "SFDL");
        // The answer is queued before the pick because the refusal box comes up during the
        // double-click on the lent copy B002.
        script.AnswerMessageBox(kAnswerOk);
        Pick(0);
    });
    Click(Control("查找图书按钮"));
    EXPECT_EQ(TakeBoxes(), "提示信息：|对不起，此书已经标注借出或丢失，请核实。|64\n");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
}

TEST_F(SearchDialog, LeavingWithoutAReaderPutsTheFocusInTheReaderBox)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("书刊查找条件编辑框", "B001");
    // The focus is put in the copy box first, so its move to the reader box at the end comes from
    // leaving the dialog without a reader.
    CirculationWindow()["书刊查找条件编辑框"].SetFocus();
    WhenShown("SearchWindow", [&] { Click(SearchControl("退出")); });
    Click(Control("查找读者按钮"));
    EXPECT_FALSE(SearchWindow().IsLoaded());
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");
}

TEST_F(SearchDialog, OutsideBorrowModeTheFocusGoesToTheLoanList)
{
    OpenDesk(kReturnTag);
    // Closing the dialog window itself, rather than clicking 退出, also ends on the loan list in
    // return mode.
    WhenShown("SearchWindow", [&] { Close((HWND)SearchWindow().Handle()); });
    Click(Control("查找读者按钮"));
    EXPECT_EQ(FocusedName(), "借书情况列表框");
}

TEST_F(SearchDialog, QueryModeEmptiesTheDeskBeforeSearching)
{
    OpenDesk(kQueryTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    // Checked before the search, so the empty box seen inside the dialog shows that the desk was
    // cleared on opening it.
    ASSERT_EQ(TextOf("证卡编号框"), "R002");
    WhenShown("SearchWindow", [&] {
        EXPECT_EQ(TextOf("证卡编号框"), "");
        Click(SearchControl("退出"));
    });
    Click(Control("查找读者按钮"));

    // In borrow mode the form stays.
    CirculationWindow().Unload();
    // The desk was unloaded just before, so it opens anew in borrow mode for the contrast with
    // query mode.
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    WhenShown("SearchWindow", [&] {
        EXPECT_EQ(TextOf("证卡编号框"), "R002");
        Click(SearchControl("退出"));
    });
    Click(Control("查找读者按钮"));
}
