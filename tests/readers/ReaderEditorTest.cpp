// The reader editor: registering, changing (counters included) and deleting readers, with the
// refusals, the rights and the checks of typed values.
#include "catalogue/EditorFixture.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/picture/ProgramPictures.h"
#include "readers/ReaderEditorWindow.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using platform::kAnswerNo;
using platform::kAnswerOk;
using platform::kAnswerYes;

namespace {

// Every expected box string in these tests has this form: title, text and style joined by '|' and
// ended by a newline.
const std::string kDeleteQuestion = "提示信息：|读者信息删除后将不可恢复，是否真的要删除|4\n";

// Joins text to itself times times. A count of zero or less gives an empty string.
std::string Repeated(const std::string& text, int times)
{
    std::string all;
    for (int n = 0; n < times; ++n) all += text;
    return all;
}

}  // namespace

// Helpers over EditorFixture for the reader editor form. Boxes are read and set by their control
// names. Save presses the save button, answers the single box it expects and returns the boxes
// recorded.
class ReaderEditorTest : public EditorFixture {
protected:
    gui::Form& Editor() { return ReaderEditorWindow(); }
    HWND Box(const std::string& name) { return Control(Editor(), name); }
    void Set(const std::string& box, const std::string& text) { Editor()[box].SetText(text); }
    std::string Get(const std::string& box) { return Editor()[box].Text(); }
    // Loading with the register tag opens the editor in its 注册 mode, as the first test checks.
    gui::Form& OpenForRegister() { return LoadWithTag(Editor(), kReaderRegisterTag); }
    // Edit mode is reached as the operator reaches it: select the reader's row in the shared list
    // and open it. Pump(10) runs pending messages before the test reads the editor.
    gui::Form& OpenForEdit(const std::string& card)
    {
        SelectReaderRow(card);
        OpenReaderForEdit();
        Pump(10);
        return Editor();
    }
    std::string Save() { return ClickAnsweringOneBox(Editor(), "添加按钮"); }
    // The delete button pressed and its question answered Yes: the boxes shown.
    std::string ConfirmedDelete()
    {
        // The answers are queued before the click: Yes for the question, then Ok for the single
        // box that may follow it.
        script.AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerOk);
        Click(Box("删除按钮"));
        return TakeBoxes();
    }
    std::string Stored(const std::string& card, const std::string& column)
    {
        // The card and column go straight into the SQL text. The tests pass only their own fixed
        // values.
        return FirstText("select [" + column + "] from [读者库] where [证卡编码]='" + card + "'");
    }
    // The main window's list serves several views. Its tag names the view it shows, and these
    // tests expect it to be back on the reader list after a save.
    gui::ListView& SharedList() { return MainWindow().Get<gui::ListView>("超级列表框"); }
};

