// The loan-details pop-up: a left click on a returned loan shows its borrowing and its return
// next to the pointer; the rules that hide it; a double click on it opens the desk.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <string>
#include <vector>

#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"
#include "workspace-actions/ListActionsFixture.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using Texts = std::vector<std::string>;

class LoanDetailsTest : public ListActionsFixture {
protected:
    void SetUp() override
    {
        ListActionsFixture::SetUp();
        ShowLoanListPage();
    }
    static gui::Control& Group() { return MainWindow()["详细信息列表框"]; }
    static gui::ListView& Details()
    {
        return MainWindow().Get<gui::ListView>("详细信息超级列表框");
    }
    // Left click on the loan of that barcode and borrow date (as the list shows it), with the
    // mouse pointer at the screen point.
    void ClickLoan(const std::string& barcode, const std::string& borrowed, POINT pointer = {})
    {
        gui::ListView& list = SharedList();
        Pump();  // the native list takes the rows of a new fill from a posted message
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Cell(row, 5) == barcode && list.Cell(row, 6) == borrowed) {
                if (pointer.x || pointer.y) SetCursorPos(pointer.x, pointer.y);
                ClickListRow(MainControl("超级列表框"), row);
                return;
            }
        }
        ADD_FAILURE() << "no loan of " << barcode << " borrowed " << borrowed;
    }
    static std::string DetailsRows()
    {
        std::string lines;
        for (int row = 0; row < Details().RowCount(); ++row) {
            for (int column = 0; column < 9; ++column)
                lines += (column ? "|" : "") + Details().Cell(row, column);
            lines += "\n";
        }
        return lines;
    }
};

TEST_F(LoanDetailsTest, AReturnedLoanShowsItsBorrowingAndReturnNextToThePointer)
{
    const POINT pointer = {500, 300};
    ClickLoan("B001", "2017年12月5日", pointer);
    ASSERT_TRUE(Group().Visible());
    EXPECT_TRUE(IsShown(MainControl("详细信息超级列表框")));
    // The other loan of the same reader and copy, borrowed on another day, is not the one.
    EXPECT_EQ(DetailsRows(),
              "|张三|TS001|数据结构|借书|2017年12月5日|2017年12月20日|管理员|借时完好\n"
              "|张三|TS001|数据结构|还书|2017年12月5日|2017年12月20日|超级管理员|还时有笔记\n");
    EXPECT_EQ(Details().Icon(0), 1);
    EXPECT_EQ(Details().Icon(1), 0);
    const std::string id =
        FirstText("select id from [借还表] where [借书日期]=#2017/12/05# and [书刊条码]='B001'");
    EXPECT_EQ(std::to_string(Details().ItemData(0)), id);
    EXPECT_EQ(std::to_string(Details().ItemData(1)), id);
    Texts titles;
    for (int c = 0; c < Details().ColumnCount(); ++c) titles.push_back(Details().Column(c).title);
    EXPECT_EQ(titles, (Texts{"", "姓名", "书刊编码", "书刊名称", "操作", "借书日期", "还书日期",
                             "操作员", "备注"}));

    const gui::Place window = MainWindow().GetPlace();
    const gui::Place place = Group().GetPlace();
    EXPECT_EQ(place.left, pointer.x - window.left - 140);
    EXPECT_EQ(place.top, pointer.y - window.top - 35);
    EXPECT_EQ(place.width, 659);
    EXPECT_EQ(place.height, 97);
    EXPECT_EQ(Details().Height(), 89);
    EXPECT_EQ(Details().Width(), 655);

    ClickLoan("B001", "2017年11月1日");
    EXPECT_EQ(Details().Cell(0, 8), "第一次");
    EXPECT_EQ(Details().Cell(1, 7), "老王");
}

TEST_F(LoanDetailsTest, AnUnreturnedLoanOrALoanNoLongerStoredHidesThePopUp)
{
    ClickLoan("B006", "2017年10月1日");
    ASSERT_TRUE(Group().Visible());
    ClickLoan("B002", "2017年12月1日");
    EXPECT_FALSE(Group().Visible());

    ClickLoan("B006", "2017年10月1日");
    ASSERT_TRUE(Group().Visible());
    Exec("delete from [借还表] where [书刊条码]='B006'");
    ClickLoan("B006", "2017年10月1日");
    EXPECT_FALSE(Group().Visible());
    EXPECT_EQ(Details().RowCount(), 0);
}

