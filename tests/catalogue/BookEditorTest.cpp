// The book editor: copies added one after another, a copy changed, marked lost and deleted,
// with the refusals, the rights and the checks of typed values.
#include "EditorFixture.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using platform::kAnswerOk;
using platform::kAnswerYes;

namespace {

// The password the super administrator prompt accepts in the fixture's data. A different text,
// such as "wrong" below, is turned down.
const char* const kPassword = "Quillane2026";
// The password prompt and the question that every confirmed delete passes first.
const std::string kDeletePrompts =
    "提示|请输入超级管理员密码后修改！|0\n"
    "提示信息：|图书删除后将不可恢复，是否真的要删除|4\n";
// The same message is expected for every price the check turns down, whether it is text, empty, in
// exponent form or negative.
const char* const kPriceRefused = "书刊定价必须是 0 或更大的数字（例如 25.00），请重新填写！";

}  // namespace

// Helpers over the book editor form. Box gives a control's window handle for Win32-level checks
// (shown, enabled, checked, read text). Set and Get go through the form's controls by name.
class BookEditorTest : public EditorFixture {
protected:
    gui::Form& Editor() { return BookEditorWindow(); }
    HWND Box(const std::string& name) { return Control(Editor(), name); }
    void Set(const std::string& box, const std::string& text) { Editor()[box].SetText(text); }
    std::string Get(const std::string& box) { return Editor()[box].Text(); }

    gui::Form& OpenForAdd() { return LoadWithTag(Editor(), kBookAddTag); }
    // The edit mode is reached the way an operator reaches it: the copy's row is selected in the
    // main window's shared list and the list is handed to OpenBookForEdit. Pump(10) then lets the
    // editor's messages run before the tests look at it.
    gui::Form& OpenForEdit(const std::string& barcode)
    {
        SelectBookRow(barcode);
        OpenBookForEdit(SharedList());
        Pump(10);
        return Editor();
    }
    // The main window's list, which the editor refreshes after an add, modify or delete. Its tag
    // and row count show what it was filled with.
    gui::ListView& SharedList() { return MainWindow().Get<gui::ListView>("超级列表框"); }
    // A new copy's required boxes.
    void FillNewCopy(const std::string& barcode, const std::string& title)
    {
        Set("书刊条码框", barcode);
        Set("书刊名称框", title);
        Set("书刊编码框", "TP316");
    }
    // In edit mode this same button reads 修改, so this helper also saves a modify. It returns the
    // one box shown, answered.
    std::string Add() { return ClickAnsweringOneBox(Editor(), "添加按钮"); }
    // FirstText gives the first value of the query as text. This reads one column of the row whose
    // barcode is exactly `barcode`, as stored, blanks included.
    std::string Stored(const std::string& barcode, const std::string& column)
    {
        return FirstText("select [" + column + "] from [书刊库] where [书刊条码]='" + barcode +
                         "'");
    }
    // The delete button pressed by the super administrator, who confirms: the boxes shown.
    std::string ConfirmedDelete()
    {
        // The answers are used in order: the password for the prompt, Yes for the question, OK for
        // the box that reports the result. The returned boxes therefore begin with kDeletePrompts.
        script.AnswerInputBox(kPassword).AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerOk);
        Click(Box("删除按钮"));
        return TakeBoxes();
    }
    // The super administrator's prompt answered with the text, then the box that follows.
    void AnswerPrompt(const std::string& typed)
    {
        // The OK answers the box that follows the prompt: the wrong-password box or the success
        // box.
        script.AnswerInputBox(typed).AnswerMessageBox(kAnswerOk);
    }
};