TEST_F(ReaderEditorTest, ARegisterStoresTheReaderWithTheDefaultPhotoAndCloses)
{
    gui::Form& editor = OpenForRegister();
    EXPECT_EQ(ReadText((HWND)editor.Handle()), "注册读者信息");
    EXPECT_EQ(ReadText(Box("添加按钮")), "注册");
    EXPECT_EQ(editor["添加按钮"].Left(), 440);
    EXPECT_FALSE(IsShown(Box("删除按钮")));
    EXPECT_EQ(FocusedName(), "证卡编码编辑框");
    // A new registration is offered the card 0000. TheUntouchedDefaultCardIsTakenOnce shows that
    // this default can be taken only once.
    EXPECT_EQ(Get("证卡编码编辑框"), "0000");
    EXPECT_EQ(Get("借书次数编辑框"), "0");
    EXPECT_EQ(Get("读者类别组合框"), "普通读者");
    // The category combo holds four items from the fixture, with 普通读者 preselected. The sex combo
    // starts with nothing chosen.
    EXPECT_EQ(ComboCount(Box("读者类别组合框")), 4);
    EXPECT_EQ(ComboCurrent(Box("性别组合框")), -1);

    Set("证卡编码编辑框", "S 2018 01");
    // Typing key by key lets the editor fill the input code from the name: 王小明 gives WXM.
    TypeText(Box("姓名编辑框"), "王小明");
    EXPECT_EQ(Get("输入码编辑框"), "WXM");
    // Item 1 is stored as 高级读者, as the row checked below shows.
    ChooseComboItem(Box("读者类别组合框"), 1);
    Set("班级编辑框", "三年级二班");
    Set("移动电话编辑框", "13800000000");
    // The single quote in the remark checks that the text reaches the table intact.
    Set("备注编辑框", "O'Neil 的同学");
    EXPECT_EQ(Save(), "提示信息：|恭喜！读者信息注册成功！|64\n");
    EXPECT_FALSE(editor.IsLoaded());

    const std::string card = "S201801";  // stored without its blanks
    // All the columns are read in one query, joined by '|'. The two empty fields are sex and room,
    // which were never set.
    EXPECT_EQ(FirstText("select [姓名]||'|'||[输入码]||'|'||[性别]||'|'||[读者类别]||'|'||[班级]"
                        "||'|'||[所在书室]||'|'||[移动电话]||'|'||[备注]||'|'||[借书次数]||'|'||"
                        "[未还本数] from [读者库] where [证卡编码]='" +
                        card + "'"),
              "王小明|WXM||高级读者|三年级二班||13800000000|O'Neil 的同学|0|0");
    platform::DbValue photo;
    ASSERT_TRUE(MainConnection().ReadValue(
        "select [图片] from [读者库] where [证卡编码]='" + card + "'", photo));
    // A register without a chosen photo stores the DefaultPortrait program picture.
    EXPECT_EQ(photo.text, platform::ProgramPicture("DefaultPortrait"));
    EXPECT_EQ(SharedList().Tag(), "读者列表");
    // After the save the list is refreshed. The fixture's four readers plus the new one make five
    // rows.
    EXPECT_EQ(SharedList().RowCount(), 5);
}

TEST_F(ReaderEditorTest, TheCardAndTheNameAreRequiredAndTheCardMustBeNew)
{
    OpenForRegister();
    // Snapshot of every table, compared at the end to prove that none of the refusals wrote
    // anything.
    const std::string before = TablesSnapshot();
    Set("证卡编码编辑框", "");
    EXPECT_EQ(Save(), "提示信息：|请填写学号！|48\n");
    EXPECT_EQ(FocusedName(), "证卡编码编辑框");
    // Once its blank is removed, "R 001" collides with the fixture's R001. The checks run in
    // order: card present, then name present, then card unused. The refusal quotes the card as
    // typed, followed by a blank.
    Set("证卡编码编辑框", "R 001");  // R001 without its blank
    EXPECT_EQ(Save(), "提示信息：|请填写姓名！|48\n");
    EXPECT_EQ(FocusedName(), "姓名编辑框");
    Set("姓名编辑框", "张三");
    EXPECT_EQ(Save(), "出错信息：|学号 ［R 001 ］已经被使用，请换个学号！|48\n");
    EXPECT_EQ(FocusedName(), "证卡编码编辑框");
    EXPECT_EQ(TablesSnapshot(), before);
}

