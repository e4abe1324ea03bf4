// The editors and the category window while another program holds the library's file: a check
// that guards a write and cannot be read refuses the write, writing nothing, and Yes tries the
// save again; a look-up or a list that cannot be read says so, never "none". Each held read
// waits out the 5 s busy wait: one case per site.
#include <atomic>
#include <functional>
#include <thread>

#include "EditorFixture.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "database/HeldDatabaseFile.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "readers/ReaderEditorWindow.h"
#include "workspace/MainWindow.h"

using namespace guitest;
using platform::kAnswerNo;
using platform::kAnswerOk;
using platform::kAnswerYes;

namespace {

const std::string kRefusedWrite =
    "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用，本次没有保存任何内容。"
    "\r\n请关闭使用它的程序后重试。是否重试？|52\n";
const std::string kBusyRead =
    "提示信息！|暂时无法读取数据库文件，数据库文件可能正被其它程序使用。\r\n"
    "请关闭使用它的程序后重试。是否重试？|52\n";

}  // namespace

class BusyFileEditorTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        Exec("insert into [书刊类别] (编码,类型) values ('TP3','计算机')");
        Exec("insert into [书刊类别] (编码,类型) values ('O1','数学')");
    }
    // Runs `act` with the file held by another program (for writing, or only reading), which
    // lets it go as soon as a busy box shows (so that a Yes to the box finds it free) or else
    // once `act` is over.
    void WhileHeld(const std::function<void()>& act,
                   HeldDatabaseFile::Hold hold = HeldDatabaseFile::Hold::Writing)
    {
        HeldDatabaseFile held(databaseFile, hold);
        ASSERT_TRUE(held.Held());
        std::atomic<bool> over = false;
        std::thread holder([&] {
            auto busyBoxShown = [&] {
                for (const platform::ShownBox& box : script.Shown())
                    if (box.text.find("暂时无法读取数据库文件") != std::string::npos) return true;
                return false;
            };
            while (!over && !busyBoxShown()) Sleep(10);
            held.Release();
        });
        act();
        over = true;
        holder.join();
    }
    void Click(gui::Form& window, const std::string& button)
    {
        guitest::Click(Control(window, button));
    }
    void OpenReader(const std::string& card)
    {
        SelectReaderRow(card);
        OpenReaderForEdit();
        Pump(10);
    }
    void OpenBook(const std::string& barcode)
    {
        SelectBookRow(barcode);
        OpenBookForEdit(MainWindow().Get<gui::ListView>("超级列表框"));
        Pump(10);
    }
    void OpenCategories(const std::string& tag)
    {
        OpenCategoryWindow(tag, gui::LoadMode::Modeless);
        Pump(10);
    }
    void PickCategoryRow(const std::string& text)
    {
        auto& list = CategoryWindow().Get<gui::ListView>("超级列表框1");
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.Cell(row, 1) == text) list.SetCurrentRow(row);
        ShowCategoryRow();
    }
};

