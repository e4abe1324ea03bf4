// Borrowing at the circulation desk: the road of a loan from the opener to the refreshed
// lists, and the refusals.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using platform::kAnswerOk;

using Borrow = CirculationFixture;

TEST_F(Borrow, TheRoadOfALoanFromTheOpenerToTheRefreshedLists)
{
    gui::Form& desk = OpenDesk(kBorrowTag);
    EXPECT_EQ(ReadText((HWND)desk.Handle()), "借书登记");

    TypeAndPress("读者查找条件编辑框", "R0 01");  // blanks are dropped
    EXPECT_EQ(TextOf("姓名编辑框"), "张三");
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
    EXPECT_EQ(TextOf("班级编辑框"), "一班");
    EXPECT_EQ(TextOf("读者类别编辑框"), "普通读者");
    EXPECT_EQ(ComboCurrent(Control("性别组合框")), 0);
    // These come from the reader's category: 30 days from 20 January 2018 gives the due date
    // 2018/02/19 checked in the success box below.
    EXPECT_EQ(Globals().LoanDays, 30);
    EXPECT_EQ(Globals().RenewalLimit, 1);
    EXPECT_EQ(ListRowCount(Control("借书情况列表框")), 0);
    // Once a reader is found, the focus moves on to the book search box.
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");

    TypeAndPress("书刊查找条件编辑框", "B001");
    EXPECT_EQ(TextOf("书刊名称框"), "数据结构");
    EXPECT_EQ(TextOf("书刊条码框"), "B001");
    EXPECT_EQ(TextOf("书刊编码框"), "TS001");
    EXPECT_EQ(TextOf("书刊作者框"), "严蔚敏");
    EXPECT_EQ(TextOf("书刊类型框"), "计算机");
    EXPECT_EQ(TextOf("书架位置框"), "A-1");
    EXPECT_EQ(TextOf("备注框"), "完好");
    EXPECT_EQ(TextOf("是否在库框"), "在库");
    // With both a reader and a copy on show, the focus lands on the commit button, so the Enter
    // below commits.
    EXPECT_EQ(FocusedName(), "确定借还");

    // Queued before the Enter because the success box is shown during the commit.
    script.AnswerMessageBox(kAnswerOk);
    PressKey(Control("确定借还"), VK_RETURN);

    EXPECT_EQ(TakeBoxes(), "提示信息|恭喜！借书成功！\r\n请在 [2018/02/19]前归还|48\n");
    // Exactly one loan row must carry every field of the desk, the fixed date, the operator and a
    // renewal count of 0.
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [书刊条码]='B001' and "
                        "[借书日期]=#2018/01/20# and [应还日期]=#2018/02/19# and [还否]='未还' and "
                        "[证卡编码]='R001' and [姓名]='张三' and [书刊编码]='TS001' and "
                        "[书刊名称]='数据结构' and [借书操作员]='超级管理员' and [备注]='完好' and "
                        "[续借次数]=0"),
              "1");
    // The copy's state is now 出借 in the book table.
    EXPECT_EQ(CopyState("B001"), "出借/1");
    EXPECT_EQ(ReaderCounts("R001"), "1/1");
    // The book panel is empty for the next copy; the reader stays with the new loan listed.
    for (const char* box : {"书刊查找条件编辑框", "书刊名称框", "书刊条码框", "书刊编码框",
                            "书刊作者框", "书刊类型框", "书架位置框", "备注框", "是否在库框"})
        EXPECT_EQ(TextOf(box), "") << box;
    EXPECT_EQ(TextOf("证卡编号框"), "R001");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
    EXPECT_EQ(LoanRows(), "TS001|数据结构|B001|2018年1月20日|2018年2月19日|0/1|未还|完好\n");
    // The main window's shared list shows every loan, the new one included.
    auto& mainList = MainWindow().Get<gui::ListView>("超级列表框");
    EXPECT_EQ(mainList.Tag(), "借还列表");
    // The count includes the new loan. Rows are checked with find, so the test does not rely on
    // where the new loan is placed.
    ASSERT_EQ(mainList.RowCount(), 4);
    std::string barcodes;
    for (int row = 0; row < mainList.RowCount(); ++row)
        barcodes += mainList.Cell(row, 5) + " ";
    EXPECT_NE(barcodes.find("B001"), std::string::npos) << barcodes;
}

TEST_F(Borrow, MissingFieldsAreRefusedInTheirOrderWithNothingWritten)
{
    OpenDesk(kBorrowTag);
    // Taken before either refusal, so the final comparison covers both attempts.
    const std::string before = LoanTablesSnapshot();
    // The reader without a copy, then a copy without a reader.
    TypeAndPress("读者查找条件编辑框", "R001");
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息：|所镇信息不全，无法进行借书登记！|48\n");
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");

    // The reader fields are emptied so that the second attempt has a copy but no reader.
    CirculationWindow()["姓名编辑框"].SetText("");
    CirculationWindow()["证卡编号框"].SetText("");
    TypeAndPress("书刊查找条件编辑框", "B001");
    // Unlike the look-up that ends on the commit button, a copy found with no reader on show sends
    // the focus back to the reader box.
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息：|所镇信息不全，无法进行借书登记！|48\n");
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

TEST_F(Borrow, ALentCopyIsRefusedByTheLookUpWithItsBorrower)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    // The refusal box is shown during the look-up itself, so its answer is queued first.
    script.AnswerMessageBox(kAnswerOk);
    TypeAndPress("书刊查找条件编辑框", "B002");
    EXPECT_EQ(TakeBoxes(), "提示信息：|对不起，此书已经标注借出或丢失，请核实。|64\n");
    EXPECT_EQ(TextOf("书刊名称框"), "算法导论");
    EXPECT_EQ(TextOf("是否在库框"), "出借");
    EXPECT_EQ(TextOf("借书人框"), "李四");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
}