TEST_F(BookEditorTest, AnAddStoresTheCopyAndKeepsTheFormForTheNextCopy)
{
    gui::Form& editor = OpenForAdd();
    EXPECT_EQ(ReadText((HWND)editor.Handle()), "添加书刊信息");
    EXPECT_FALSE(IsShown(Box("入库日期标签")));
    EXPECT_FALSE(IsShown(Box("删除按钮")));
    EXPECT_EQ(editor["添加按钮"].Left(), 380);
    EXPECT_EQ(editor["清除"].Left(), 330);
    EXPECT_EQ(FocusedName(), "书刊条码框");
    EXPECT_EQ(Get("书刊类别组合框"), "未分类");
    EXPECT_EQ(Get("书刊语言组合框"), "简体中文");
    EXPECT_EQ(Get("馆藏类型组合框"), "图书");

    // Typed with blanks, the barcode is stored as B100 (see the query below). The input code CZXT
    // is filled in from the title without being typed.
    FillNewCopy(" B1 00 ", "操作系统");
    Set("书刊作者框", "汤小丹");
    Set("书刊定价框", "35.5");
    Set("ISBN框", "978-7-5606");
    EXPECT_EQ(Get("输入码框"), "CZXT");
    EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n");

    const std::string where = " from [书刊库] where [书刊条码]='B100'";
    EXPECT_EQ(
        FirstText("select [书刊名称]||'|'||[输入码]||'|'||[书刊编码]||'|'||[书刊作者]||'|'||"
                  "[书架位置]||'|'||[出版日期]||'|'||[ISBN]||'|'||[出版版次]||'|'||"
                  "[书刊语言]||'|'||[馆藏类型]||'|'||[书刊类别]||'|'||[备注]||'|'||[状态]||'|'"
                  "||[被借次数]" +
                  where),
        "操作系统|CZXT|TP316|汤小丹|A-1|2010/10|978-7-5606|第一版|简体中文|图书|未分类|"
        "图书完好！|在库|0");
    // The form fills in the date it shows; the stored value is in that written form.
    EXPECT_EQ(Stored("B100", "入库日期"), "2018年1月20日");
    EXPECT_EQ(Stored("B100", "书刊定价"), "35.5");

    // The next copy of the same title needs only its barcode.
    EXPECT_EQ(Get("书刊条码框"), "");
    EXPECT_EQ(FocusedName(), "书刊条码框");
    EXPECT_EQ(Get("书刊名称框"), "操作系统");
    EXPECT_EQ(Get("书刊作者框"), "汤小丹");
    EXPECT_EQ(Get("书刊类别组合框"), "未分类");
    // The main window shows the whole book list, the new copy included.
    EXPECT_EQ(SharedList().Tag(), "书刊列表");
    // The list holds 8 rows: the fixture's seven copies B001 to B007 plus the new B100.
    EXPECT_EQ(SharedList().RowCount(), 8);
    Set("书刊条码框", "B101");
    EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n");
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊名称]='操作系统'"), "2");
}

TEST_F(BookEditorTest, TheThreeRequiredBoxesAreCheckedInTheirOrder)
{
    struct Case {
        const char* barcode;
        const char* title;
        const char* code;
        const char* message;
        const char* focus;
    };
    // The order is fixed. The third case has both title and code empty, but only the title is
    // named, and focus moves to the box that is named.
    const Case cases[] = {
        {"", "操作系统", "TP316", "请填写图书ID！", "书刊条码框"},
        // Blanks only would store an empty barcode: as missing as an empty box.
        {"  ", "操作系统", "TP316", "请填写图书ID！", "书刊条码框"},
        {"B100", "", "", "请填写图书名称！", "书刊名称框"},
        {"B100", "操作系统", "", "请填写图书编码！", "书刊编码框"},
    };
    OpenForAdd();
    const std::string before = TablesSnapshot();
    for (const Case& c : cases) {
        Set("书刊条码框", c.barcode);
        Set("书刊名称框", c.title);
        Set("书刊编码框", c.code);
        EXPECT_EQ(Add(), std::string("提示信息：|") + c.message + "|64\n");
        EXPECT_EQ(FocusedName(), c.focus) << c.message;
    }
    // None of the four refusals wrote to any table.
    EXPECT_EQ(TablesSnapshot(), before);
    // A title or code of blanks only is not empty.
    Set("书刊条码框", "B100");
    Set("书刊名称框", " ");
    Set("书刊编码框", " ");
    EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n");
    EXPECT_EQ(Stored("B100", "书刊编码"), " ");
}