// Each guarded write with the file held: the busy box, answered Yes once the other program has
// let go, and then the check's own verdict on the free file. Nothing is written.
TEST_F(BusyFileEditorTest, ACheckThatCannotBeReadRefusesTheWriteAndYesChecksAgain)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;  // the file free
        std::vector<int> answers;
        std::function<void()> act;  // the file held
        std::string boxes;
    };
    const Case cases[] = {
        {"a register with a card in use",
         [&] {
             LoadWithTag(ReaderEditorWindow(), kReaderRegisterTag);
             ReaderEditorWindow()["证卡编码编辑框"].SetText("R001");
             ReaderEditorWindow()["姓名编辑框"].SetText("重复");
         },
         {kAnswerYes, kAnswerOk},
         [&] { Click(ReaderEditorWindow(), "添加按钮"); },
         kRefusedWrite + "出错信息：|学号 ［R001 ］已经被使用，请换个学号！|48\n"},
        {"a delete of a reader with copies out",
         [&] { OpenReader("R002"); },
         {kAnswerYes, kAnswerYes, kAnswerOk},
         [&] { Click(ReaderEditorWindow(), "删除按钮"); },
         "提示信息：|读者信息删除后将不可恢复，是否真的要删除|4\n" + kRefusedWrite +
             "提示信息|此人还有书未还，不可以删除！|48\n"},
        {"a modify below the open loans",
         [&] {
             OpenReader("R002");
             ReaderEditorWindow()["未还本数编辑框"].SetText("0");
         },
         {kAnswerYes, kAnswerOk},
         [&] { Click(ReaderEditorWindow(), "添加按钮"); },
         kRefusedWrite +
             "提示信息：|未还本数不能少于这位读者尚未归还的书刊数（2 本），请重新填写！|48\n"},
        {"an add of a barcode in use",
         [&] {
             LoadWithTag(BookEditorWindow(), kBookAddTag);
             for (const auto& [box, text] : {std::pair{"书刊条码框", "B001"},
                                             {"书刊名称框", "重复"},
                                             {"书刊编码框", "TP316"}})
                 BookEditorWindow()[box].SetText(text);
         },
         {kAnswerYes, kAnswerOk},
         [&] { Click(BookEditorWindow(), "添加按钮"); },
         kRefusedWrite + "出错信息：|图书ID ［B001 ］已经被使用，请重新确定ID！|48\n"},
        {"a modify of a copy out",
         [&] { OpenBook("B002"); },
         {kAnswerYes, kAnswerOk},
         [&] { Click(BookEditorWindow(), "添加按钮"); },
         kRefusedWrite + "提示信息|此书正在出借中，无法修改！|48\n"},
        {"a category add with a code in use",
         [&] {
             OpenCategories(kBookTypeTag);
             CategoryWindow()["编码框"].SetText("TP3");
             CategoryWindow()["书刊类型框"].SetText("新类");
         },
         {kAnswerYes, kAnswerOk},
         [&] { Click(CategoryWindow(), "添加按钮"); },
         kRefusedWrite + "出错信息：|编码 ［TP3 ］已经被使用，请输入新编码！|48\n"},
        {"a category modify to a code in use",
         [&] {
             OpenCategories(kBookTypeTag);
             PickCategoryRow("O1");
             CategoryWindow()["编码框"].SetText("TP3");
         },
         {kAnswerYes, kAnswerOk},
         [&] { Click(CategoryWindow(), "修改按钮"); },
         kRefusedWrite + "出错信息：|编码 ［TP3 ］已经被使用，请输入新编码！|48\n"},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::string before = TablesSnapshot();
        TakeBoxes();
        for (int answer : c.answers) script.AnswerMessageBox(answer);
        WhileHeld(c.act);
        EXPECT_EQ(TakeBoxes(), c.boxes) << c.what;
        EXPECT_EQ(TablesSnapshot(), before) << c.what;
        for (gui::Form* window : {&CategoryWindow(), &BookEditorWindow(), &ReaderEditorWindow()})
            window->Unload();
    }
}

// A save that would pass: No to the busy box writes nothing, Yes writes it once.
TEST_F(BusyFileEditorTest, NoToTheRefusedWriteWritesNothingAndYesWritesOnce)
{
    gui::Form& editor = LoadWithTag(ReaderEditorWindow(), kReaderRegisterTag);
    editor["证卡编码编辑框"].SetText("R009");
    editor["姓名编辑框"].SetText("新读者");
    const std::string before = TablesSnapshot();
    script.AnswerMessageBox(kAnswerNo);
    WhileHeld([&] { Click(editor, "添加按钮"); });
    EXPECT_EQ(TakeBoxes(), kRefusedWrite);
    EXPECT_EQ(TablesSnapshot(), before);
    EXPECT_TRUE(editor.IsLoaded());

    script.AnswerMessageBox(kAnswerYes).AnswerMessageBox(kAnswerOk);
    WhileHeld([&] { Click(editor, "添加按钮"); });
    EXPECT_EQ(TakeBoxes(), kRefusedWrite + "提示信息：|恭喜！读者信息注册成功！|64\n");
    EXPECT_EQ(FirstText("select count(*) from [读者库] where [证卡编码]='R009'"), "1");
}

// A save whose commit another program's readers keep out past the busy wait (its checks and
// its write have passed): everything is rolled back, the refusal is the busy file's, never the
// save's failure, and Yes once the readers have gone saves it once.
TEST_F(BusyFileEditorTest, ASaveWhoseCommitReadersKeepOutIsRefusedAsBusyAndYesSavesOnce)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> act;
        std::string saved;  // its box
        const char* count;  // of the rows saved
    } cases[] = {
        {"a reader registered",
         [&] {
             LoadWithTag(ReaderEditorWindow(), kReaderRegisterTag);
             ReaderEditorWindow()["证卡编码编辑框"].SetText("R009");
             ReaderEditorWindow()["姓名编辑框"].SetText("新读者");
         },
         [&] { Click(ReaderEditorWindow(), "添加按钮"); },
         "提示信息：|恭喜！读者信息注册成功！|64\n",
         "select count(*) from [读者库] where [证卡编码]='R009'"},
        {"a copy added",
         [&] {
             LoadWithTag(BookEditorWindow(), kBookAddTag);
             for (const auto& [box, text] : {std::pair{"书刊条码框", "B009"},
                                             {"书刊名称框", "新书"},
                                             {"书刊编码框", "TP316"}})
                 BookEditorWindow()[box].SetText(text);
         },
         [&] { Click(BookEditorWindow(), "添加按钮"); }, "提示信息：|图书添加成功！恭喜！|64\n",
         "select count(*) from [书刊库] where [书刊条码]='B009'"},
        {"a book type added",
         [&] {
             OpenCategories(kBookTypeTag);
             CategoryWindow()["编码框"].SetText("TP9");
             CategoryWindow()["书刊类型框"].SetText("新类");
         },
         [&] { Click(CategoryWindow(), "添加按钮"); }, "",
         "select count(*) from [书刊类别] where [编码]='TP9'"},
    };
    for (const auto& c : cases) {
        c.prepare();
        TakeBoxes();
        script.AnswerMessageBox(kAnswerYes);
        if (!c.saved.empty()) script.AnswerMessageBox(kAnswerOk);
        WhileHeld(c.act, HeldDatabaseFile::Hold::Reading);
        EXPECT_EQ(TakeBoxes(), kRefusedWrite + c.saved) << c.what;
        EXPECT_EQ(FirstText(c.count), "1") << c.what;
        for (gui::Form* window : {&CategoryWindow(), &BookEditorWindow(), &ReaderEditorWindow()})
            window->Unload();
    }
}