TEST_F(LoanDetailsTest, OnlyTheLoanListShowsThePopUp)
{
    ShowReaderListPage();
    SharedList().SetTag("借还列表 ");
    ClickListRow(MainControl("超级列表框"), 1);
    EXPECT_FALSE(Group().Visible());
    EXPECT_EQ(Details().ColumnCount(), 0) << "nothing at all happens outside the loan list";
}

TEST_F(LoanDetailsTest, TheCloseButtonAndAFilterHideIt)
{
    ClickLoan("B006", "2017年10月1日");
    ASSERT_TRUE(Group().Visible());
    ASSERT_TRUE(Click(MainControl("关闭详情按钮")));
    EXPECT_FALSE(Group().Visible());

    ClickLoan("B006", "2017年10月1日");
    ASSERT_TRUE(Group().Visible());
    FilterMainList(2);
    EXPECT_FALSE(Group().Visible());
}

// The focus leaving the list hides the pop-up unless a row of the pop-up is selected.
TEST_F(LoanDetailsTest, LosingTheFocusHidesItUnlessADetailsRowIsSelected)
{
    ClickLoan("B006", "2017年10月1日");
    ASSERT_TRUE(Group().Visible());
    Details().SetCurrentRow(0);
    MoveFocus(MainControl("超级列表框"));
    MoveFocus(MainControl("查找内容框"));
    EXPECT_TRUE(Group().Visible());

    ClickLoan("B006", "2017年10月1日");
    ASSERT_EQ(Details().CurrentRow(), -1) << "the pop-up is filled afresh";
    MoveFocus(MainControl("超级列表框"));
    MoveFocus(MainControl("查找内容框"));
    EXPECT_FALSE(Group().Visible());
}

// As the operator does it, with the mouse: the pop-up stays for the double click on its row,
// which opens the desk (not modal) in return mode on the loan's reader.
TEST_F(LoanDetailsTest, ADoubleClickOnTheDetailsOpensTheDeskOnTheReader)
{
    // The pop-up follows the pointer, which an earlier test on this desktop may have left
    // anywhere (near the screen's edge the pop-up lies outside the window, out of reach).
    ClickLoan("B001", "2017年12月5日", {500, 300});
    ASSERT_TRUE(Group().Visible());
    HWND details = MainControl("详细信息超级列表框");
    Pump();  // the native list takes its rows from a posted message
    RECT cell = {LVIR_LABEL, 0, 0, 0};
    SendMessageW(details, LVM_GETITEMRECT, 1, (LPARAM)&cell);
    POINT at = {cell.left + 30, (cell.top + cell.bottom) / 2};
    ClientToScreen(details, &at);
    SetCursorPos(at.x, at.y);
    INPUT clicks[4] = {};
    const DWORD flags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                           MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = flags[i];
    }
    ASSERT_EQ(SendInput(4, clicks, sizeof(INPUT)), 4u);
    for (int wait = 0; wait < 100 && !CirculationWindow().IsLoaded(); ++wait) Pump(20);

    ASSERT_TRUE(CirculationWindow().IsLoaded());
    EXPECT_FALSE(Group().Visible());
    gui::Form& desk = CirculationWindow();
    EXPECT_EQ(desk.Tag(), "还书登记");
    EXPECT_EQ(desk["证卡编号框"].Text(), "R001");
    EXPECT_EQ(desk["姓名编辑框"].Text(), "张三");
    EXPECT_TRUE(IsWindowEnabled((HWND)MainWindow().Handle())) << "non-modal";
}

TEST_F(LoanDetailsTest, ADoubleClickOffTheDetailsRowsOnlyHidesThePopUp)
{
    ClickLoan("B006", "2017年10月1日");
    ASSERT_TRUE(Group().Visible());
    Details().SetCurrentRow(-1);
    MainWindow().Get<gui::ListView>("详细信息超级列表框").onDoubleClicked();
    EXPECT_FALSE(Group().Visible());
    EXPECT_FALSE(CirculationWindow().IsLoaded());
}