// A barcode is stored as it is compared, without its blanks: one that differs from a stored
// barcode only by blanks is in use (quoted as typed), and blanks only are no barcode.
TEST_F(BookEditorTest, ABarcodeIsComparedAndStoredWithoutItsBlanks)
{
    struct Case {
        const char* typed;
        const char* refusal;  // none when the copy is added
    };
    const Case cases[] = {
        {"b 001", "出错信息：|图书ID ［b 001 ］已经被使用，请重新确定ID！|48\n"},
        {" B001", "出错信息：|图书ID ［ B001 ］已经被使用，请重新确定ID！|48\n"},
        {"B001 ", "出错信息：|图书ID ［B001  ］已经被使用，请重新确定ID！|48\n"},
        {" 　 ", "提示信息：|请填写图书ID！|64\n"},
        {" B1 00 ", nullptr},
        {"B100　", "出错信息：|图书ID ［B100　 ］已经被使用，请重新确定ID！|48\n"},
    };
    OpenForAdd();
    for (const Case& c : cases) {
        FillNewCopy(c.typed, "数据结构");
        const std::string before = TablesSnapshot();
        const std::string boxes = Add();
        if (!c.refusal) {
            EXPECT_EQ(boxes, "提示信息：|图书添加成功！恭喜！|64\n");
            continue;
        }
        EXPECT_EQ(boxes, c.refusal);
        EXPECT_EQ(FocusedName(), "书刊条码框") << c.typed;
        EXPECT_EQ(TablesSnapshot(), before) << c.typed;
    }
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊条码]='B100'"), "1");
}

// A file of an older version may hold barcodes with blanks (before, inside or after the
// code): such a barcode is in use whichever way it is typed, blanks and letter case aside, a
// barcode that only begins or ends alike is not, and the copy is still changed under it.
TEST_F(BookEditorTest, ABarcodeStoredWithBlanksIsInUseAndItsCopyStillChanged)
{
    // The five stored barcodes carry an ASCII blank or a full-width blank before, inside or after
    // the code.
    for (const char* stored : {"C 100", "C　200", " D300", "E400 ", "书 500"})
        Exec(std::string("insert into [书刊库] (书刊编码,书刊名称,书刊条码,书刊类别,书刊定价) "
                         "values ('TS100','旧书','") +
             stored + "','计算机',12.5)");
    struct Case {
        const char* typed;
        bool inUse;
    };
    // Barcodes are compared whole after blanks are removed and letter case is ignored. So "C10",
    // "C1000", "400" and "书5" share only a beginning or ending with a stored barcode and are
    // added.
    const Case cases[] = {
        {"C 100", true},  {"C100", true},   {" c10 0", true}, {"C200", true},  {"C 200", true},
        {"c　200", true}, {"D300", true},   {"E400", true},   {"书500", true}, {"书 5 00", true},
        {"C10", false},   {"C1000", false}, {"400", false},   {"书5", false},
    };
    OpenForAdd();
    for (const Case& c : cases) {
        FillNewCopy(c.typed, "新书");
        const std::string before = TablesSnapshot();
        if (!c.inUse) {
            EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n") << c.typed;
            continue;
        }
        EXPECT_EQ(Add(), std::string("出错信息：|图书ID ［") + c.typed +
                             " ］已经被使用，请重新确定ID！|48\n");
        EXPECT_EQ(TablesSnapshot(), before) << c.typed;
    }
    // 4 is the number of cases that are not in use, each added once under the title 新书.
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊名称]='新书'"), "4");
    Editor().Unload();
    // Opening by the stored barcode with its blank shows that the modify finds and changes the row
    // under that barcode.
    gui::Form& editor = OpenForEdit("C 100");
    EXPECT_EQ(Get("书刊名称框"), "旧书");
    Set("书架位置框", "D-4");
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"), "提示信息|图书信息修改成功！|64\n");
    EXPECT_EQ(Stored("C 100", "书架位置"), "D-4");
}