TEST_F(Borrow, ACopyLentAfterTheLookUpIsRefusedAtTheCommit)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    TypeAndPress("书刊查找条件编辑框", "B001");
    // The copy is marked lent after the look-up, so only the commit's own re-check can refuse it.
    Exec("update [书刊库] set [状态]='出借' where [书刊条码]='B001'");
    const std::string before = LoanTablesSnapshot();
    script.AnswerMessageBox(kAnswerOk);
    PressKey(Control("确定借还"), VK_RETURN);
    EXPECT_EQ(TakeBoxes(), "提示信息：|对不起，此书已经标注借出，请核实。|64\n");
    EXPECT_EQ(LoanTablesSnapshot(), before);
    // After this refusal the book search box is emptied for the next copy.
    EXPECT_EQ(TextOf("书刊查找条件编辑框"), "");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
}

// The look-up refuses a lost copy but leaves it on show; the commit refuses it too, so that a
// lost copy is never lent by pressing the button after the refusal.
TEST_F(Borrow, ALostCopyIsRefusedByTheLookUpAndByTheCommit)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("读者查找条件编辑框", "R001");
    script.AnswerMessageBox(kAnswerOk);
    TypeAndPress("书刊查找条件编辑框", "B003");
    EXPECT_EQ(TakeBoxes(), "提示信息：|对不起，此书已经标注借出或丢失，请核实。|64\n");
    EXPECT_EQ(TextOf("是否在库框"), "丢失");
    EXPECT_EQ(TextOf("借书人框"), "");
    // Taken after the look-up, so only the commit's refusal is being compared.
    const std::string before = LoanTablesSnapshot();
    EXPECT_EQ(CommitAnsweringOneBox(), "提示信息：|对不起，此书已经标注借出或丢失，请核实。|64\n");
    EXPECT_EQ(LoanTablesSnapshot(), before);
}

TEST_F(Borrow, UnknownCopiesAndReadersAreReported)
{
    OpenDesk(kBorrowTag);
    // Three chained answers, one for each failed look-up below.
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk);
    TypeAndPress("读者查找条件编辑框", "R999");
    // A reader with no category gets the same box as an unknown card.
    TypeAndPress("读者查找条件编辑框", "R004");  // a reader without a category
    TypeAndPress("书刊查找条件编辑框", "B999");
    EXPECT_EQ(TakeBoxes(), "提示信息：|查无此证卡编号，是否输入有误？|64\n"
                           "提示信息：|查无此证卡编号，是否输入有误？|64\n"
                           "提示信息：|查无此书刊条码，是否输入有误？|64\n");
    EXPECT_EQ(TextOf("姓名编辑框"), "");
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
}

// A category without a row would lend with 0 days (due the same day): the reader is refused.
TEST_F(Borrow, AReaderOfACategoryWithoutARowIsRefused)
{
    OpenDesk(kBorrowTag);
    script.AnswerMessageBox(kAnswerOk);
    // R003's category 进修生 has no row; the desk refuses the reader instead of lending for 0 days.
    TypeAndPress("读者查找条件编辑框", "R003");
    EXPECT_EQ(TakeBoxes(), "提示信息：|读者类别“进修生”没有可借天数和续借次数的设置，"
                           "请先在读者类别管理中设置。|64\n");
    // The card box stays empty, so no borrow can go ahead with this reader.
    EXPECT_EQ(TextOf("证卡编号框"), "");
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");
}

TEST_F(Borrow, EmptySearchBoxesMoveTheFocusToTheOtherBoxOnlyWhenItIsEmpty)
{
    OpenDesk(kBorrowTag);
    // Both boxes are empty, so Enter in the reader box hands the focus to the book box.
    PressKey(Control("读者查找条件编辑框"), VK_RETURN);
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
    TypeText(Control("书刊查找条件编辑框"), "B0");
    MoveFocus(Control("读者查找条件编辑框"));
    // The book box already holds "B0", so Tab from the empty reader box leaves the focus where it
    // is.
    PressKey(Control("读者查找条件编辑框"), VK_TAB);
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");
}

TEST_F(Borrow, TheBarcodeModeFindsAnIsbnBeforeABarcodeAndTheTitleModeByTitle)
{
    OpenDesk(kBorrowTag);
    TypeAndPress("书刊查找条件编辑框", "B005");
    // In barcode mode the ISBN match is tried first, so the copy with barcode B005 is not the one
    // shown.
    EXPECT_EQ(TextOf("书刊条码框"), "B004");  // B004's ISBN is B005
    ChooseComboItem(Control("书刊查找条件组合框"), 1);
    TypeAndPress("书刊查找条件编辑框", "计算机网络", VK_SPACE);
    EXPECT_EQ(TextOf("书刊条码框"), "B005");
    // The copy is found while no reader is on show, so the focus goes to the reader box.
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");
}
