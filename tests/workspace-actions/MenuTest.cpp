// The shared list's pop-up menus: their entries and enabled states in each mode, with and
// without a selected row, for the guest too, and what each entry runs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/BookEditorWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "readers/ReaderEditorWindow.h"
#include "support/GuiDriver.h"
#include "workspace-actions/ListActionsFixture.h"
#include "workspace/MainListMenus.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"
#include "workspace/MainWindowSetUp.h"

using namespace guitest;
using Entries = std::vector<std::pair<std::string, bool>>;

// The helpers work through `script`, which records every box shown and takes its answers before
// the action that shows them.
class MenuTest : public ListActionsFixture {
protected:
    // The menu that a right click on the row (or, for -1, on no row) pops up, dismissed.
    Entries MenuOn(int row)
    {
        // Queued before the menu exists, so the menu that pops up is dismissed at once and only
        // its entries are read.
        script.DismissMenu();
        Pump();  // the native list takes the rows of a new fill from a posted message
        if (row >= 0) {
            RightClickListRow(MainControl("超级列表框"), row);
        } else {
            // Clearing the selection before showing the menu is what makes the row entries come
            // out disabled.
            SharedList().SetCurrentRow(-1);
            ShowListContextMenu();
        }
        const auto shown = script.Shown();
        // A right click that shows nothing, or shows some other box last, fails here and gives an
        // empty list. The test then compares that empty list against the expected one.
        if (shown.empty() || shown.back().type != platform::BoxType::PopupMenu) {
            ADD_FAILURE() << "no pop-up menu";
            return {};
        }
        EXPECT_EQ(shown.back().owner, MainWindow().Handle());
        // Clearing the record lets the next MenuOn or Choose find only its own boxes.
        script.ClearRecord();
        return shown.back().menuEntries;
    }
    // Chooses the entry of the menu of the row (selected first when not -1); the answers for the
    // boxes that the entry shows follow the menu's.
    void Choose(int row, const std::string& entry, const std::function<void()>& answers = {})
    {
        // The entry and the answers are queued before the click, because the entry has run by the
        // time the click returns. The answers must follow the order in which the boxes appear.
        script.ChooseMenuEntry(entry);
        if (answers) answers();
        Pump();
        if (row >= 0)
            RightClickListRow(MainControl("超级列表框"), row);
        else
            ShowListContextMenu();
    }
};

// Entries in menu order with their enabled flags. Only the last one, the edit entry, depends on a
// selected row.
Entries BookMenu(bool edit)
{
    return {{"书刊列表导出", true},
            {"书刊管理测试", true},
            {"书刊管理", true},
            {"新书入库", true},
            {"书刊信息修改", edit}};
}

Entries ReaderMenu(bool edit)
{
    return {{"读者列表导出", true},
            {"读者管理测试", true},
            {"读者管理", true},
            {"读者信息注册", true},
            {"读者信息修改", edit}};
}

// Here the test entry is the one that needs a row.
Entries LoanMenu(bool test)
{
    return {{"借还列表导出", true}, {"借还列表测试", test}, {"清除全部记录", true}};
}

// The same for every operator: the guest's editors and desk refuse the writes themselves.
TEST_F(MenuTest, EachModeOffersItsMenuWithTheRowEntriesEnabledOnlyOnARow)
{
    // Both operators must get the very same menus, so rights are applied before each pass.
    for (const char* user : {"超级管理员", "游客"}) {
        Globals().CurrentUserName = user;
        ApplyOperatorRights(RightsOfUser(user));
        ShowBookListPage();
        EXPECT_EQ(MenuOn(1), BookMenu(true)) << user;
        EXPECT_EQ(MenuOn(-1), BookMenu(false)) << user;
        ShowReaderListPage();
        EXPECT_EQ(MenuOn(0), ReaderMenu(true)) << user;
        EXPECT_EQ(MenuOn(-1), ReaderMenu(false)) << user;
        ShowLoanListPage();
        EXPECT_EQ(MenuOn(2), LoanMenu(true)) << user;
        EXPECT_EQ(MenuOn(-1), LoanMenu(false)) << user;
    }
}

TEST_F(MenuTest, TheBookEditEntryNeedsTenColumns)
{
    // Hiding every book column from position 10 on leaves 9 columns. The edit entry is then
    // disabled even though a row is selected, and showing position 10 again enables it.
    Exec("update [窗口设置] set [显示否]=false where [类型]=1 and [位置]>=10");
    ShowBookListPage();
    ASSERT_EQ(SharedList().ColumnCount(), 9);
    EXPECT_EQ(MenuOn(1), BookMenu(false));
    Exec("update [窗口设置] set [显示否]=true where [类型]=1 and [位置]=10");
    ShowBookListPage();
    EXPECT_EQ(MenuOn(1), BookMenu(true));
}

TEST_F(MenuTest, AListOfNoModeShowsNoMenu)
{
    ShowBookListPage();
    // A tag that names no mode shows no menu and no box at all.
    SharedList().SetTag("其它列表");
    ShowListContextMenu();
    EXPECT_TRUE(script.Shown().empty());
}

// Only the book menu hides the loan-details pop-up.
TEST_F(MenuTest, OnlyTheBookMenuHidesTheLoanDetails)
{
    auto& details = MainWindow()["详细信息列表框"];
    ShowReaderListPage();
    // Made visible by hand, so that each menu's effect on it can be seen.
    details.SetVisible(true);
    MenuOn(0);
    EXPECT_TRUE(details.Visible());
    ShowLoanListPage();
    MenuOn(0);
    EXPECT_TRUE(details.Visible());
    ShowBookListPage();
    MenuOn(0);
    EXPECT_FALSE(details.Visible());
}

