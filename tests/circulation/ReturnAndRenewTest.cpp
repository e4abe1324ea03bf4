// Returning and renewing at the circulation desk, and the all-or-nothing commit.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "platform/gui/services/MessageBox.h"

#include <functional>

using namespace guitest;
using platform::kAnswerOk;

using ReturnAndRenew = CirculationFixture;

namespace {

const char* const kBookBoxes[] = {"书刊查找条件编辑框", "书刊名称框", "书刊条码框", "书刊编码框",
                                  "书刊作者框", "书刊类型框", "书架位置框", "备注框",
                                  "是否在库框"};
const char* const kReaderBoxes[] = {"读者查找条件编辑框", "姓名编辑框", "证卡编号框",
                                    "班级编辑框", "读者类别编辑框"};

}  // namespace

TEST_F(ReturnAndRenew, ACopyLentToAReaderBringsUpTheReaderAndIsReturned)
{
    OpenDesk(kBorrowTag);
    Click(Control("还书按钮"));
    EXPECT_EQ(CirculationWindow().Tag(), kReturnTag);
    TypeAndPress("书刊查找条件编辑框", "B002");
    EXPECT_EQ(TextOf("证卡编号框"), "R002");
    EXPECT_EQ(TextOf("姓名编辑框"), "李四");
    EXPECT_EQ(TextOf("是否在库框"), "管理员");  // the lending operator
    EXPECT_EQ(Globals().RenewalLimit, 2);
    EXPECT_EQ(FocusedName(), "确定借还");
    CirculationWindow()["备注框"].SetText("已修补");

    script.AnswerMessageBox(kAnswerOk);
    PressKey(Control("确定借还"), VK_RETURN);
    EXPECT_EQ(TakeBoxes(), "提示信息|还书成功|48\n");
    EXPECT_EQ(FirstText("select [还否] from [借还表] where [书刊条码]='B002'"), "已还");
    EXPECT_EQ(FirstText("select [还书日期] from [借还表] where [书刊条码]='B002'"), "2018年1月20日");
    EXPECT_EQ(FirstText("select [还书操作员] from [借还表] where [书刊条码]='B002'"), "超级管理员");
    EXPECT_EQ(FirstText("select [借书备注] from [借还表] where [书刊条码]='B002'"), "封面有折痕");
    EXPECT_EQ(FirstText("select [备注] from [借还表] where [书刊条码]='B002'"), "已修补");
    EXPECT_EQ(CopyState("B002"), "在库/1");
    EXPECT_EQ(FirstText("select [备注] from [书刊库] where [书刊条码]='B002'"), "已修补");
    EXPECT_EQ(ReaderCounts("R002"), "3/1");
    // The whole form is empty after a return.
    for (const char* box : kBookBoxes)
        EXPECT_EQ(TextOf(box), "") << box;
    for (const char* box : kReaderBoxes)
        EXPECT_EQ(TextOf(box), "") << box;
    EXPECT_EQ(LoanRows(), "");
}