// A card code is stored as it is compared, without its blanks: "S 2018 01" and "S201801" are
// one card, and blanks only are no card.
TEST_F(ReaderEditorTest, ACardIsComparedAndStoredWithoutItsBlanks)
{
    struct Case {
        const char* typed;
        const char* refusal;  // none when the reader is registered
    };
    // The first case registers S201801. Each later spelling differs from it only by spaces (ASCII
    // or the ideographic one) or by letter case, and each is refused. Input that is all blanks
    // counts as no card at all.
    const Case cases[] = {
        {"S 2018 01", nullptr},
        {"S201801", "出错信息：|学号 ［S201801 ］已经被使用，请换个学号！|48\n"},
        {" S201801", "出错信息：|学号 ［ S201801 ］已经被使用，请换个学号！|48\n"},
        {"s201801 ", "出错信息：|学号 ［s201801  ］已经被使用，请换个学号！|48\n"},
        {"S2018　01", "出错信息：|学号 ［S2018　01 ］已经被使用，请换个学号！|48\n"},
        {" 　 ", "提示信息：|请填写学号！|48\n"},
    };
    for (const Case& c : cases) {
        OpenForRegister();
        Set("证卡编码编辑框", c.typed);
        Set("姓名编辑框", "王小明");
        const std::string before = TablesSnapshot();
        const std::string boxes = Save();
        if (!c.refusal) {
            EXPECT_EQ(boxes, "提示信息：|恭喜！读者信息注册成功！|64\n");
            continue;
        }
        EXPECT_EQ(boxes, c.refusal);
        EXPECT_EQ(FocusedName(), "证卡编码编辑框") << c.typed;
        EXPECT_EQ(TablesSnapshot(), before) << c.typed;
        // A refused register leaves the editor open, so it is unloaded before the next case opens
        // it again.
        Editor().Unload();
    }
    // Exactly one reader was added, and it was stored under the card without its blanks.
    EXPECT_EQ(FirstText("select count(*) from [读者库] where [姓名]='王小明'"), "1");
    EXPECT_EQ(Stored("S201801", "姓名"), "王小明");
}

// A file of an older version may hold cards with blanks: such a card is in use whichever way
// it is typed, blanks and letter case aside, and its reader is still changed under it.
TEST_F(ReaderEditorTest, ACardStoredWithBlanksIsInUseAndItsReaderStillChanged)
{
    // These rows are inserted directly, so their cards keep the blanks, one of them an ideographic
    // space.
    Exec("insert into [读者库] (证卡编码,姓名,读者类别) values ('S 009','旧卡甲','普通读者')");
    Exec("insert into [读者库] (证卡编码,姓名,读者类别) values ('T　010','旧卡乙','普通读者')");
    // Each spelling matches one of the two stored cards once blanks and letter case are set aside.
    for (const char* typed : {"S 009", "S009", " s00 9", "T010", "T 010", "t　010"}) {
        OpenForRegister();
        Set("证卡编码编辑框", typed);
        Set("姓名编辑框", "王小明");
        const std::string before = TablesSnapshot();
        EXPECT_EQ(Save(),
                  std::string("出错信息：|学号 ［") + typed + " ］已经被使用，请换个学号！|48\n");
        EXPECT_EQ(TablesSnapshot(), before) << typed;
        Editor().Unload();
    }
    // The row stored as 'S 009' opens in edit mode, and the modify is written under that exact
    // stored key.
    gui::Form& editor = OpenForEdit("S 009");
    EXPECT_EQ(Get("姓名编辑框"), "旧卡甲");
    Set("班级编辑框", "五班");
    EXPECT_EQ(Save(), "提示信息：|恭喜！读者信息修改成功！|64\n");
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(Stored("S 009", "班级"), "五班");
    // None of the refused registers left a row behind.
    EXPECT_EQ(FirstText("select count(*) from [读者库] where [姓名]='王小明'"), "0");
}

TEST_F(ReaderEditorTest, TheUntouchedDefaultCardIsTakenOnce)
{
    std::string boxes;
    for (const char* name : {"甲", "乙"}) {
        OpenForRegister();
        Set("姓名编辑框", name);
        boxes += Save();
    }
    // Both registers kept the default card 0000. The first takes it. The second is refused, and
    // its editor stays open.
    EXPECT_EQ(boxes,
              "提示信息：|恭喜！读者信息注册成功！|64\n"
              "出错信息：|学号 ［0000 ］已经被使用，请换个学号！|48\n");
    EXPECT_EQ(FirstText("select count(*) from [读者库] where [证卡编码]='0000'"), "1");
    EXPECT_TRUE(Editor().IsLoaded());
}