TEST_F(MenuTest, TheTestEntriesShowTheirNoticeForFiftySeconds)
{
    const struct {
        void (*showPage)();
        const char* entry;
        const char* firstLine;
    } cases[] = {
        {ShowBookListPage, "书刊管理测试", "_____________图书管理测试_____________"},
        {ShowReaderListPage, "读者管理测试", "___________读者员管理测试___________"},
        {ShowLoanListPage, "借还列表测试", "_____________借还列表测试_____________"},
    };
    for (const auto& c : cases) {
        c.showPage();
        // shown[0] is the menu and shown[1] is the notice that AnswerTimedBox closes.
        Choose(0, c.entry, [this] { script.AnswerTimedBox(); });
        const auto shown = script.Shown();
        ASSERT_EQ(shown.size(), 2u) << c.entry;
        const auto& notice = shown[1];
        EXPECT_EQ(notice.type, platform::BoxType::TimedMessage);
        EXPECT_EQ(notice.text,
                  std::string(c.firstLine) +
                      "\r\n此功能目前仅供测试使用，请谨慎使用\r\n（不保证后期继续保留此功能）");
        EXPECT_EQ(notice.title, "信息");
        EXPECT_EQ(notice.style, 64);
        EXPECT_EQ(notice.timeoutMs, 50000);
        EXPECT_EQ(notice.owner, MainWindow().Handle());
        script.ClearRecord();
    }
}

TEST_F(MenuTest, TheEditorEntriesOpenTheEditors)
{
    ShowBookListPage();
    bool added = false;
    // The callback runs while the editor is shown and cancels it. The add entry works with no row
    // selected.
    WhenShown("BookEditorWindow", [&] {
        added = true;
        EXPECT_EQ(BookEditorWindow().Tag(), "添加");
        Click(Control(BookEditorWindow(), "取消按钮"));
    });
    Choose(-1, "新书入库");
    EXPECT_TRUE(added);

    // Column 4 holds the barcode.
    const int row = SelectRowWith(4, "B005");
    Choose(row, "书刊信息修改");
    ASSERT_TRUE(BookEditorWindow().IsLoaded());
    EXPECT_EQ(BookEditorWindow().Tag(), "修改");
    EXPECT_EQ(BookEditorWindow()["书刊条码框"].Text(), "B005");
    EXPECT_EQ(BookEditorWindow()["书刊名称框"].Text(), "计算机网络");

    ShowReaderListPage();
    Choose(-1, "读者信息注册");
    ASSERT_TRUE(ReaderEditorWindow().IsLoaded());
    EXPECT_EQ(ReaderEditorWindow().Tag(), "注册");
    Choose(SelectRowWith(1, "R003"), "读者信息修改");
    EXPECT_EQ(ReaderEditorWindow().Tag(), "修改");
    EXPECT_EQ(ReaderEditorWindow()["证卡编码编辑框"].Text(), "R003");
    EXPECT_EQ(ReaderEditorWindow()["姓名编辑框"].Text(), "王五");
}

// The guest reaches the editor of a copy, whose buttons stay disabled.
TEST_F(MenuTest, TheGuestsEditEntryOpensTheEditorWithoutItsWrites)
{
    Globals().CurrentUserName = "游客";
    ApplyOperatorRights(RightsOfUser("游客"));
    ShowBookListPage();
    Choose(SelectRowWith(4, "B001"), "书刊信息修改");
    ASSERT_TRUE(BookEditorWindow().IsLoaded());
    EXPECT_FALSE(IsEnabled(Control(BookEditorWindow(), "添加按钮")));
    EXPECT_FALSE(IsEnabled(Control(BookEditorWindow(), "删除按钮")));
}

TEST_F(MenuTest, ClearingAllRecordsAsksForTheSuperAdministratorsPasswordAndShowsTheRest)
{
    ShowLoanListPage();
    // With a wrong password the input box is followed by a message box. All three returned loans
    // (B006 and the fixture's two B001 loans) stay.
    Choose(0, "清除全部记录",
           [&] { script.AnswerInputBox("wrong").AnswerMessageBox(platform::kAnswerOk); });
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "3");
    // Once the right password is given, every returned loan is deleted. The list is refilled with
    // only the two unreturned ones.
    Choose(0, "清除全部记录", [&] { script.AnswerInputBox("Quillane2026"); });
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "0");
    EXPECT_EQ(Rows({5, 7}), "B002|未还\nB007|未还\n");
}

TEST_F(MenuTest, TheExportEntriesStartTheirExport)
{
    const struct {
        void (*showPage)();
        const char* entry;
        const char* proposed;  // the start of the proposed name
    } cases[] = {
        {ShowBookListPage, "书刊列表导出", "导出图书信息"},
        {ShowReaderListPage, "读者列表导出", "导出读者信息"},
        {ShowLoanListPage, "借还列表导出", "导出借还信息"},
    };
    for (const auto& c : cases) {
        c.showPage();
        // Three boxes are shown: the menu, the file dialog that is cancelled, and the failure
        // message that is acknowledged.
        Choose(0, c.entry,
               [&] { script.CancelFileDialog().AnswerMessageBox(platform::kAnswerOk); });
        const auto shown = script.Shown();
        ASSERT_EQ(shown.size(), 3u) << c.entry;
        EXPECT_EQ(shown[1].type, platform::BoxType::FileDialog);
        // rfind at position 0 returns 0 only when the proposed name starts with the expected text.
        EXPECT_EQ(shown[1].text.rfind(c.proposed, 0), 0u) << shown[1].text;
        EXPECT_EQ(shown[2].text, "由于用户取消,本次导出失败！");
        script.ClearRecord();
    }
}
