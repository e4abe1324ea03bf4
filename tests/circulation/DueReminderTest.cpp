// The reminder of overdue loans and the clearing of all returned loans.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "circulation/DueReminderWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"

using namespace guitest;
using platform::kAnswerOk;

namespace {

// Returns the window handle of the named reminder control, so the Win32 helpers (clicks, keys,
// list reads) can act on it.
HWND ReminderControl(const std::string& name)
{
    return (HWND)DueReminderWindow()[name].Handle();
}

// Pumps messages first so the list is filled, then joins columns 0 to 6 of each row with "|" and
// ends each row with a newline, giving one string to compare.
std::string ReminderRows()
{
    Pump(10);
    HWND list = ReminderControl("提醒器超级列表框");
    std::string lines;
    for (int row = 0; row < ListRowCount(list); ++row)
        for (int column = 0; column <= 6; ++column)
            lines += ListCell(list, row, column) + (column < 6 ? "|" : "\n");
    return lines;
}

}  // namespace

class DueReminder : public CirculationFixture {
protected:
    void SetUp() override
    {
        CirculationFixture::SetUp();
        // Two open loans for R001, due 2018/01/10 and 2018/01/15, both before the date the status
        // bar shows, so both count as overdue.
        Exec("insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期) "
             "values ('R001','张三','TS005','计算机网络','B005','2017/12/10','2018/01/10')");
        Exec("insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期) "
             "values ('R001','张三','TS001','数据结构','B001','2017/12/15','2018/01/15')");
        // The two copies are lent, as the loans say.
        Exec("update [书刊库] set [状态]='出借' where [书刊条码] in ('B001','B005')");
        // Sets R001's unreturned count to the two loans just added, so a later return starts from
        // a count that matches the table.
        Exec("update [读者库] set [未还本数]=2 where [证卡编码]='R001'");
    }
};

TEST_F(DueReminder, ListsEveryOverdueLoanWithTheCountSentence)
{
    bool shown = false;
    // The reminder is shown while CheckOverdueLoans runs, so the checks go in this callback;
    // pressing Enter on the focused button closes it, and then the call returns.
    WhenShown("DueReminderWindow", [&] {
        shown = true;
        gui::Form& reminder = DueReminderWindow();
        EXPECT_EQ(ReadText((HWND)reminder.Handle()), "到期书刊提醒");
        EXPECT_EQ(reminder.ClientHeight(), 355);
        // In the database's order; the fixture's loan due today (B007) is not overdue.
        EXPECT_EQ(ReminderRows(), "1|R001|张三|TS005|计算机网络|2018年1月10日|B005\n"
                                  "2|R001|张三|TS001|数据结构|2018年1月15日|B001\n"
                                  "3|R002|李四|TS002|算法导论|2018年1月19日|B002\n");
        auto& status = reminder.Get<gui::StatusBar>("状态条");
        EXPECT_EQ(status.PartText(0), "2018年1月20日");
        EXPECT_EQ(status.PartText(1), "总共有 3 本逾期没还的书刊！      双击可看到相应信息！！");
        EXPECT_EQ(FocusedName(), "知道了按钮");
        PressKey(ReminderControl("知道了按钮"), VK_RETURN);
    });
    CheckOverdueLoans();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(DueReminderWindow().IsLoaded());
    // Once the reminder is closed, it must hold no shared record set.
    EXPECT_EQ(Globals().CurrentRecordSet, 0);
}

TEST_F(DueReminder, NoOverdueLoanOpensNoReminder)
{
    // With every loan marked returned, there is nothing to remind of and no form opens.
    Exec("update [借还表] set [还否]='已还'");
    CheckOverdueLoans();
    EXPECT_FALSE(DueReminderWindow().IsLoaded());
}

TEST_F(DueReminder, RefreshReopensWhileLoansAreOverdueAndClosesWhenNoneIs)
{
    int shows = 0;
    WhenShown("DueReminderWindow", [&] {
        ++shows;
        // R001's loans are returned, so the refresh must open the reminder again with only R002's
        // loan.
        Exec("update [借还表] set [还否]='已还' where [证卡编码]='R001'");
        // Registered before the click, so it catches the reopening; marking every loan returned
        // and refreshing again then closes it, and shows stays 2.
        WhenShown("DueReminderWindow", [&] {
            ++shows;
            EXPECT_EQ(ReminderRows(), "1|R002|李四|TS002|算法导论|2018年1月19日|B002\n");
            Exec("update [借还表] set [还否]='已还'");
            Click(ReminderControl("刷新显示按钮"));
        });
        Click(ReminderControl("刷新显示按钮"));
    });
    CheckOverdueLoans();
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(DueReminderWindow().IsLoaded());
}

