// Card codes, barcodes, ISBNs and titles typed at the desk are compared exactly: "%" and "_"
// are the characters themselves, never patterns. Letter case still does not matter.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"

using namespace guitest;
using platform::kAnswerOk;

using ExactCodes = CirculationFixture;

TEST_F(ExactCodes, PatternCharactersInTheReaderBoxFindNoReader)
{
    OpenDesk(kBorrowTag);
    for (const char* typed : {"%", "R00_", "R%"}) {
        SCOPED_TRACE(typed);
        script.AnswerMessageBox(kAnswerOk);
        TypeAndPress("读者查找条件编辑框", typed);
        EXPECT_EQ(TakeBoxes(), "提示信息：|查无此证卡编号，是否输入有误？|64\n");
        EXPECT_EQ(TextOf("证卡编号框"), "");
    }
    ChooseComboItem(Control("读者查找条件组合框"), 1);  // by name
    script.AnswerMessageBox(kAnswerOk);
    TypeAndPress("读者查找条件编辑框", "张_");
    EXPECT_EQ(TakeBoxes(), "提示信息：|查无此证卡编号，是否输入有误？|64\n");
    TypeAndPress("读者查找条件编辑框", "张三");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");

    ChooseComboItem(Control("读者查找条件组合框"), 0);
    TypeAndPress("读者查找条件编辑框", "r002");  // letter case aside, as before
    EXPECT_EQ(TextOf("证卡编号框"), "R002");
}

// A free copy whose barcode holds "_" is itself, not the lent copy that the pattern would
// also match (B007, lent to R002, comes first in the table), and it has no open loan.
TEST_F(ExactCodes, ABarcodeWithAnUnderscoreIsThatCopyAndNoOther)
{
    Exec("insert into [书刊库] (书刊编码,书刊名称,书刊条码,书刊类别,状态) values "
         "('TS008','概率论','B_07','数学','在库')");
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B_07");
    EXPECT_EQ(TakeBoxes(), "");
    EXPECT_EQ(TextOf("书刊名称框"), "概率论");
    EXPECT_EQ(TextOf("是否在库框"), "在库");
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息|恭喜！借书成功！\r\n请在 [2018/02/19]前归还|48\n");
    EXPECT_EQ(CopyState("B_07"), "出借/1");
    EXPECT_EQ(CopyState("B007"), "出借/1");
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [书刊条码]='B_07'"), "1");

    // In return mode the copy shows its own loan, not B007's.
    SwitchToReturnMode();
    TypeAndPress("书刊查找条件编辑框", "B_07");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
    for (const char* typed : {"B00_", "B%"}) {
        SCOPED_TRACE(typed);
        script.AnswerMessageBox(kAnswerOk);
        TypeAndPress("书刊查找条件编辑框", typed);
        EXPECT_EQ(TakeBoxes(), "提示信息：|查无此书刊条码，是否输入有误？|64\n");
    }
}

TEST_F(ExactCodes, PatternCharactersInTheBookBoxFindNoCopyByIsbnOrTitle)
{
    OpenDesk(kBorrowTag);
    script.AnswerMessageBox(kAnswerOk);
    TypeAndPress("书刊查找条件编辑框", "978%");  // B001's ISBN is 9787111
    EXPECT_EQ(TakeBoxes(), "提示信息：|查无此书刊条码，是否输入有误？|64\n");
    ChooseComboItem(Control("书刊查找条件组合框"), 1);
    script.AnswerMessageBox(kAnswerOk);
    TypeAndPress("书刊查找条件编辑框", "数据%");
    EXPECT_EQ(TakeBoxes(), "提示信息：|查无此书刊条码，是否输入有误？|64\n");
    TypeAndPress("书刊查找条件编辑框", "数据结构");
    EXPECT_EQ(TextOf("书刊条码框"), "B001");
}

// A file of an older version may hold a card or a barcode with blanks: typed with or without
// them, the desk finds that reader and that copy, and the loan is theirs as stored.
TEST_F(ExactCodes, ACardAndABarcodeStoredWithBlanksAreFoundAndLentAsStored)
{
    Exec("insert into [读者库] (证卡编码,姓名,读者类别) values ('S 009','旧卡甲','普通读者')");
    Exec("insert into [书刊库] (书刊编码,书刊名称,书刊条码,书刊类别,状态) values "
         "('TS009','旧书','B 0　9','数学','在库')");
    OpenDesk(kBorrowTag);
    for (const char* typed : {"S009", "s 009"}) {
        SCOPED_TRACE(typed);
        TypeAndPress("读者查找条件编辑框", typed);
        EXPECT_EQ(TextOf("证卡编号框"), "S 009");
        EXPECT_EQ(TextOf("姓名编辑框"), "旧卡甲");
    }
    for (const char* typed : {"B09", "b 09"}) {
        SCOPED_TRACE(typed);
        TypeAndPress("书刊查找条件编辑框", typed);
        EXPECT_EQ(TextOf("书刊条码框"), "B 0　9");
        EXPECT_EQ(TextOf("书刊名称框"), "旧书");
    }
    EXPECT_EQ(TakeBoxes(), "");
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息|恭喜！借书成功！\r\n请在 [2018/02/19]前归还|48\n");
    EXPECT_EQ(CopyState("B 0　9"), "出借/1");
    EXPECT_EQ(ReaderCounts("S 009"), "1/1");
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [证卡编码]='S 009' and "
                        "[书刊条码]='B 0　9' and [还否]='未还'"),
              "1");
}
