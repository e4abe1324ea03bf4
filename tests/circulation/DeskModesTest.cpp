// The circulation desk's modes: the form reset rules of the switches, the reader's loan list
// and what a click on it does. (The hot keys and query mode: DeskHotKeysTest.cpp.)
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/ProgramPictures.h"

using namespace guitest;
using platform::kAnswerCancel;
using platform::kAnswerOk;

using DeskModes = CirculationFixture;

namespace {

const std::string& CommitFace()
{
    return CirculationWindow().Get<gui::PictureControl>("确定借还").Picture();
}

}  // namespace

TEST_F(DeskModes, BorrowModeKeepsTheReaderWhenTheBookBoxIsEntered)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    MoveFocus(Control("备注框"));
    MoveFocus(Control("书刊查找条件编辑框"));
    EXPECT_EQ(TextOf("书刊查找条件编辑框"), "");
    EXPECT_EQ(TextOf("书刊名称框"), "数据结构");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
}

TEST_F(DeskModes, ASwitchKeepsTheFormWhenTheBookBoxAlreadyHadTheFocus)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    ASSERT_EQ(FocusedName(), "书刊查找条件编辑框");
    TypeText(Control("书刊查找条件编辑框"), "B0");
    SwitchToReturnMode();
    EXPECT_EQ(TextOf("书刊查找条件编辑框"), "B0");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
    MoveFocus(Control("备注框"));
    SwitchToRenewMode();
    EXPECT_EQ(TextOf("书刊查找条件编辑框"), "");
    EXPECT_EQ(TextOf("证卡编号框"), "");
}

TEST_F(DeskModes, TheReadersLoansComeUnreturnedFirstByDueDateWithTheOverdueMark)
{
    Exec("update [读者类别] set [可续借次数]=3 where [组名]='高级读者'");
    Exec("update [借还表] set [续借次数]=2 where [书刊条码]='B007'");
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
    // B002 was due yesterday: overdue; B007 is due today: not overdue.
    EXPECT_EQ(LoanRows(),
              "TS002|算法导论|B002|2017年12月1日|2018年1月19日|1/3|逾期|封面有折痕\n"
              "TS007|线性代数|B007|2017年11月21日|2018年1月20日|2/3|未还|\n"
              "TS006|离散数学|B006|2017年10月1日|2017年11月30日|0/3|已还|\n");
}

TEST_F(DeskModes, AClickOnAnUnreturnedLoanTurnsTheDeskToReturnThatCopy)
{
    gui::Form& desk = OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    ClickLoanRow(0);
    EXPECT_EQ(desk.Tag(), kReturnTag);
    EXPECT_EQ(ReadText((HWND)desk.Handle()), "还书登记");
    EXPECT_EQ(TextOf("确定借还"), "确定 归还");
    EXPECT_EQ(CommitFace(), platform::ProgramPicture("BorrowFace"));  // pictures unchanged
    EXPECT_EQ(TextOf("书刊条码框"), "B002");
    EXPECT_EQ(TextOf("是否在库框"), "管理员");
    EXPECT_EQ(TextOf("证卡编号框"), "R002");
    EXPECT_EQ(FocusedName(), "确定借还");
}

TEST_F(DeskModes, AClickBelowTheRowsInBorrowModeOnlySwitchesToReturnMode)
{
    gui::Form& desk = OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    HWND list = Control("借书情况列表框");
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 150));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(100, 150));
    EXPECT_EQ(desk.Tag(), kReturnTag);
    EXPECT_EQ(TextOf("确定借还"), "确定 归还");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
    EXPECT_EQ(TextOf("读者查找条件编辑框"), "R001");
}

TEST_F(DeskModes, AReturnedLoanClickedSaysItWasReturned)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    script.AnswerMessageBox(kAnswerOk);
    ClickLoanRow(2);
    EXPECT_EQ(TakeBoxes(), "提示信息：|此书之前已还|48\n");
    EXPECT_EQ(TextOf("书刊名称框"), "离散数学");
    EXPECT_EQ(TextOf("书刊条码框"), "B006");
    EXPECT_EQ(TextOf("是否在库框"), "老王");
    EXPECT_EQ(CirculationWindow().Get<gui::ListView>("借书情况列表框").CurrentRow(), -1);
}