// A click on a row opens the desk in return mode on that loan; after the return the
// reminder still shows the loan until it is refreshed.
TEST_F(DueReminder, ARowClickOpensTheDeskToReturnThatLoan)
{
    bool deskShown = false;
    WhenShown("DueReminderWindow", [&] {
        // A click below the last row does nothing.
        HWND list = ReminderControl("提醒器超级列表框");
        Pump(10);
        // The point (100,200) lies below the three rows, so the click hits no row and the desk
        // must stay closed.
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(100, 200));
        EXPECT_FALSE(CirculationWindow().IsLoaded());

        WhenShown("CirculationWindow", [&] {
            deskShown = true;
            gui::Form& desk = CirculationWindow();
            EXPECT_EQ(desk.Tag(), kReturnTag);
            EXPECT_EQ(ReadText((HWND)desk.Handle()), "还书登记");
            EXPECT_EQ(TextOf("书刊条码框"), "B001");
            EXPECT_EQ(TextOf("证卡编号框"), "R001");
            EXPECT_EQ(TextOf("姓名编辑框"), "张三");
            auto& loans = desk.Get<gui::ListView>("借书情况列表框");
            ASSERT_GE(loans.CurrentRow(), 0);
            EXPECT_EQ(loans.Cell(loans.CurrentRow(), 3), "B001");
            EXPECT_EQ(FocusedName(), "确定借还");
            script.AnswerMessageBox(kAnswerOk);
            PressKey(Control("确定借还"), VK_RETURN);
            EXPECT_EQ(TakeBoxes(), "提示信息|还书成功|48\n");
            Close((HWND)desk.Handle());
        });
        // Row 1 is the second row, TS001 / B001, so the desk must open on B001 for R001.
        ClickListRow(list, 1);
        EXPECT_TRUE(deskShown);
        EXPECT_FALSE(CirculationWindow().IsLoaded());
        // Returning B001 does not refresh the reminder, so all three rows are still listed.
        EXPECT_EQ(ListRowCount(list), 3);
        Click(ReminderControl("知道了按钮"));
    });
    CheckOverdueLoans();
    EXPECT_TRUE(deskShown);
    EXPECT_EQ(FirstText("select [还否] from [借还表] where [书刊条码]='B001'"), "已还");
}

TEST_F(DueReminder, ClearingAllReturnedLoansNeedsTheSuperAdministratorsPassword)
{
    // A wrong answer in the input box leads to one message box, and nothing is deleted: the one
    // returned loan stays, as it does after the cancel below.
    script.AnswerInputBox("wrong").AnswerMessageBox(kAnswerOk);
    ClearAllReturnedLoans();
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "1");
    script.CancelInputBox();
    ClearAllReturnedLoans();
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "1");
    script.AnswerInputBox("Quillane2026");
    ClearAllReturnedLoans();
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "0");
    // Only the returned loan goes; the four loans left are the open ones.
    EXPECT_EQ(FirstText("select count(*) from [借还表]"), "4");
}

// A delete that the database refuses (here a trigger) is said to have failed, for all returned
// loans and for the returned loans of the reader on the desk alike, and every loan stays.
TEST_F(DueReminder, AClearingThatTheDatabaseRefusesSaysSo)
{
    // The trigger aborts every delete on the loan table, so both ways of clearing fail.
    Exec("create trigger keep_loans before delete on [借还表] "
         "begin select raise(abort, 'kept'); end");
    const std::string failed = "出错信息|清除记录失败！可能是数据库正在被其它程序占用！|48\n";
    const std::string loans = LoanTablesSnapshot();
    script.AnswerInputBox("Quillane2026").AnswerMessageBox(kAnswerOk);
    ClearAllReturnedLoans();
    const std::string boxes = TakeBoxes();
    // Only the box after the first one is compared; it must be the failure message.
    EXPECT_EQ(boxes.substr(boxes.find('\n') + 1), failed);

    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    // The first answer confirms the deletion prompt for R002 (style 1), the second the failure
    // box.
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk);
    Click(Control("清除记录按钮"));
    EXPECT_EQ(TakeBoxes(),
              "提示信息：|读者 ［R002 李四 ］的已还记录删除后将不可恢复，是否真的要删除|1\n" +
                  failed);
    EXPECT_EQ(LoanTablesSnapshot(), loans);
}
