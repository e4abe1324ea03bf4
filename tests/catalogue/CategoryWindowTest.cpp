// The category window in its two modes: add with its checks, the rename carried into every
// copy or reader in one transaction, the built-in rows that deleting refuses, and an open
// window turned to the other table by the other button.
#include "EditorFixture.h"
#include "catalogue/CategoryWindow.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using platform::kAnswerNo;
using platform::kAnswerOk;
using platform::kAnswerYes;

// Adds two book types, TP3 计算机 and O1 数学, beside the 00 未分类 row and the four reader categories
// that the expected rows show already present.
class CategoryWindowTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Exec("insert into [书刊类别] (编码,类型) values ('TP3','计算机')");
        Exec("insert into [书刊类别] (编码,类型) values ('O1','数学')");
    }

    // Always returns the one CategoryWindow() form, so a second Open with the other tag turns the
    // same window; the pump lets the list fill before a test reads it.
    gui::Form& Open(const std::string& tag)
    {
        OpenCategoryWindow(tag, gui::LoadMode::Modeless);
        Pump(10);
        return CategoryWindow();
    }
    HWND Box(const std::string& name) { return Control(CategoryWindow(), name); }
    void Type(const std::string& box, const std::string& text)
    {
        CategoryWindow()[box].SetText(text);
    }
    std::string Text(const std::string& box) { return CategoryWindow()[box].Text(); }
    // Presses the button with one message-box answer ready and returns the boxes shown, which the
    // tests compare to "title|text|style" lines.
    std::string Click(const std::string& button, int answer = kAnswerOk)
    {
        return ClickAnsweringOneBox(CategoryWindow(), button, answer);
    }
    // The list as "cell1|cell2|..." lines, without the id column.
    std::string Rows()
    {
        Pump(10);
        HWND list = Box("超级列表框1");
        std::string lines;
        // Cells are joined with a bar only between columns, so the row 00 未分类 gives "00|未分类\n".
        for (int row = 0; row < ListRowCount(list); ++row) {
            for (int column = 1; column < ListColumnCount(list); ++column)
                lines +=
                    ListCell(list, row, column) + (column + 1 < ListColumnCount(list) ? "|" : "");
            lines += "\n";
        }
        return lines;
    }
    // Clicks the first row whose column 1 holds the text; with none it records a failure that does
    // not stop the test.
    void PickRowWith(const std::string& text)
    {
        Pump(10);
        HWND list = Box("超级列表框1");
        for (int row = 0; row < ListRowCount(list); ++row) {
            if (ListCell(list, row, 1) == text) {
                ClickListRow(list, row);
                return;
            }
        }
        ADD_FAILURE() << "no row " << text;
    }
};

// The book-type layout has three columns (id, code, type), and its rows come in code order: 00,
// O1, TP3.
TEST_F(CategoryWindowTest, BookTypesOpenWithTheirBoxesAndRowsInCodeOrder)
{
    gui::Form& window = Open(kBookTypeTag);
    EXPECT_EQ(ReadText((HWND)window.Handle()), "书刊类型管理窗口");
    EXPECT_TRUE(IsShown(Box("编码框")));
    EXPECT_FALSE(IsShown(Box("组名框")));
    EXPECT_EQ(ListColumnCount(Box("超级列表框1")), 3);
    EXPECT_EQ(Rows(), "00|未分类\nO1|数学\nTP3|计算机\n");
    PickRowWith("TP3");
    EXPECT_EQ(window["编码框"].Text(), "TP3");
    EXPECT_EQ(window["书刊类型框"].Text(), "计算机");
}

