// The commit writes only what its look-ups showed: a copy in the status the operation expects
// and a reader who exists, each changed exactly once, or nothing at all. Each case looks up
// as an operator would, then changes what the commit relies on behind the desk's back (a
// field typed over, another program's change), and commits.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "circulation/CirculationLookUps.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"

namespace {

const std::string kBorrowFailure =
    "出错信息|借书登记失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G1]|48\n";
const std::string kReturnFailure =
    "出错信息|还书登记失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G2]|48\n";
const std::string kRenewFailure =
    "出错信息|续借失败！可能是数据库正在被其它程序占用！\r\n代码[AP000G2]|48\n";
// A code typed over after the look-ups: the desk works only for what they found.
const std::string kOtherReader =
    "提示信息：|证卡编号与查找到的读者不符，请重新查找读者后再办理！|48\n";
const std::string kOtherCopy =
    "提示信息：|书刊条码与查找到的书刊不符，请重新查找书刊后再办理！|48\n";

struct GuardCase {
    const char* what;
    const std::string& mode;
    const char* reader;     // looked up first ("" for none)
    const char* copy;       // then this copy
    const char* box;        // a field typed over after the look-ups (nullptr for none)...
    const char* boxText;    // ...with this text
    const char* statement;  // or another program's change (nullptr for none)
    const std::string& failure;
};

const GuardCase kGuardCases[] = {
    {"BorrowOfABarcodeTypedAfterTheLookUp", kBorrowTag, "R001", "B001", "书刊条码框", "B999",
     nullptr, kOtherCopy},
    {"BorrowOfAnotherCopyOnTheShelfTypedOver", kBorrowTag, "R001", "B001", "书刊条码框", "B004",
     nullptr, kOtherCopy},
    {"BorrowForACardCodeTypedOver", kBorrowTag, "R001", "B001", "证卡编号框", "R999", nullptr,
     kOtherReader},
    {"BorrowForAnotherReadersCardTypedOver", kBorrowTag, "R001", "B001", "证卡编号框", "R002",
     nullptr, kOtherReader},
    {"ReturnOfAnotherOpenLoanOfTheSameReader", kReturnTag, "", "B007", "书刊条码框", "B002",
     nullptr, kOtherCopy},
    {"RenewalOfAnotherOpenLoanOfTheSameReader", kRenewTag, "", "B007", "书刊条码框", "B002",
     nullptr, kOtherCopy},
    {"BorrowOfACopyGoneForRepair", kBorrowTag, "R001", "B001", nullptr, nullptr,
     "update [书刊库] set [状态]='维修' where [书刊条码]='B001'", kBorrowFailure},
    {"ReturnForAReaderWhoseRowIsGone", kReturnTag, "", "B007", nullptr, nullptr,
     "delete from [读者库] where [证卡编码]='R002'", kReturnFailure},
    {"ReturnOfACopyAlreadyOnTheShelf", kReturnTag, "", "B007", nullptr, nullptr,
     "update [书刊库] set [状态]='在库' where [书刊条码]='B007'", kReturnFailure},
    {"RenewalOfACopyMarkedLost", kRenewTag, "", "B007", nullptr, nullptr,
     "update [书刊库] set [状态]='丢失' where [书刊条码]='B007'", kRenewFailure},
    {"RenewalOfACopyWhoseRowIsGone", kRenewTag, "", "B007", nullptr, nullptr,
     "delete from [书刊库] where [书刊条码]='B007'", kRenewFailure},
};

class CommitGuards : public CirculationFixture,
                     public ::testing::WithParamInterface<GuardCase> {};

}  // namespace

TEST_P(CommitGuards, ACommitThatWouldChangeOtherRowsThanItShowedWritesNothing)
{
    const GuardCase& c = GetParam();
    OpenDesk(c.mode);
    if (*c.reader)
        TypeAndPress("读者查找条件编辑框", c.reader);
    TypeAndPress("书刊查找条件编辑框", c.copy);
    ASSERT_EQ(TextOf("书刊条码框"), c.copy) << TakeBoxes();
    if (c.box)
        CirculationWindow()[c.box].SetText(c.boxText);
    if (c.statement)
        Exec(c.statement);
    const std::string before = LoanTablesSnapshot();
    EXPECT_EQ(CommitAnsweringOneBox(), c.failure);
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Every, CommitGuards, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.what); });

using FoundReaderAndCopy = CirculationFixture;

// A reader refused by the look-up (a category without loan days) cannot be lent to by typing
// the card into the panel: the loan days on hand are the last reader's, not this one's.
TEST_F(FoundReaderAndCopy, ACardTypedInAfterTheLookUpRefusedItsReaderIsNotLentTo)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    script.AnswerMessageBox(platform::kAnswerOk);
    TypeAndPress("读者查找条件编辑框", "R003");
    ASSERT_EQ(TakeBoxes(), "提示信息：|读者类别“进修生”没有可借天数和续借次数的设置，"
                           "请先在读者类别管理中设置。|64\n");
    ASSERT_EQ(TextOf("书刊条码框"), "B001");
    guitest::TypeText(Control("证卡编号框"), "R003");
    guitest::TypeText(Control("姓名编辑框"), "王五");
    const std::string before = LoanTablesSnapshot();
    EXPECT_EQ(CommitAnsweringOneBox(), kOtherReader);
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

// The loan row names the reader and the copy that the look-ups found, whatever their name and
// title boxes were made to say.
TEST_F(FoundReaderAndCopy, TheLoanRecordsTheFoundNameAndTitleNotTypedOnes)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    for (const char* box : {"姓名编辑框", "书刊名称框", "书刊编码框"})
        CirculationWindow()[box].SetText("");
    guitest::TypeText(Control("姓名编辑框"), "冒名");
    guitest::TypeText(Control("书刊名称框"), "别的书");
    guitest::TypeText(Control("书刊编码框"), "TS999");
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息|恭喜！借书成功！\r\n请在 [2018/02/19]前归还|48\n");
    EXPECT_EQ(FirstText("select [姓名]||'/'||[书刊名称]||'/'||[书刊编码]||'/'||[证卡编码] from [借还表] "
                        "where [书刊条码]='B001'"),
              "张三/数据结构/TS001/R001");
}

// A value over 1,000 characters (here written into the boxes by the program, as a list row or
// another window may) goes into no statement: the desk says so and writes nothing.
namespace {

// The character repeated count times.
std::string Repeated(const std::string& character, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += character;
    return text;
}

}  // namespace

using LongValues = CirculationFixture;

TEST_F(LongValues, AValueOverAThousandCharactersIsRefusedWithAMessage)
{
    const std::string refusal = "提示信息：|输入的内容过长，每一项最多1000个字！|48\n";
    OpenDesk(kBorrowTag);
    CirculationWindow()["读者查找条件编辑框"].SetText(std::string(1001, '%'));
    script.AnswerMessageBox(platform::kAnswerOk);
    LookUpReader(VK_RETURN);
    EXPECT_EQ(TakeBoxes(), refusal);

    CirculationWindow()["读者查找条件编辑框"].SetText("");
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    const std::string before = LoanTablesSnapshot();
    CirculationWindow()["备注框"].SetText(Repeated("书", 1001));  // 2,002 bytes
    EXPECT_EQ(CommitAnsweringOneBox(), refusal);
    EXPECT_EQ(LoanTablesSnapshot(), before);

    CirculationWindow()["备注框"].SetText(Repeated("书", 1000));  // at the limit: lent
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息|恭喜！借书成功！\r\n请在 [2018/02/19]前归还|48\n");
}