TEST_F(DeskModes, ClearingTheReadersReturnedLoansAsksFirstNamingTheReader)
{
    Exec("insert into [借还表] (证卡编码,姓名,书刊条码,借书日期,应还日期,还否) values "
         "('R001','张三','B005','2017/09/01','2017/10/01','已还')");
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    script.AnswerMessageBox(kAnswerCancel).AnswerMessageBox(kAnswerOk);
    Click(Control("清除记录按钮"));
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [还否]='已还'"), "2");
    Click(Control("清除记录按钮"));
    const std::string question =
        "提示信息：|读者 ［R002 李四 ］的已还记录删除后将不可恢复，是否真的要删除|1\n";
    EXPECT_EQ(TakeBoxes(), question + question);
    EXPECT_EQ(FirstText("select [证卡编码] from [借还表] where [还否]='已还'"), "R001");
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [证卡编码]='R002'"), "2");
    Pump(10);
    EXPECT_EQ(ListRowCount(Control("借书情况列表框")), 2);
}

// The clearing works for the reader that the look-up found and the panel still shows, never
// for a card typed into the panel: it refuses, and deletes nothing, when the card box holds
// another card or nothing was looked up (a refreshed form has forgotten its reader).
TEST_F(DeskModes, ClearingWorksOnlyForTheReaderThatTheLookUpFound)
{
    Exec("insert into [借还表] (证卡编码,姓名,书刊条码,借书日期,应还日期,还否) values "
         "('R001','张三','B005','2017/09/01','2017/10/01','已还')");
    const std::string otherCard =
        "提示信息：|证卡编号与查找到的读者不符，请重新查找读者后再办理！|48\n";
    const std::string noReader = "提示信息：|请先查找读者，再清除该读者的已还记录！|48\n";
    struct Case {
        const char* what;
        const char* lookedUp;   // the card looked up first ("" for none)
        bool refreshed;         // then the form emptied by 刷新窗口
        const char* typedCard;  // then this card typed into 证卡编号框 (nullptr for none)
        const std::string& refusal;
    };
    const Case cases[] = {
        {"another reader's card typed over", "R002", false, "R001", otherCard},
        {"a card typed, nothing looked up", "", false, "R001", otherCard},
        {"the card typed back after a refresh", "R001", true, "R001", otherCard},
        {"nothing looked up", "", false, nullptr, noReader},
        {"the form refreshed", "R002", true, nullptr, noReader},
    };
    for (const Case& c : cases) {
        CirculationWindow().Unload();
        OpenDesk(kBorrowTag);
        if (*c.lookedUp)
            TypeAndPress("读者查找条件编辑框", c.lookedUp);
        if (c.refreshed)
            Click(Control("刷新按钮"));
        if (c.typedCard) {
            CirculationWindow()["证卡编号框"].SetText("");
            TypeText(Control("证卡编号框"), c.typedCard);
        }
        const std::string before = LoanTablesSnapshot();
        script.AnswerMessageBox(kAnswerOk);
        Click(Control("清除记录按钮"));
        EXPECT_EQ(TakeBoxes(), c.refusal) << c.what;
        EXPECT_EQ(LoanTablesSnapshot(), before) << c.what;
    }
}

TEST_F(DeskModes, TheRefreshButtonEmptiesTheFormAndKeepsTheLoanDays)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R002");
    TypeAndPress("书刊查找条件编辑框", "B001");
    Click(Control("刷新按钮"));
    EXPECT_EQ(TextOf("证卡编号框"), "");
    EXPECT_EQ(TextOf("书刊名称框"), "");
    EXPECT_EQ(ComboCurrent(Control("性别组合框")), -1);
    EXPECT_EQ(LoanRows(), "");
    EXPECT_EQ(Globals().LoanDays, 60);
}

// The rights after login are written while the desk is closed; a query-mode opening between
// two logins must not leave the commit button disabled for the next borrow.
TEST_F(DeskModes, QueryModeLeavesTheOperatorsRightsAsTheyWere)
{
    CirculationWindow()["确定借还"].SetEnabled(true);
    CirculationWindow()["清除记录按钮"].SetEnabled(false);
    OpenDesk(kQueryTag);
    EXPECT_FALSE(IsEnabled(Control("确定借还")));
    CirculationWindow().Unload();
    OpenDesk(kBorrowTag);
    EXPECT_TRUE(IsEnabled(Control("确定借还")));
    EXPECT_TRUE(IsEnabled(Control("借书按钮")));
    EXPECT_TRUE(IsEnabled(Control("刷新按钮")));
    EXPECT_FALSE(IsEnabled(Control("清除记录按钮")));
}