// Codes and names are keys without their blanks: a key that another row holds but for blanks
// (or ASCII letter case) is refused on add and on modify, quoted as typed, with its box emptied
// and focused; a rename onto another row's name would merge two categories for good. A new
// code is stored as it is compared, without its blanks; a key of blanks only is missing; a
// row's own code and name are no duplicate of themselves. A key stored with blanks (by an
// older version) is in use too, and its row is still changed under it.
TEST_F(CategoryWindowTest, KeysAreComparedAndStoredWithoutTheirBlanks)
{
    // Keys stored with blanks, one of them a full-width blank, so the cases below can check that
    // stored keys are compared without their blanks as well.
    Exec("insert into [书刊类别] (编码,类型) values ('T P5','光 学')");
    Exec("insert into [读者类别] (组名,可借天数,可续借次数) values ('教　师',90,3)");
    struct Case {
        const char* tag;
        const char* row;  // the row modified, none for an add
        std::vector<std::pair<const char*, const char*>> boxes;  // box, text
        const char* box;      // of the refusal, none when the row is written
        const char* refusal;  // the refusal's "title|text|style" line
    };
    const char* const books = "书刊类型管理";
    const char* const readers = "读者类别管理";
    const std::pair<const char*, const char*> days = {"可借天数框", "45"};
    const std::pair<const char*, const char*> renewals = {"可续借次数框", "1"};
    // The cases run in order and build on each other: the add of " TP 4 " stores TP4, which the
    // next case refuses as "TP4 "; the modify of TP3 to " TP3" succeeds because a row is no
    // duplicate of itself; the last two rewrite the rows stored with blanks.
    const Case cases[] = {
        {books,
         nullptr,
         {{"编码框", "T P3"}, {"书刊类型框", "物理"}},
         "编码框",
         "出错信息：|编码 ［T P3 ］已经被使用，请输入新编码！|48"},
        {books,
         nullptr,
         {{"编码框", " TP3"}, {"书刊类型框", "物理"}},
         "编码框",
         "出错信息：|编码 ［ TP3 ］已经被使用，请输入新编码！|48"},
        {books,
         nullptr,
         {{"编码框", "tp3 "}, {"书刊类型框", "物理"}},
         "编码框",
         "出错信息：|编码 ［tp3  ］已经被使用，请输入新编码！|48"},
        {books,
         nullptr,
         {{"编码框", " 　 "}, {"书刊类型框", "物理"}},
         "编码框",
         "提示信息：|请填写书刊类型编码！|64"},
        {books,
         nullptr,
         {{"编码框", "O4"}, {"书刊类型框", "数 学"}},
         "书刊类型框",
         "出错信息：|书刊类型 ［数 学 ］已经被使用，请输入新的类型名称！|48"},
        {books, nullptr, {{"编码框", " TP 4 "}, {"书刊类型框", "物理"}}, nullptr, nullptr},
        {books,
         nullptr,
         {{"编码框", "TP4 "}, {"书刊类型框", "化学"}},
         "编码框",
         "出错信息：|编码 ［TP4  ］已经被使用，请输入新编码！|48"},
        {readers,
         nullptr,
         {{"组名框", "管理员 "}, days, renewals},
         "组名框",
         "出错信息：|组名 ［管理员  ］已经被使用，请输入新组名！|48"},
        {readers,
         nullptr,
         {{"组名框", "高级 读者"}, days, renewals},
         "组名框",
         "出错信息：|组名 ［高级 读者 ］已经被使用，请输入新组名！|48"},
        {readers,
         nullptr,
         {{"组名框", "  "}, days, renewals},
         "组名框",
         "提示信息：|请填写读者类别名！|64"},
        {books,
         "TP3",
         {{"编码框", "TP3"}, {"书刊类型框", "数学 "}},
         "书刊类型框",
         "出错信息：|书刊类型 ［数学  ］已经被使用，请输入新的类型名称！|48"},
        {books,
         "TP3",
         {{"编码框", "O 1"}, {"书刊类型框", "计算机"}},
         "编码框",
         "出错信息：|编码 ［O 1 ］已经被使用，请输入新编码！|48"},
        {readers,
         "高级读者",
         {{"组名框", "普通 读者"}},
         "组名框",
         "出错信息：|组名 ［普通 读者 ］已经被使用，请输入新组名！|48"},
        {books, "TP3", {{"编码框", " TP3"}, {"书刊类型框", "计算机"}}, nullptr, nullptr},
        {readers, "高级读者", {{"组名框", "高级读者"}, {"可借天数框", "61"}}, nullptr, nullptr},
        {books,
         nullptr,
         {{"编码框", "t p5"}, {"书刊类型框", "化学"}},
         "编码框",
         "出错信息：|编码 ［t p5 ］已经被使用，请输入新编码！|48"},
        {books,
         nullptr,
         {{"编码框", "O5"}, {"书刊类型框", "光学"}},
         "书刊类型框",
         "出错信息：|书刊类型 ［光学 ］已经被使用，请输入新的类型名称！|48"},
        {books,
         "TP3",
         {{"编码框", "TP5"}, {"书刊类型框", "计算机"}},
         "编码框",
         "出错信息：|编码 ［TP5 ］已经被使用，请输入新编码！|48"},
        {readers,
         nullptr,
         {{"组名框", "教师"}, days, renewals},
         "组名框",
         "出错信息：|组名 ［教师 ］已经被使用，请输入新组名！|48"},
        {readers,
         "高级读者",
         {{"组名框", "教 师"}},
         "组名框",
         "出错信息：|组名 ［教 师 ］已经被使用，请输入新组名！|48"},
        {books, "T P5", {{"书刊类型框", "光 学 类"}}, nullptr, nullptr},
        {readers, "教　师", {{"可借天数框", "120"}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Open(c.tag);
        if (c.row) PickRowWith(c.row);
        for (const auto& [box, text] : c.boxes) Type(box, text);
        const std::string before = TablesSnapshot();
        // An answer is queued only where a box is expected, a refusal or a modify's success
        // message; an add that succeeds shows no box.
        if (c.refusal || c.row) script.AnswerMessageBox(kAnswerOk);
        guitest::Click(Box(c.row ? "修改按钮" : "添加按钮"));
        const std::string boxes = TakeBoxes();
        if (!c.refusal) {
            EXPECT_EQ(boxes.find("修改成功") != std::string::npos, c.row != nullptr) << boxes;
            continue;
        }
        EXPECT_EQ(boxes, std::string(c.refusal) + "\n");
        EXPECT_EQ(FocusedName(), c.box) << c.refusal;
        // Only an in-use refusal empties its box; a refusal for a missing key is checked just for
        // its text and focus.
        if (std::string(c.refusal).find("已经被使用") != std::string::npos) {
            EXPECT_EQ(Text(c.box), "") << c.refusal;  // a key in use is typed anew
        }
        // A refused add or modify leaves every table as it was.
        EXPECT_EQ(TablesSnapshot(), before) << c.refusal;
    }
    // " TP 4 " was stored as TP4, and 计算机 stays under TP3 with its four copies after the own-code
    // modify.
    EXPECT_EQ(FirstText("select [类型] from [书刊类别] where [编码]='TP4'"), "物理");
    EXPECT_EQ(FirstText("select [编码] from [书刊类别] where [类型]='计算机'"), "TP3");
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊类别]='计算机'"), "4");
    EXPECT_EQ(FirstText("select count(*) from [书刊类别]"), "5");
    EXPECT_EQ(FirstText("select [可借天数] from [读者类别] where [组名]='高级读者'"), "61");
    EXPECT_EQ(FirstText("select count(*) from [读者类别]"), "5");
    // The T P5 row is found under TP5 with the name as typed: the code box's text was written
    // without its blanks while the name kept them.
    EXPECT_EQ(FirstText("select [类型] from [书刊类别] where [编码]='TP5'"), "光 学 类");
    EXPECT_EQ(FirstText("select [可借天数] from [读者类别] where [组名]='教　师'"), "120");
}

// A rename is carried into the main list at once when it shows the copies or readers renamed
// (the texts of the rows it has shown are kept, so that it repaints without reading them);
// a list of anything else keeps its mode.
TEST_F(CategoryWindowTest, ARenameRefreshesTheMainListThatShowsTheRenamedRows)
{
    gui::ListView& list = MainWindow().Get<gui::ListView>("超级列表框");
    // The rows of the main list whose cell in the column holds the text.
    auto rowsWith = [&](int column, const std::string& text) {
        int rows = 0;
        for (int row = 0; row < list.RowCount(); ++row) rows += list.Cell(row, column) == text;
        return rows;
    };
    struct Case {
        const std::string& tag;
        const char* row;  // the category row renamed, by its column 1
        const char* box;
        const char* oldName;
        const char* newName;
        void (*show)();  // the main list's mode before the rename
        const char* listTag;
        int column;  // of the category in the rows of that mode
        int renamedRows;
    };
    // Four situations: a book type renamed under the book list (4 copies in column 5), a reader
    // category under the reader list (1 reader in column 6), and two renames whose rows the list
    // does not show, where 0 rows match before and after and the list's tag must be unchanged.
    const Case cases[] = {
        {kBookTypeTag, "TP3", "书刊类型框", "计算机", "计算机科学", ShowBookList, "书刊列表", 5, 4},
        {kReaderCategoryTag, "普通读者", "组名框", "普通读者", "一般读者", ShowReaderList,
         "读者列表", 6, 1},
        {kBookTypeTag, "O1", "书刊类型框", "数学", "高等数学", ShowReaderList, "读者列表", 6, 0},
        {kReaderCategoryTag, "高级读者", "组名框", "高级读者", "资深读者",
         [] { ShowLoanList(kAllLoans); }, "借还列表", 6, 0},
    };
    for (const Case& c : cases) {
        c.show();
        // Checks the starting count first, so a later count of the new name is known to come from
        // the rename.
        EXPECT_EQ(rowsWith(c.column, c.oldName), c.renamedRows) << c.oldName;
        Open(c.tag);
        PickRowWith(c.row);
        Type(c.box, c.newName);
        script.AnswerMessageBox(kAnswerOk);
        guitest::Click(Box("修改按钮"));
        EXPECT_NE(TakeBoxes().find("修改成功"), std::string::npos) << c.newName;
        EXPECT_EQ(list.Tag(), c.listTag) << c.newName;
        EXPECT_EQ(rowsWith(c.column, c.newName), c.renamedRows) << c.newName;
        EXPECT_EQ(rowsWith(c.column, c.oldName), 0) << c.newName;
    }
}

// The boxes follow the current row however it moves: after the arrow keys a modify writes
// the boxes of the row on show, never the row picked before onto it.
TEST_F(CategoryWindowTest, TheBoxesFollowTheRowMovedByTheArrowKeys)
{
    struct Case {
        const char* tag;
        const char* firstRow;
        int key;
        const char* box;
        const char* shown;  // in the box after the key
    };
    const Case cases[] = {
        {"书刊类型管理", "O1", VK_DOWN, "编码框", "TP3"},
        {"读者类别管理", "高级读者", VK_UP, "组名框", "普通读者"},
    };
    for (const Case& c : cases) {
        Open(c.tag);
        PickRowWith(c.firstRow);
        MoveFocus(Box("超级列表框1"));
        PressKey(Box("超级列表框1"), c.key);
        Pump(10);
        EXPECT_EQ(CategoryWindow()[c.box].Text(), c.shown) << c.tag;
        // The modify writes the row on show with its own values, so it reports success and changes
        // no table.
        const std::string before = TablesSnapshot();
        EXPECT_NE(Click("修改按钮").find("修改成功"), std::string::npos) << c.tag;
        EXPECT_EQ(TablesSnapshot(), before) << c.tag;
    }
}

// Loan days from 1 to 3650 and renewals from 0 to 99, whole numbers: anything else is
// refused before anything is written, on add and on modify.
TEST_F(CategoryWindowTest, LoanDaysAndRenewalsOutsideTheirRangesAreRefused)
{
    // Range refusals carry style 48, unlike the empty-box refusals' 64.
    const std::string days = "提示信息：|可借天数必须是 1 到 3650 之间的整数，请重新填写！|48\n";
    const std::string renewals =
        "提示信息：|可续借次数必须是 0 到 99 之间的整数，请重新填写！|48\n";
    struct Case {
        const char* days;
        const char* renewals;
        std::string refusal;  // empty when the row is taken
        const char* focus;
    };
    // Each bound is tried just outside its range, plus text and a fraction for the days; the last
    // two cases sit on the bounds and are taken.
    const Case cases[] = {
        {"0", "1", days, "可借天数框"},
        {"-5", "1", days, "可借天数框"},
        {"3651", "1", days, "可借天数框"},
        {"三十", "1", days, "可借天数框"},
        {"7.5", "1", days, "可借天数框"},
        {"30", "-1", renewals, "可续借次数框"},
        {"30", "100", renewals, "可续借次数框"},
        {"1", "0", "", nullptr},
        {"3650", "99", "", nullptr},
    };
    Open(kReaderCategoryTag);
    int added = 0;
    for (const Case& c : cases) {
        // added grows only on a taken row, so a refused case's name is reused by the next case and
        // every taken row gets a fresh name that cannot hit the duplicate check.
        const std::string name = "教师" + std::to_string(added);
        Type("组名框", name);
        Type("可借天数框", c.days);
        Type("可续借次数框", c.renewals);
        const std::string before = TablesSnapshot();
        if (c.focus) script.AnswerMessageBox(kAnswerOk);
        guitest::Click(Box("添加按钮"));
        const std::string boxes = TakeBoxes();
        EXPECT_EQ(boxes, c.refusal) << c.days << " " << c.renewals;
        if (c.focus) {
            EXPECT_EQ(FocusedName(), c.focus) << c.days << " " << c.renewals;
            EXPECT_EQ(TablesSnapshot(), before);
            continue;
        }
        // The two columns are joined with a bar, so the case 1, 0 reads back "1|0".
        EXPECT_EQ(FirstText("select [可借天数]||'|'||[可续借次数] from [读者类别] where [组名]='" +
                            name + "'"),
                  std::string(c.days) + "|" + c.renewals);
        ++added;
    }
    // The same range check holds for a modify: 0 days on an existing row is refused with nothing
    // written.
    PickRowWith("高级读者");
    Type("可借天数框", "0");
    const std::string before = TablesSnapshot();
    EXPECT_EQ(Click("修改按钮"), days);
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(CategoryWindowTest, EmptyBoxesAreRefusedInTheirOrderWithTheFocusOnTheBox)
{
    struct Case {
        const char* tag;
        std::vector<std::pair<const char*, const char*>> boxes;  // box, text
        const char* message;
        const char* focus;
    };
    // The checks run in the order of the boxes (code before name; group, then days, then
    // renewals), and the first empty box met is the one refused and focused.
    const Case cases[] = {
        {"书刊类型管理",
         {{"编码框", ""}, {"书刊类型框", "物理"}},
         "请填写书刊类型编码！",
         "编码框"},
        {"书刊类型管理",
         {{"编码框", "O4"}, {"书刊类型框", ""}},
         "请填写书刊类型名称！",
         "书刊类型框"},
        {"读者类别管理",
         {{"组名框", ""}, {"可借天数框", "9"}, {"可续借次数框", "1"}},
         "请填写读者类别名！",
         "组名框"},
        {"读者类别管理",
         {{"组名框", "教师"}, {"可借天数框", ""}, {"可续借次数框", "1"}},
         "请填写可借天数！",
         "可借天数框"},
        {"读者类别管理",
         {{"组名框", "教师"}, {"可借天数框", "9"}, {"可续借次数框", ""}},
         "请填写可续借次数！",
         "可续借次数框"},
    };
    const std::string before = TablesSnapshot();
    for (const Case& c : cases) {
        Open(c.tag);
        for (const auto& [box, text] : c.boxes) Type(box, text);
        EXPECT_EQ(Click("添加按钮"), std::string("提示信息：|") + c.message + "|64\n");
        EXPECT_EQ(FocusedName(), c.focus) << c.message;
    }
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(CategoryWindowTest, ReaderCategoriesOpenWithTheirBoxesAndAnAddListsThemByName)
{
    gui::Form& window = Open(kReaderCategoryTag);
    EXPECT_EQ(ReadText((HWND)window.Handle()), "读者类别管理窗口");
    EXPECT_TRUE(IsShown(Box("组名框")));
    EXPECT_FALSE(IsShown(Box("编码框")));
    // The group box is placed at top 2 in the reader layout.
    EXPECT_EQ(window["读者分组框"].GetPlace().top, 2);
    // At opening the rows come in their stored order; after the add below the list shows them in
    // name order.
    EXPECT_EQ(Rows(), "普通读者|30|1\n高级读者|60|2\n管理员|90|3\n超级管理员|120|5\n");
    Type("组名框", "教师");
    // Blanks around the number are dropped: " 45 " is stored as 45.
    Type("可借天数框", " 45 ");
    Type("可续借次数框", "1");
    guitest::Click(Box("添加按钮"));
    EXPECT_EQ(TakeBoxes(), "");
    EXPECT_EQ(FirstText("select [可借天数] from [读者类别] where [组名]='教师'"), "45");
    EXPECT_EQ(Rows(), "超级管理员|120|5\n高级读者|60|2\n管理员|90|3\n教师|45|1\n普通读者|30|1\n");
}

TEST_F(CategoryWindowTest, ARenameIsCarriedIntoEveryCopyAndReader)
{
    gui::Form& window = Open(kBookTypeTag);
    PickRowWith("TP3");
    // Code and name change in one modify; the success text names the old and new type.
    Type("编码框", "TP31");
    Type("书刊类型框", "计算机科学");
    EXPECT_EQ(
        Click("修改按钮"),
        "提示信息：|书刊类型修改成功！库里所有原为［计算机］的书刊都更新为［计算机科学］了！|64\n");
    // All four copies of 计算机 move to the new name, and none keep the old one.
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊类别]='计算机科学'"), "4");
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊类别]='计算机'"), "0");
    EXPECT_EQ(FirstText("select [编码] from [书刊类别] where [类型]='计算机科学'"), "TP31");
    EXPECT_EQ(Rows(), "00|未分类\nO1|数学\nTP31|计算机科学\n");

    Open(kReaderCategoryTag);
    PickRowWith("普通读者");
    EXPECT_EQ(window["可借天数框"].Text(), "30");
    // Reader R001 holds 普通读者, so the rename must reach it in 读者库.
    Type("组名框", "一般读者");
    Type("可借天数框", "20");
    EXPECT_EQ(
        Click("修改按钮"),
        "提示信息：|读者类别修改成功！所有原为［普通读者］的读者类别都更新为［一般读者］了！|64\n");
    EXPECT_EQ(FirstText("select [读者类别] from [读者库] where [证卡编码]='R001'"), "一般读者");
    EXPECT_EQ(FirstText("select [可借天数] from [读者类别] where [组名]='一般读者'"), "20");
    // After the modify the list is read again in name order, with the new name and its 20 days.
    EXPECT_EQ(Rows(), "超级管理员|120|5\n高级读者|60|2\n管理员|90|3\n一般读者|20|1\n");
}

TEST_F(CategoryWindowTest, AFailedRenameRollsTheCategoryRowBack)
{
    // The trigger aborts any update of the category column in 书刊库, so the rename of the copies
    // fails after the category row was changed; an equal snapshot shows that change undone with
    // it.
    Exec(
        "create trigger 拒绝改名 before update of [书刊类别] on [书刊库] "
        "begin select raise(abort, '拒绝'); end");
    Open(kBookTypeTag);
    const std::string before = TablesSnapshot();
    PickRowWith("TP3");
    Type("书刊类型框", "计算机科学");
    EXPECT_EQ(Click("修改按钮"), "提示信息：|修改书刊库时出错！\r\n代码[AP000M6]|64\n");
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(CategoryWindowTest, NoRowPickedIsAFailureOfTheModifyAndTheDelete)
{
    for (const char* tag : {"书刊类型管理", "读者类别管理"}) {
        Open(tag);
        const bool books = std::string(tag) == "书刊类型管理";
        const std::string before = TablesSnapshot();
        // The boxes are filled so that only the missing row can cause the refusal.
        for (const auto& [box, text] :
             books ? std::vector<std::pair<const char*, const char*>>{{"编码框", "新"},
                                                                      {"书刊类型框", "新类"}}
                   : std::vector<std::pair<const char*, const char*>>{
                         {"组名框", "新"}, {"可借天数框", "9"}, {"可续借次数框", "1"}})
            Type(box, text);
        EXPECT_EQ(Click("修改按钮"), books
                                         ? "提示信息：|修改书刊类型库时出错！\r\n代码[AP000M5]|64\n"
                                         : "提示信息：|修改读者类别时出错！\r\n代码[AP000N5]|64\n");
        // Yes answers the delete's confirmation and Ok the error that follows; only the error code
        // is checked, since the confirmation comes first.
        script.AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerOk);
        guitest::Click(Box("删除按钮"));
        EXPECT_NE(TakeBoxes().find(books ? "代码[AP000M7]" : "代码[AP000N7]"), std::string::npos);
        EXPECT_EQ(TablesSnapshot(), before);
    }
}

TEST_F(CategoryWindowTest, BuiltInRowsAreNeverDeleted)
{
    // A row whose code is 未分类 is built in too, whatever its name, as is the row named 未分类 under
    // code 00.
    Exec("insert into [书刊类别] (编码,类型) values ('未分类','旧分类')");
    struct Case {
        const char* tag;
        const char* row;  // column 1 of the row
        const char* refusal;
    };
    const Case cases[] = {
        {"书刊类型管理", "00", "删除失败！内置书刊类型无法删除！"},      // name 未分类
        {"书刊类型管理", "未分类", "删除失败！内置书刊类型无法删除！"},  // code 未分类
        {"读者类别管理", "普通读者", "删除失败！内置读者类别无法删除！"},
        {"读者类别管理", "高级读者", "删除失败！内置读者类别无法删除！"},
        {"读者类别管理", "管理员", "删除失败！内置读者类别无法删除！"},
        {"读者类别管理", "超级管理员", "删除失败！内置读者类别无法删除！"},
    };
    const std::string before = TablesSnapshot();
    for (const Case& c : cases) {
        Open(c.tag);
        PickRowWith(c.row);
        script.AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerOk);
        guitest::Click(Box("删除按钮"));
        const std::string boxes = TakeBoxes();
        // Searched rather than compared, since the confirmation box comes before the refusal;
        // these refusals are titled without the colon.
        EXPECT_NE(boxes.find(std::string("提示信息|") + c.refusal + "|48"), std::string::npos)
            << c.row << ": " << boxes;
    }
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(CategoryWindowTest, DeletingAsksFirstAndLeavesTheCopiesWithTheName)
{
    Open(kBookTypeTag);
    PickRowWith("O1");
    const std::string before = TablesSnapshot();
    // Style 52 is the exclamation style 48 with Yes and No buttons; answering No changes nothing.
    EXPECT_EQ(Click("删除按钮", kAnswerNo),
              "提示信息：|不推荐使用删除功能，尤其是对已经使过的类型！是否确定要删除此类型！|52\n");
    EXPECT_EQ(TablesSnapshot(), before);
    PickRowWith("O1");  // the list was read again after the No
    script.AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerOk);
    guitest::Click(Box("删除按钮"));
    EXPECT_EQ(TakeBoxes(),
              "提示信息：|不推荐使用删除功能，尤其是对已经使过的类型！是否确定要删除此类型！|52\n"
              "提示信息：|数据已经删除，将不可恢复！|64\n");
    EXPECT_EQ(Rows(), "00|未分类\nTP3|计算机\n");
    // Deleting the type leaves its two copies in 书刊库 still naming 数学.
    EXPECT_EQ(FirstText("select count(*) from [书刊库] where [书刊类别]='数学'"), "2");
}