TEST_F(ReaderEditorTest, EditModeShowsTheReaderAndAModifyWritesTheCounters)
{
    gui::Form& editor = OpenForEdit("R002");
    EXPECT_EQ(ReadText((HWND)editor.Handle()), "修改读者信息");
    EXPECT_EQ(ReadText(Box("添加按钮")), "修改");
    EXPECT_TRUE(IsShown(Box("删除按钮")));
    EXPECT_FALSE(IsEnabled(Box("证卡编码编辑框")));
    EXPECT_EQ(FocusedName(), "姓名编辑框");
    // The fixture's values for R002, shown in each box after loading.
    for (const auto& [box, text] :
         std::vector<std::pair<const char*, const char*>>{{"证卡编码编辑框", "R002"},
                                                          {"姓名编辑框", "李四"},
                                                          {"输入码编辑框", "LS"},
                                                          {"性别组合框", "女"},
                                                          {"读者类别组合框", "高级读者"},
                                                          {"班级编辑框", "二班"},
                                                          {"借书次数编辑框", "3"},
                                                          {"未还本数编辑框", "2"}})
        EXPECT_EQ(Get(box), text) << box;
    // R002 has no stored photo, so in edit mode the picture box stays empty instead of showing the
    // default portrait.
    EXPECT_FALSE(editor.Get<gui::PictureControl>("照片框").HasPicture());  // none stored

    Set("借书次数编辑框", "7");
    Set("未还本数编辑框", "4");
    Set("工作电话编辑框", "010-1234");
    EXPECT_EQ(Save(), "提示信息：|恭喜！读者信息修改成功！|64\n");
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(Stored("R002", "借书次数"), "7");
    EXPECT_EQ(Stored("R002", "未还本数"), "4");
    EXPECT_EQ(Stored("R002", "工作电话"), "010-1234");
    EXPECT_EQ(Stored("R002", "读者类别"), "高级读者");
    EXPECT_EQ(SharedList().Tag(), "读者列表");
}

TEST_F(ReaderEditorTest, AReaderOfAnUnlistedCategoryOrSexOpensWithNoneChosen)
{
    Exec("update [读者库] set [性别]='未知' where [证卡编码]='R003'");
    OpenForEdit("R003");  // 进修生 has no row in 读者类别
    EXPECT_EQ(ComboCurrent(Box("读者类别组合框")), -1);
    EXPECT_EQ(ComboCurrent(Box("性别组合框")), -1);
    EXPECT_EQ(Save(), "提示信息：|恭喜！读者信息修改成功！|64\n");
    EXPECT_EQ(Stored("R003", "读者类别"), "");
    EXPECT_EQ(Stored("R003", "性别"), "");
}