// A modify or delete keyed by a barcode that two rows carry (a file written before the
// barcodes were kept unique) would change both: it changes neither and says why.
TEST_F(BookEditorTest, AModifyOrDeleteThatWouldChangeTwoCopiesChangesNone)
{
    // A second row with the barcode B001 is inserted directly, so the editor's check for duplicate
    // barcodes is bypassed.
    Exec(
        "insert into [书刊库] (书刊编码,书刊名称,书刊条码,书刊类别,状态) values "
        "('TS001','数据结构（副本）','B001','计算机','在库')");
    const std::string several = "出错信息|书刊库中不止一本书的书刊条码是 ［B001 ］，无法确定要";
    const std::string before = TablesSnapshot();
    gui::Form& editor = OpenForEdit("B001");
    Set("书刊名称框", "改名");
    // The modify is refused with the editor left open, and the delete that follows goes through
    // both prompts before it is refused too.
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"),
              several + "修改哪一本，本次未作任何修改！请联系管理员！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(ConfirmedDelete(),
              kDeletePrompts + several + "删除哪一本，本次未删除任何图书！请联系管理员！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(BookEditorTest, TheClearOptionPutsTheFormDefaultsBackAfterAnAdd)
{
    gui::Form& editor = OpenForAdd();
    // In add mode the 清除 check box asks for no password (compare edit mode, where it is the lost
    // mark).
    Click(Box("清除"));
    ASSERT_TRUE(IsChecked(Box("清除")));
    EXPECT_EQ(TakeBoxes(), "");  // in add mode the box asks nothing
    FillNewCopy("B100", "操作系统");
    Set("书架位置框", "Z-9");
    Set("出版日期框", "2019/1");
    Set("出版版次框", "第三版");
    Set("书刊定价框", "20");
    Set("备注框", "缺页");
    Set("ISBN框", "123");
    ChooseComboItem(Box("书刊语言组合框"), 2);
    EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n");
    // With 清除 checked, every box goes back to its form default after the add, the title and code
    // included. Without it, the title, author and type are kept for the next copy (see the first
    // test).
    for (const auto& [box, text] :
         std::vector<std::pair<const char*, const char*>>{{"书架位置框", "A-1"},
                                                          {"出版日期框", "2010/10"},
                                                          {"出版版次框", "第一版"},
                                                          {"书刊定价框", "0.00"},
                                                          {"备注框", "图书完好！"},
                                                          {"书刊名称框", ""},
                                                          {"书刊编码框", ""},
                                                          {"输入码框", ""},
                                                          {"ISBN框", ""},
                                                          {"书刊语言组合框", "简体中文"},
                                                          {"书刊类别组合框", "未分类"}})
        EXPECT_EQ(editor[box].Text(), text) << box;
    // The reset applies only to the form; the copy was stored with the typed shelf place.
    EXPECT_EQ(Stored("B100", "书架位置"), "Z-9");
}

TEST_F(BookEditorTest, TheShowChoiceNarrowsTheSharedListAfterAnAdd)
{
    struct Case {
        int choice;
        const char* barcodes;  // of the shared list, in its order
    };
    // Choice 0 lists every copy, 1 the copies with the added copy's title, 2 those of its book
    // type. Column 4 of the list holds the barcode.
    const Case cases[] = {
        {0, "B001 B100 B002 B003 B004 B005 B006 B007 "},
        {1, "B001 B100 "},                 // the same title
        {2, "B001 B002 B004 B005 B100 "},  // the same book type
    };
    OpenForAdd();
    for (const Case& c : cases) {
        // Each round deletes B100 first, so that the same barcode can be added again under the
        // next choice.
        Exec("delete from [书刊库] where [书刊条码]='B100'");
        ChooseComboItem(Box("显示组合框"), c.choice);
        FillNewCopy("B100", "数据结构");
        Set("书刊编码框", "TS001");
        Set("书刊类别组合框", "计算机");
        EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n");
        std::string barcodes;
        for (int row = 0; row < SharedList().RowCount(); ++row)
            barcodes += SharedList().Cell(row, 4) + " ";
        EXPECT_EQ(barcodes, c.barcodes) << c.choice;
        EXPECT_EQ(SharedList().Tag(), "书刊列表");
    }
}

TEST_F(BookEditorTest, EditModeShowsTheCopyOfTheSelectedRow)
{
    // The price of 0 is shown as "0.00" and the author '0' as an empty box. The stored date
    // 2017/09/01 is read into the date box below.
    Exec(
        "update [书刊库] set [书刊定价]=0,[书刊作者]='0',[出版单位]='清华',[书刊语言]='English',"
        "[入库日期]='2017/09/01' where [书刊条码]='B001'");
    gui::Form& editor = OpenForEdit("B001");
    EXPECT_EQ(ReadText((HWND)editor.Handle()), "修改书刊信息");
    EXPECT_TRUE(IsShown((HWND)editor.Handle()));
    EXPECT_FALSE(IsEnabled(Box("书刊条码框")));
    EXPECT_TRUE(IsShown(Box("删除按钮")));
    EXPECT_TRUE(IsShown(Box("入库日期标签")));
    EXPECT_EQ(ReadText(Box("添加按钮")), "修改");
    EXPECT_EQ(ReadText(Box("清除")), "丢失");
    EXPECT_EQ(editor["清除"].Left(), 295);
    EXPECT_FALSE(IsChecked(Box("清除")));
    EXPECT_EQ(FocusedName(), "书刊名称框");
    for (const auto& [box, text] :
         std::vector<std::pair<const char*, const char*>>{{"书刊条码框", "B001"},
                                                          {"书刊名称框", "数据结构"},
                                                          {"输入码框", "SJJG"},
                                                          {"书刊编码框", "TS001"},
                                                          {"书刊定价框", "0.00"},
                                                          {"书刊作者框", ""},
                                                          {"出版单位框", "清华"},
                                                          {"ISBN框", "9787111"},
                                                          {"书刊语言组合框", "English"},
                                                          {"书刊类别组合框", "计算机"},
                                                          {"备注框", "完好"}})
        EXPECT_EQ(editor[box].Text(), text) << box;
    EXPECT_EQ(editor.Get<gui::DateBox>("日期框").Date(), (platform::CalendarDate{2017, 9, 1}));
}

TEST_F(BookEditorTest, AModifyWritesTheBoxesAndClosesTheEditor)
{
    gui::Form& editor = OpenForEdit("B001");
    Set("书刊名称框", "数据结构（C语言版）");
    Set("书刊定价框", "29.00");
    Set("书刊作者框", "严蔚敏 吴伟民");
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"), "提示信息|图书信息修改成功！|64\n");
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(Stored("B001", "书刊名称"), "数据结构（C语言版）");
    // The typed "29.00" is stored as the number 29.
    EXPECT_EQ(Stored("B001", "书刊定价"), "29");
    EXPECT_EQ(Stored("B001", "书刊作者"), "严蔚敏 吴伟民");
    EXPECT_EQ(Stored("B001", "状态"), "在库");
    EXPECT_EQ(Stored("B001", "入库日期"), "2018年1月20日");  // none was stored: the day shown
    EXPECT_EQ(SharedList().Tag(), "书刊列表");
}

TEST_F(BookEditorTest, TheLostMarkNeedsThePasswordAndIsStoredByTheNextModify)
{
    gui::Form& editor = OpenForEdit("B001");
    // The prompts are answered in turn: Cancel, the wrong text, the right password. Only the last
    // leaves the mark checked.
    script.CancelInputBox();
    Click(Box("清除"));
    EXPECT_FALSE(IsChecked(Box("清除")));
    AnswerPrompt("wrong");
    Click(Box("清除"));
    EXPECT_FALSE(IsChecked(Box("清除")));
    AnswerPrompt("Quillane2026");
    Click(Box("清除"));
    EXPECT_TRUE(IsChecked(Box("清除")));
    const auto shown = script.Shown();
    // Five boxes are recorded: the cancelled prompt, the prompt answered wrongly and its error,
    // and the prompt answered rightly and its success.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].title, "请输入超级管理员密码后修改！");
    EXPECT_EQ(shown[0].kind, 4);
    EXPECT_EQ(shown[2].text, "密码错误，无法进行此操作！");
    EXPECT_EQ(shown[4].text, "操作成功！");
    // Checking the mark writes nothing; only the modify that follows stores 丢失 in 状态.
    EXPECT_EQ(Stored("B001", "状态"), "在库");  // pending until the modify
    script.ClearRecord();
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"), "提示信息|图书信息修改成功！|64\n");
    EXPECT_EQ(Stored("B001", "状态"), "丢失");
}

TEST_F(BookEditorTest, ALostCopyOpensMarkedAndKeepsOrLosesTheMark)
{
    // B003 is stored as lost, so its mark opens checked, and a modify that leaves it checked keeps
    // 丢失.
    gui::Form& editor = OpenForEdit("B003");
    EXPECT_TRUE(IsChecked(Box("清除")));
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"), "提示信息|图书信息修改成功！|64\n");
    EXPECT_EQ(Stored("B003", "状态"), "丢失");

    OpenForEdit("B003");
    script.CancelInputBox();
    Click(Box("清除"));
    EXPECT_TRUE(IsChecked(Box("清除")));  // Cancel leaves it as it was
    AnswerPrompt(kPassword);
    Click(Box("清除"));
    EXPECT_FALSE(IsChecked(Box("清除")));
    script.ClearRecord();
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"), "提示信息|图书信息修改成功！|64\n");
    EXPECT_EQ(Stored("B003", "状态"), "在库");
}

TEST_F(BookEditorTest, ALentCopyIsNeitherModifiedNorDeleted)
{
    gui::Form& editor = OpenForEdit("B002");
    const std::string before = TablesSnapshot();
    Set("书刊名称框", "改名");
    // A refused modify of a lent copy closes the editor, while the refused delete below leaves it
    // open.
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"), "提示信息|此书正在出借中，无法修改！|48\n");
    EXPECT_FALSE(editor.IsLoaded());

    OpenForEdit("B002");
    EXPECT_EQ(ConfirmedDelete(), kDeletePrompts + "提示信息|此书正在出借中，无法删除！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(BookEditorTest, ADeleteAsksThePasswordAndTheQuestionFirst)
{
    gui::Form& editor = OpenForEdit("B001");
    const std::string before = TablesSnapshot();
    // Cancelling the password prompt, then giving the password but answering No to the question,
    // must each leave the tables unchanged.
    script.CancelInputBox();
    Click(Box("删除按钮"));
    script.AnswerInputBox(kPassword).AnswerMessageBox(platform::kAnswerNo);
    Click(Box("删除按钮"));
    EXPECT_EQ(TablesSnapshot(), before);
    script.ClearRecord();

    EXPECT_EQ(ConfirmedDelete(), kDeletePrompts + "提示信息|删除成功！|48\n");
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊条码]='B001'"), "0");
    // The list drops from the fixture's seven copies to 6.
    EXPECT_EQ(SharedList().RowCount(), 6);
}

// The database refuses the delete: the failure is reported, nothing changes and the editor
// stays open on the copy.
TEST_F(BookEditorTest, ARefusedDeleteIsReportedAndChangesNothing)
{
    // The trigger aborts every delete on the table, so the database itself refuses it after both
    // prompts have been passed.
    Exec(
        "create trigger 拒绝删除 before delete on [书刊库] "
        "begin select raise(abort, '拒绝'); end");
    gui::Form& editor = OpenForEdit("B001");
    const std::string before = TablesSnapshot();
    EXPECT_EQ(ConfirmedDelete(),
              kDeletePrompts +
                  "出错信息|图书删除失败！可能是数据库正在被其它程序占用！\r\n代码[AP000S3]|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(Get("书刊条码框"), "B001");
    EXPECT_EQ(TablesSnapshot(), before);
}

// The copy was deleted (elsewhere) while its editor was open: neither the modify nor the
// delete reports a success.
TEST_F(BookEditorTest, ACopyThatVanishedIsReported)
{
    gui::Form& editor = OpenForEdit("B001");
    // The row is deleted behind the open editor, which still shows B001.
    Exec("delete from [书刊库] where [书刊条码]='B001'");
    const std::string before = TablesSnapshot();
    EXPECT_EQ(ClickAnsweringOneBox(editor, "添加按钮"),
              "提示信息|书刊库中已没有这本书（可能已被删除），无法修改！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    const std::string boxes = ConfirmedDelete();
    // The delete report is checked by its contents only, since the prompts before it are not the
    // point here.
    EXPECT_NE(boxes.find("书刊库中已没有这本书（可能已被删除），无需删除。"), std::string::npos)
        << boxes;
    EXPECT_EQ(boxes.find("删除成功"), std::string::npos) << boxes;
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(BookEditorTest, TypedValuesThatTheColumnsCannotHoldAreRefusedByName)
{
    struct Case {
        const char* box;
        std::string text;
        const char* message;
    };
    // Each length is one past the limit its message names: 128 + 128 = 256 bytes for a 255-byte
    // title, 51 for 50, 300 for 255.
    const Case cases[] = {
        {"书刊定价框", "十元", kPriceRefused},
        {"书刊定价框", "", kPriceRefused},
        {"书刊定价框", "1e3", kPriceRefused},
        {"书刊定价框", "-0.01", kPriceRefused},
        {"书刊定价框", "-3", kPriceRefused},
        {"书刊名称框", std::string(128, 'A') + std::string(128, 'B'),
         "书刊名称太长，最多可填 255 个字节（一个汉字占两个字节），请删减后再保存！"},
        {"书刊编码框", std::string(51, '1'),
         "书刊编码太长，最多可填 50 个字节（一个汉字占两个字节），请删减后再保存！"},
        {"备注框", std::string(300, 'x'),
         "备注太长，最多可填 255 个字节（一个汉字占两个字节），请删减后再保存！"},
    };
    const std::string before = TablesSnapshot();
    // Every case runs once in add mode and once in edit mode. The editor is unloaded after each
    // case so that the next one opens fresh.
    for (const char* mode : {"添加", "修改"}) {
        for (const Case& c : cases) {
            if (std::string(mode) == "添加") {
                OpenForAdd();
                FillNewCopy("B100", "操作系统");
            } else {
                OpenForEdit("B001");
            }
            Set(c.box, c.text);
            EXPECT_EQ(Add(), std::string("提示信息：|") + c.message + "|48\n") << mode;
            EXPECT_EQ(FocusedName(), c.box) << mode << " " << c.box;
            Editor().Unload();
        }
    }
    EXPECT_EQ(TablesSnapshot(), before);
    // Every number that the check lets pass is one that the price column takes.
    const std::pair<const char*, const char*> numbers[] = {
        {" 12.50 ", "12.5"}, {"+5", "5"}, {"5.", "5"}, {".5", "0.5"}, {"0", "0"}, {"25.5", "25.5"}};
    OpenForAdd();
    // Each accepted price goes on a new copy, barcodes B100 to B105, so that none collides.
    int copy = 100;
    for (const auto& [typed, stored] : numbers) {
        const std::string barcode = "B" + std::to_string(copy++);
        FillNewCopy(barcode, "操作系统");
        Set("书刊定价框", typed);
        EXPECT_EQ(Add(), "提示信息：|图书添加成功！恭喜！|64\n") << typed;
        EXPECT_EQ(Stored(barcode, "书刊定价"), stored) << typed;
    }
}

TEST_F(BookEditorTest, AGuestSeesTheButtonsDisabledAndCannotWrite)
{
    // The user name alone makes the operator a guest here.
    Globals().CurrentUserName = "游客";
    OpenForAdd();
    EXPECT_FALSE(IsEnabled(Box("添加按钮")));
    const std::string before = TablesSnapshot();
    FillNewCopy("B100", "操作系统");
    const std::string refused = "提示信息：|当前用户无权进行此操作！|48\n";
    script.AnswerMessageBox(kAnswerOk);
    // SaveBook and DeleteBook are called directly, bypassing the disabled buttons, to show that
    // the refusal is also made where the data is written.
    SaveBook();
    EXPECT_EQ(TakeBoxes(), refused);
    Editor().Unload();

    OpenForEdit("B001");
    EXPECT_FALSE(IsEnabled(Box("添加按钮")));
    EXPECT_FALSE(IsEnabled(Box("删除按钮")));
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk);
    SaveBook();
    DeleteBook();
    EXPECT_EQ(TakeBoxes(), refused + refused);
    EXPECT_EQ(TablesSnapshot(), before);
    Editor().Unload();

    // The next operator's opening has the buttons back.
    Globals().CurrentUserName = "张老师";
    OpenForEdit("B001");
    EXPECT_TRUE(IsEnabled(Box("添加按钮")));
    EXPECT_TRUE(IsEnabled(Box("删除按钮")));
}

TEST_F(BookEditorTest, TheTypeButtonOpensTheBookTypesModallyOverTheEditor)
{
    OpenForAdd();
    bool shown = false;
    WhenShown("CategoryWindow", [&] {
        shown = true;
        gui::Form& types = CategoryWindow();
        EXPECT_EQ(types.Tag(), "书刊类型管理");
        EXPECT_EQ(ReadText((HWND)types.Handle()), "书刊类型管理窗口");
        EXPECT_FALSE(IsWindowEnabled((HWND)Editor().Handle()));
        Click(Control(types, "退出按钮"));
    });
    Click(Box("书刊类型按钮"));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(CategoryWindow().IsLoaded());
    // Once the types window has closed, the editor can be used again.
    EXPECT_TRUE(IsWindowEnabled((HWND)Editor().Handle()));
}
