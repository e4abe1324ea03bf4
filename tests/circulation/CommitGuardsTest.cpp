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
     nullptr, kBorrowFailure},
    {"BorrowForACardCodeTypedOver", kBorrowTag, "R001", "B001", "证卡编号框", "R999", nullptr,
     kBorrowFailure},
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