TEST_F(ReturnAndRenew, ACopyLentToAnotherReaderIsNotReturned)
{
    OpenDesk(kReturnTag);
    TypeAndPress("书刊查找条件编辑框", "B002");
    CirculationWindow()["证卡编号框"].SetText("R001");
    const std::string before = LoanTablesSnapshot();
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息：|此书之前已还|48\n");
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

TEST_F(ReturnAndRenew, ACopyNeverLentIsReportedByTheLookUpAndTheCommit)
{
    OpenDesk(kReturnTag);
    const std::string before = LoanTablesSnapshot();
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk);
    TypeAndPress("书刊查找条件编辑框", "B001");
    EXPECT_EQ(TextOf("书刊名称框"), "数据结构");
    EXPECT_EQ(TextOf("是否在库框"), "");  // no loan, so no lending operator
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
    Click(Control("确定借还"));
    EXPECT_EQ(TakeBoxes(), "提示信息：|此书之前已还|48\n提示信息：|此书之前已还|48\n");
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

TEST_F(ReturnAndRenew, AReturnedCopyShowsTheOperatorOfItsFirstLoan)
{
    OpenDesk(kReturnTag);
    script.AnswerMessageBox(kAnswerOk);
    TypeAndPress("书刊查找条件编辑框", "B006");
    EXPECT_EQ(TakeBoxes(), "提示信息：|此书之前已还|48\n");
    EXPECT_EQ(TextOf("是否在库框"), "老王");
}

// A return takes one off the reader's count of copies out, yet never leaves it below the
// reader's loans still open, nor below 0: a count set too low by hand does not go negative.
TEST_F(ReturnAndRenew, AReturnNeverTakesTheCountBelowTheOpenLoansLeft)
{
    struct Case {
        int countBefore;  // R002's 未还本数 before B007 is returned
        bool b002Open;    // R002's other loan still open
        const char* countAfter;
    };
    const Case cases[] = {
        {0, false, "0"}, {1, false, "0"}, {0, true, "1"}, {2, true, "1"}, {5, true, "4"},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.countBefore) + (c.b002Open ? " B002" : "");
        Exec("update [借还表] set [还否]='未还' where [书刊条码]='B007'");
        Exec("update [书刊库] set [状态]='出借' where [书刊条码]='B007'");
        Exec(std::string("update [借还表] set [还否]='") + (c.b002Open ? "未还" : "已还") +
             "' where [书刊条码]='B002'");
        Exec("update [读者库] set [未还本数]=" + std::to_string(c.countBefore) +
             " where [证卡编码]='R002'");
        OpenDesk(kReturnTag);
        TypeAndPress("书刊查找条件编辑框", "B007");
        EXPECT_EQ(CommitAnsweringOneBox(), "提示信息|还书成功|48\n") << what;
        EXPECT_EQ(FirstText("select [还否] from [借还表] where [书刊条码]='B007'"), "已还") << what;
        EXPECT_EQ(ReaderCounts("R002"), std::string("3/") + c.countAfter) << what;
        CirculationWindow().Unload();
    }
}

TEST_F(ReturnAndRenew, AnEmptyBarcodeIsRefusedInReturnAndRenewMode)
{
    OpenDesk(kReturnTag);
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk);
    Click(Control("确定借还"));
    Click(Control("续借按钮"));
    Click(Control("确定借还"));
    EXPECT_EQ(TakeBoxes(), "提示信息|所镇信息不全，无法进行还书登记！|48\n"
                           "提示信息|所镇信息不全，无法进行续借登记！|48\n");
}

TEST_F(ReturnAndRenew, ARenewalAddsSevenDaysToTheDueDate)
{
    SetToday(2018, 3, 20);
    Exec("update [借还表] set [应还日期]='2018/03/28' where [书刊条码]='B002'");
    OpenDesk(kBorrowTag);
    Click(Control("续借按钮"));
    EXPECT_EQ(ReadText((HWND)CirculationWindow().Handle()), "续借登记");
    TypeAndPress("书刊查找条件编辑框", "B002");
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息|续借成功|48\n");
    EXPECT_EQ(FirstText("select [应还日期] from [借还表] where [书刊条码]='B002'"), "2018年4月4日");
    EXPECT_EQ(FirstText("select [续借次数] from [借还表] where [书刊条码]='B002'"), "2");
    EXPECT_EQ(TextOf("证卡编号框"), "");
}

TEST_F(ReturnAndRenew, ARenewalAtTheLimitIsRefused)
{
    struct Case {
        int limit;
        const char* message;
    };
    for (const Case& c : {Case{1, "提示信息：|此书续借次数已达1次，请归还|48\n"},
                          Case{0, "提示信息：|此书续借次数已达0次，请归还|48\n"}}) {
        Exec("update [读者类别] set [可续借次数]=" + std::to_string(c.limit) +
             " where [组名]='高级读者'");
        OpenDesk(kRenewTag);
        TypeAndPress("书刊查找条件编辑框", c.limit == 0 ? "B007" : "B002");
        const std::string before = LoanTablesSnapshot();
        EXPECT_EQ(CommitAnsweringOneBox(), c.message);
        EXPECT_EQ(LoanTablesSnapshot(), before);
        CirculationWindow().Unload();
    }
}

// A statement made to fail inside an operation (a trigger refuses the change of one table)
// leaves the database exactly as before and shows the operation's failure message; once the
// table takes changes again, the same commit succeeds.
struct FailingStatement {
    const char* name;
    const char* tag;
    const char* barcode;
    const char* table;  // the table whose change fails
    const char* message;
    const char* success;  // the boxes of the commit that succeeds afterwards
};