// Each look-up or list with the file held, answered No: the busy box, and nothing shown as
// read (no emptied box, no empty record shown, no list of old rows).
TEST_F(BusyFileEditorTest, ALookUpThatCannotBeReadSaysSoAndShowsNothingAsRead)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;  // the file free
        std::function<void()> act;      // the file held
        std::string boxesBefore;        // the boxes before the busy box
        std::function<std::string()> shown;
        std::string expected;
    };
    const Case cases[] = {
        {"a reader opened for edit",
         [&] {
             OpenReader("R001");
             SelectReaderRow("R002");
         },
         [&] { OpenReaderForEdit(); }, "",
         [&] { return std::to_string(ReaderEditorWindow().IsLoaded()); }, "0"},
        {"a copy opened for edit",
         [&] {
             OpenBook("B004");
             SelectBookRow("B001");
         },
         [&] { OpenBookForEdit(MainWindow().Get<gui::ListView>("超级列表框")); }, "",
         [&] { return std::to_string(BookEditorWindow().IsLoaded()); }, "0"},
        {"the category list after a delete's No",
         [&] {
             OpenCategories(kBookTypeTag);
             PickCategoryRow("O1");
             script.AnswerMessageBox(kAnswerNo);
         },
         [&] { Click(CategoryWindow(), "删除按钮"); },
         "提示信息：|不推荐使用删除功能，尤其是对已经使过的类型！是否确定要删除此类型！|52\n",
         [&] {
             return std::to_string(CategoryWindow().Get<gui::ListView>("超级列表框1").RowCount());
         },
         "0"},
        {"a title looked up for the prefill",
         [&] {
             LoadWithTag(BookEditorWindow(), kBookAddTag);
             BookEditorWindow()["书刊编码框"].SetText("X1");
         },
         [&] { TypeAndLeave(BookEditorWindow(), "书刊名称框", "数据结构", "书刊编码框"); }, "",
         [&] { return BookEditorWindow()["书刊编码框"].Text(); }, "X1"},
        {"the types read for the guess",
         [&] {
             LoadWithTag(BookEditorWindow(), kBookAddTag);
             BookEditorWindow().Get<gui::ComboBox>("书刊类别组合框").SetText("数学");
         },
         [&] { TypeAndLeave(BookEditorWindow(), "书刊编码框", "TP312", "书刊作者框"); }, "",
         [&] { return BookEditorWindow()["书刊类别组合框"].Text(); }, "数学"},
    };
    for (const Case& c : cases) {
        c.prepare();
        TakeBoxes();
        script.AnswerMessageBox(kAnswerNo);
        WhileHeld([&] {
            c.act();
            Pump(10);
        });
        EXPECT_EQ(TakeBoxes(), c.boxesBefore + kBusyRead) << c.what;
        EXPECT_EQ(c.shown(), c.expected) << c.what;
        for (gui::Form* window : {&CategoryWindow(), &BookEditorWindow(), &ReaderEditorWindow()})
            window->Unload();
    }
}

// Yes to a busy list reads it again once the file is free.
TEST_F(BusyFileEditorTest, YesToABusyListReadsItAgain)
{
    OpenCategories(kBookTypeTag);
    PickCategoryRow("O1");
    script.AnswerMessageBox(kAnswerNo).AnswerMessageBox(kAnswerYes);
    WhileHeld([&] { Click(CategoryWindow(), "删除按钮"); });
    EXPECT_EQ(TakeBoxes(),
              "提示信息：|不推荐使用删除功能，尤其是对已经使过的类型！是否确定要删除此类型！|52\n" +
                  kBusyRead);
    EXPECT_EQ(CategoryWindow().Get<gui::ListView>("超级列表框1").RowCount(), 3);
}