// The counters are whole numbers of 0 or more; a counter is written only when the operator
// changed it, and only over the value that the editor read: a borrow at the desk while the
// editor is open is never undone by the editor's stale count.
TEST_F(ReaderEditorTest, ACounterIsWrittenOnlyWhenChangedAndOnlyOverTheValueRead)
{
    const std::string loans = "提示信息：|借书次数必须是 0 或更大的整数，请重新填写！|48\n";
    const std::string out = "提示信息：|未还本数必须是 0 或更大的整数，请重新填写！|48\n";
    const std::string stale =
        "提示信息|这位读者的借书次数或未还本数在本窗口打开后已有变动（可能刚办理了借还），"
        "请关闭本窗口重新打开后再修改！|48\n";
    const std::string saved = "提示信息：|恭喜！读者信息修改成功！|64\n";
    // A borrow of B005 by R002, written as the desk writes it.
    const char* const borrow[] = {
        "insert into [借还表] (证卡编码,姓名,书刊编码,书刊名称,书刊条码,借书日期,应还日期,"
        "借书操作员) values ('R002','李四','TS005','计算机网络','B005','2018/01/20','2018/03/21',"
        "'超级管理员')",
        "update [书刊库] set [状态]='出借',[被借次数]=[被借次数]+1 where [书刊条码]='B005'",
        "update [读者库] set [借书次数]=[借书次数]+1,[未还本数]=[未还本数]+1 where "
        "[证卡编码]='R002'",
    };
    struct Case {
        const char* name;
        bool borrowWhileOpen;
        std::vector<std::pair<const char*, const char*>> boxes;
        std::string boxesShown;
        const char* countersAfter;  // 借书次数|未还本数 stored afterwards
    };
    // Each case starts from R002 at 3 loans and 2 copies out. Blanks around a number are accepted:
    // " 7 " stores 7. In the borrow cases the desk raises the stored counts to 4 and 3 after the
    // editor read 3 and 2. An untouched counter leaves 4|3 in place. A changed counter no longer
    // matches the value read, so the save is refused as stale.
    const Case cases[] = {
        {"negative", false, {{"未还本数编辑框", "-1"}}, out, "3|2"},
        {"no number", false, {{"借书次数编辑框", "三"}}, loans, "3|2"},
        {"fraction", false, {{"借书次数编辑框", "3.5"}}, loans, "3|2"},
        {"changed", false, {{"借书次数编辑框", " 7 "}, {"未还本数编辑框", "5"}}, saved, "7|5"},
        {"unchanged, borrow while open", true, {{"工作电话编辑框", "010-1234"}}, saved, "4|3"},
        {"stale", true, {{"未还本数编辑框", "1"}}, stale, "4|3"},
    };
    for (const Case& c : cases) {
        Exec("update [读者库] set [借书次数]=3,[未还本数]=2 where [证卡编码]='R002'");
        gui::Form& editor = OpenForEdit("R002");
        // The borrow runs after the editor has read the counters and before any box is set.
        if (c.borrowWhileOpen)
            for (const char* statement : borrow) Exec(statement);
        for (const auto& [box, text] : c.boxes) Set(box, text);
        const std::string before = TablesSnapshot();
        EXPECT_EQ(Save(), c.boxesShown) << c.name;
        EXPECT_EQ(Stored("R002", "借书次数") + "|" + Stored("R002", "未还本数"), c.countersAfter)
            << c.name;
        // Any refusal keeps the editor open and leaves every table as it was.
        if (c.boxesShown != saved) {
            EXPECT_TRUE(editor.IsLoaded()) << c.name;
            EXPECT_EQ(TablesSnapshot(), before) << c.name;
        }
        editor.Unload();
        // Removes the loan row that the borrow added, so the next case starts with R002's own open
        // loans only.
        Exec("delete from [借还表] where [书刊条码]='B005'");
    }
    // The work phone saved in the unchanged-counters case survives, since no later case writes
    // that box.
    EXPECT_EQ(Stored("R002", "工作电话"), "010-1234");
}

// The count of copies out may not be set below the reader's loans still open in the loan
// table (each return takes one off it); the refusal names them and writes nothing.
TEST_F(ReaderEditorTest, TheCopiesOutAreNeverSetBelowTheOpenLoans)
{
    const std::string saved = "提示信息：|恭喜！读者信息修改成功！|64\n";
    struct Case {
        const char* card;
        const char* stored;  // 未还本数 before
        const char* typed;
        std::string boxes;
        const char* after;
    };
    // R002 has two open loans in the fixture, so 1 and 0 are refused. Any value of 2 or more is
    // saved, even one below the stored count, such as 5 to 2. R001 has no open loan and may go to
    // 0.
    const Case cases[] = {
        {"R002", "2", "1",
         "提示信息：|未还本数不能少于这位读者尚未归还的书刊数（2 本），请重新填写！|48\n", "2"},
        {"R002", "2", "0",
         "提示信息：|未还本数不能少于这位读者尚未归还的书刊数（2 本），请重新填写！|48\n", "2"},
        {"R002", "5", "2", saved, "2"},
        {"R002", "2", "3", saved, "3"},
        {"R001", "1", "0", saved, "0"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.card) + " " + c.stored + " to " + c.typed;
        Exec(std::string("update [读者库] set [未还本数]=") + c.stored + " where [证卡编码]='" +
             c.card + "'");
        gui::Form& editor = OpenForEdit(c.card);
        Set("未还本数编辑框", c.typed);
        const std::string before = TablesSnapshot();
        EXPECT_EQ(Save(), c.boxes) << what;
        EXPECT_EQ(Stored(c.card, "未还本数"), c.after) << what;
        if (c.boxes != saved) {
            // On a refusal the focus returns to the copies-out box so the operator can correct it.
            EXPECT_EQ(FocusedName(), "未还本数编辑框") << what;
            EXPECT_EQ(TablesSnapshot(), before) << what;
        }
        editor.Unload();
    }
}