const char* const kBorrowFailed = "借书登记失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G1]";
const char* const kReturnFailed = "还书登记失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G2]";
const char* const kRenewFailed = "续借失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G2]";
const char* const kBorrowed = "提示信息|恭喜！借书成功！\r\n请在 [2018/02/19]前归还|48\n";
const char* const kReturned = "提示信息|还书成功|48\n";
const char* const kRenewed = "提示信息|续借成功|48\n";

class AllOrNothing : public CirculationFixture,
                     public ::testing::WithParamInterface<FailingStatement> {
protected:
    // The desk in the operation's mode, showing the reader and the copy of the case.
    void ShowTheCase()
    {
        const FailingStatement& failing = GetParam();
        OpenDesk(kBorrowTag);
        if (std::string(failing.tag) == kBorrowTag) {
            TypeAndPress("读者查找条件编辑框", "R001");
        } else {
            Click(Control(std::string(failing.tag) == kReturnTag ? "还书按钮" : "续借按钮"));
        }
        TypeAndPress("书刊查找条件编辑框", failing.barcode);
    }
    // Commits while the database refuses, then again once it accepts.
    void FailThenSucceed(const std::function<void()>& accept)
    {
        const FailingStatement& failing = GetParam();
        const std::string before = LoanTablesSnapshot();
        EXPECT_EQ(CommitAnsweringOneBox(), std::string("出错信息|") + failing.message + "|48\n");
        EXPECT_EQ(LoanTablesSnapshot(), before);
        EXPECT_FALSE(TextOf("书刊条码框").empty());  // the form stays as it was
        accept();
        EXPECT_EQ(CommitAnsweringOneBox(), failing.success);
        EXPECT_NE(LoanTablesSnapshot(), before);
    }
};

TEST_P(AllOrNothing, AFailingStatementLeavesTheDatabaseAsItWas)
{
    const FailingStatement& failing = GetParam();
    ShowTheCase();
    for (const char* change : {"insert", "update"})
        Exec(std::string("create trigger refuse_") + change + " before " + change + " on [" +
             failing.table + "] begin select raise(abort, 'refused'); end");
    FailThenSucceed([&] {
        for (const char* change : {"insert", "update"})
            Exec(std::string("drop trigger refuse_") + change);
    });
}

// The commit itself failing, after every statement of the operation ran: each change of the
// table adds a row whose check the database defers to the commit, and the check fails until
// the row it refers to exists.
TEST_P(AllOrNothing, AFailingCommitLeavesTheDatabaseAsItWas)
{
    const FailingStatement& failing = GetParam();
    ShowTheCase();
    Exec("PRAGMA foreign_keys=ON");
    Exec("create table [提交许可] (id integer primary key)");
    Exec("create table [提交检查] (许可 integer references [提交许可](id) "
         "deferrable initially deferred)");
    for (const char* change : {"insert", "update"})
        Exec(std::string("create trigger check_") + change + " after " + change + " on [" +
             failing.table + "] begin insert into [提交检查] values (1); end");
    FailThenSucceed([&] { Exec("insert into [提交许可] values (1)"); });
}

INSTANTIATE_TEST_SUITE_P(
    EachStatement, AllOrNothing,
    ::testing::Values(
        FailingStatement{"BorrowLoanRow", "借书登记", "B001", "借还表", kBorrowFailed, kBorrowed},
        FailingStatement{"BorrowCopy", "借书登记", "B001", "书刊库", kBorrowFailed, kBorrowed},
        FailingStatement{"BorrowReader", "借书登记", "B001", "读者库", kBorrowFailed, kBorrowed},
        FailingStatement{"ReturnCopy", "还书登记", "B002", "书刊库", kReturnFailed, kReturned},
        FailingStatement{"ReturnLoanRow", "还书登记", "B002", "借还表", kReturnFailed, kReturned},
        FailingStatement{"ReturnReader", "还书登记", "B002", "读者库", kReturnFailed, kReturned},
        FailingStatement{"RenewLoanRow", "续借登记", "B002", "借还表", kRenewFailed, kRenewed}),
    [](const auto& info) { return std::string(info.param.name); });