// The main window's two buttons while the window is open: the window turns to the other
// table, and what it then writes goes to that table.
TEST_F(CategoryWindowTest, AnOpenWindowTurnsToTheTableOfTheOtherButton)
{
    gui::Form& window = Open(kBookTypeTag);
    PickRowWith("TP3");
    // The reader-category button of the main window turns the open window: its title, its boxes
    // and its four columns (id, group, days, renewals).
    OpenReaderCategoryManagement();
    Pump(10);
    EXPECT_EQ(ReadText((HWND)window.Handle()), "读者类别管理窗口");
    EXPECT_FALSE(IsShown(Box("编码框")));
    EXPECT_TRUE(IsShown(Box("组名框")));
    EXPECT_EQ(ListColumnCount(Box("超级列表框1")), 4);
    EXPECT_EQ(Rows(), "普通读者|30|1\n高级读者|60|2\n管理员|90|3\n超级管理员|120|5\n");
    Type("组名框", "教师");
    Type("可借天数框", "60");
    Type("可续借次数框", "2");
    guitest::Click(Box("添加按钮"));
    EXPECT_EQ(FirstText("select count(*) from [读者类别] where [组名]='教师'"), "1");
    // The add went to 读者类别 only; 书刊类别 keeps its three rows.
    EXPECT_EQ(FirstText("select count(*) from [书刊类别]"), "3");

    OpenBookTypeManagement();
    Pump(10);
    EXPECT_EQ(ReadText((HWND)window.Handle()), "书刊类型管理窗口");
    EXPECT_EQ(Rows(), "00|未分类\nO1|数学\nTP3|计算机\n");
    // Turning back shows the book types again, with no box shown.
    EXPECT_EQ(TakeBoxes(), "");
}

TEST_F(CategoryWindowTest, AGuestChangesNoCategory)
{
    // The guest is refused before any other check: the add with valid boxes, the modify of a
    // picked row, and the delete without its confirmation box are each answered only by the
    // refusal.
    Globals().CurrentUserName = "游客";
    Open(kBookTypeTag);
    const std::string before = TablesSnapshot();
    Type("编码框", "X1");
    Type("书刊类型框", "新类");
    const std::string refused = "提示信息：|当前用户无权进行此操作！|48\n";
    EXPECT_EQ(Click("添加按钮"), refused);
    PickRowWith("TP3");
    EXPECT_EQ(Click("修改按钮"), refused);
    EXPECT_EQ(Click("删除按钮"), refused);
    Open(kReaderCategoryTag);
    PickRowWith("管理员");
    EXPECT_EQ(Click("修改按钮"), refused);
    EXPECT_EQ(TablesSnapshot(), before);
}