TEST_F(ReaderEditorTest, AnEmptyNameWritesNothing)
{
    OpenForEdit("R001");
    const std::string before = TablesSnapshot();
    Set("姓名编辑框", "");
    EXPECT_EQ(Save(), "提示信息：|请填写姓名！|48\n");
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(ReaderEditorTest, TextsLongerThanTheirColumnsAreRefusedByName)
{
    struct Case {
        const char* box;
        std::string text;
        const char* caption;
        int size;
    };
    const Case cases[] = {
        {"姓名编辑框", Repeated("张", 26), "读者姓名", 50},  // 52 bytes
        {"电子邮箱编辑框", std::string(51, 'm'), "电子邮箱", 50},
        {"联系地址编辑框", std::string(256, 'a'), "联系地址", 255},
    };
    const std::string before = TablesSnapshot();
    // Both modes refuse the same texts. The snapshot taken before both loops shows that neither
    // mode wrote anything.
    for (const char* mode : {"注册", "修改"}) {
        for (const Case& c : cases) {
            if (std::string(mode) == "注册") {
                OpenForRegister();
                Set("证卡编码编辑框", "S1");
                Set("姓名编辑框", "新读者");
            } else {
                OpenForEdit("R001");
            }
            Set(c.box, c.text);
            EXPECT_EQ(Save(), std::string("提示信息：|") + c.caption + "太长，最多可填 " +
                                  std::to_string(c.size) +
                                  " 个字节（一个汉字占两个字节），请删减后再保存！|48\n");
            EXPECT_EQ(FocusedName(), c.box);
            Editor().Unload();
        }
    }
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(ReaderEditorTest, ADeleteIsRefusedWhileCopiesAreOut)
{
    gui::Form& editor = OpenForEdit("R002");  // 未还本数 2
    const std::string before = TablesSnapshot();
    // Answering No ends the delete after the question, with no further box.
    EXPECT_EQ(ClickAnsweringOneBox(editor, "删除按钮", kAnswerNo), kDeleteQuestion);
    EXPECT_EQ(ConfirmedDelete(), kDeleteQuestion + "提示信息|此人还有书未还，不可以删除！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    // The stored count decides, whatever the loan table holds.
    Exec("update [读者库] set [未还本数]=1 where [证卡编码]='R001'");
    OpenForEdit("R001");
    EXPECT_NE(ConfirmedDelete().find("此人还有书未还"), std::string::npos);
    EXPECT_EQ(Stored("R001", "姓名"), "张三");
}

// The loan table decides as well as the counter: a reader whose counter reads 0 with a loan
// still open is not deleted.
TEST_F(ReaderEditorTest, ADeleteIsRefusedWhileALoanIsOpenWhateverTheCounter)
{
    // The counter says 0 while R002's fixture loans are still open, so the loan table alone blocks
    // the delete.
    Exec("update [读者库] set [未还本数]=0 where [证卡编码]='R002'");
    gui::Form& editor = OpenForEdit("R002");
    const std::string before = TablesSnapshot();
    EXPECT_EQ(ConfirmedDelete(), kDeleteQuestion + "提示信息|此人还有书未还，不可以删除！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(ReaderEditorTest, ADeleteRemovesTheReaderAndKeepsTheLoans)
{
    Exec("update [读者库] set [未还本数]=0 where [证卡编码]='R002'");
    // Every loan of R002 is marked returned and its counter is 0, so nothing blocks the delete.
    // Its three loan rows are kept afterwards.
    Exec("update [借还表] set [还否]='已还' where [证卡编码]='R002'");
    gui::Form& editor = OpenForEdit("R002");
    // Only a Yes is queued, because a successful delete shows no box after the question and closes
    // the editor.
    script.AnswerMessageBox(kAnswerYes);
    Click(Box("删除按钮"));
    EXPECT_EQ(TakeBoxes(), kDeleteQuestion);
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(FirstText("select count(*) from [读者库] where [证卡编码]='R002'"), "0");
    EXPECT_EQ(FirstText("select count(*) from [借还表] where [证卡编码]='R002'"), "3");
    // The shared list drops from the fixture's four readers to three.
    EXPECT_EQ(SharedList().RowCount(), 3);
}

// The database refuses the delete: the failure is reported, nothing changes and the editor
// stays open on the reader.
TEST_F(ReaderEditorTest, ARefusedDeleteIsReportedAndChangesNothing)
{
    Exec("update [读者库] set [未还本数]=0 where [证卡编码]='R002'");
    Exec("update [借还表] set [还否]='已还' where [证卡编码]='R002'");
    // The trigger makes SQLite abort every delete on the reader table, so the refusal comes from
    // the database itself.
    Exec(
        "create trigger 拒绝删除 before delete on [读者库] "
        "begin select raise(abort, '拒绝'); end");
    gui::Form& editor = OpenForEdit("R002");
    const std::string before = TablesSnapshot();
    EXPECT_EQ(ConfirmedDelete(),
              kDeleteQuestion + "出错信息|读者信息删除失败！请联系管理员！\r\n代码[AP000R3]|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(Get("证卡编码编辑框"), "R002");
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(ReaderEditorTest, AReaderThatVanishedIsReported)
{
    gui::Form& editor = OpenForEdit("R001");
    // The row vanishes after the editor has read it. Save and delete each then find no row, say so
    // and write nothing.
    Exec("delete from [读者库] where [证卡编码]='R001'");
    const std::string before = TablesSnapshot();
    EXPECT_EQ(Save(), "提示信息|读者库中已没有这位读者（可能已被删除），无法修改！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_NE(ConfirmedDelete().find("读者库中已没有这位读者（可能已被删除），无需删除。"),
              std::string::npos);
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(TablesSnapshot(), before);
}

// A modify or delete keyed by a card that two rows carry (a file written before the cards
// were kept unique) would change both: it changes neither and says why.
TEST_F(ReaderEditorTest, AModifyOrDeleteThatWouldChangeTwoReadersChangesNone)
{
    // A second row with card R001 is inserted directly. Modify and delete each find two rows for
    // the key and refuse, with the editor left open.
    Exec("insert into [读者库] (证卡编码,姓名,读者类别) values ('R001','张三（重复）','普通读者')");
    const std::string several = "出错信息|读者库中不止一位读者的证卡编码是 ［R001 ］，无法确定要";
    const std::string before = TablesSnapshot();
    gui::Form& editor = OpenForEdit("R001");
    Set("班级编辑框", "五班");
    EXPECT_EQ(Save(), several + "修改哪一位，本次未作任何修改！请联系管理员！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(ConfirmedDelete(),
              kDeleteQuestion + several + "删除哪一位，本次未删除任何读者！请联系管理员！|48\n");
    EXPECT_TRUE(editor.IsLoaded());
    EXPECT_EQ(TablesSnapshot(), before);
}

TEST_F(ReaderEditorTest, AGuestSeesTheButtonsDisabledAndCannotWrite)
{
    // The user 游客 gets the save and delete buttons disabled in both modes.
    Globals().CurrentUserName = "游客";
    OpenForRegister();
    EXPECT_FALSE(IsEnabled(Box("添加按钮")));
    const std::string before = TablesSnapshot();
    Set("姓名编辑框", "游客的朋友");
    const std::string refused = "提示信息：|当前用户无权进行此操作！|48\n";
    script.AnswerMessageBox(kAnswerOk);
    // SaveReader is called directly because the disabled button cannot be clicked. The call still
    // checks the rights and shows the refusal.
    SaveReader();
    EXPECT_EQ(TakeBoxes(), refused);
    Editor().Unload();
    OpenForEdit("R001");
    EXPECT_FALSE(IsEnabled(Box("添加按钮")));
    EXPECT_FALSE(IsEnabled(Box("删除按钮")));
    // One Ok for each refusal, one from the save and one from the delete.
    script.AnswerMessageBox(kAnswerOk).AnswerMessageBox(kAnswerOk);
    SaveReader();
    DeleteReader();
    EXPECT_EQ(TakeBoxes(), refused + refused);
    EXPECT_EQ(TablesSnapshot(), before);
}
