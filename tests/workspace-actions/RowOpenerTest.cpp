// A double click on the shared list opens its row: the book and reader editors, the desk in
// return mode on a loan (modal), nothing off the rows.
#include <string>

#include "catalogue/BookEditorWindow.h"
#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "readers/ReaderEditorWindow.h"
#include "support/FixtureGuards.h"
#include "support/GuiDriver.h"
#include "workspace-actions/ListActionsFixture.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

using namespace guitest;

namespace {

// A key that this process or another holds as a system-wide hot key.
bool HotKeyTaken(UINT virtualKey)
{
    if (!RegisterHotKey(nullptr, 0x3001, 0, virtualKey)) return true;
    UnregisterHotKey(nullptr, 0x3001);
    return false;
}

// The desk's mode as the operator finds it: its caption, the commit button's caption and face,
// the mode word, the status caption, which controls can be used or are shown, its hot keys.
std::string DeskSetUp()
{
    gui::Form& desk = CirculationWindow();
    const auto control = [&](const char* name) { return (HWND)desk[name].Handle(); };
    const std::string& face = desk.Get<gui::PictureControl>("确定借还").Picture();
    std::string setUp = ReadText((HWND)desk.Handle()) + "|" + desk["确定借还"].Text() + "|";
    for (const char* kind : {"Borrow", "Return", "Renew"})
        if (face == platform::ProgramPicture(std::string(kind) + "Face")) setUp += kind;
    setUp += "|" + desk["标志标签"].Text() + "|" + desk["是否在库标签"].Text() + "|usable:";
    for (const char* name : {"借书按钮", "还书按钮", "续借按钮", "刷新按钮", "清除记录按钮",
                             "确定借还", "查找图书按钮"})
        if (IsEnabled(control(name))) setUp += std::string(" ") + name;
    setUp += "|shown:";
    for (const char* name : {"借书人框", "信息提醒标签"})
        if (IsShown(control(name))) setUp += std::string(" ") + name;
    setUp += "|hot keys:";
    for (UINT key : {VK_F2, VK_F3, VK_F4})
        if (HotKeyTaken(key)) setUp += " F" + std::to_string(key - VK_F1 + 1);
    return setUp;
}

}  // namespace

class RowOpenerTest : public ListActionsFixture {
protected:
    void DoubleClickRowWith(int column, const std::string& text)
    {
        const int row = SelectRowWith(column, text);
        DoubleClickListRow(MainControl("超级列表框"), row);
    }
    static std::string DeskText(const std::string& control)
    {
        return CirculationWindow()[control].Text();
    }
};

TEST_F(RowOpenerTest, ABookRowOpensTheCopyInTheBookEditor)
{
    ShowBookListPage();
    DoubleClickRowWith(4, "B004");
    gui::Form& editor = BookEditorWindow();
    ASSERT_TRUE(editor.IsLoaded());
    EXPECT_TRUE(IsShown((HWND)editor.Handle()));
    EXPECT_EQ(editor.Tag(), "修改");
    EXPECT_EQ(editor["书刊条码框"].Text(), "B004");
    EXPECT_EQ(editor["书刊名称框"].Text(), "编译原理");
    EXPECT_TRUE(IsWindowEnabled((HWND)MainWindow().Handle())) << "non-modal";
}

TEST_F(RowOpenerTest, AReaderRowOpensTheReaderInTheReaderEditor)
{
    ShowReaderListPage();
    DoubleClickRowWith(1, "R004");
    gui::Form& editor = ReaderEditorWindow();
    ASSERT_TRUE(editor.IsLoaded());
    EXPECT_EQ(editor.Tag(), "修改");
    EXPECT_EQ(editor["证卡编码编辑框"].Text(), "R004");
    EXPECT_EQ(editor["姓名编辑框"].Text(), "赵六");
}

// The copy is looked up, and of the reader's loans the one of that copy is selected (the
// second row: B002 is due first).
TEST_F(RowOpenerTest, AnUnreturnedLoanOpensTheDeskOnItsCopyWithThatLoanSelected)
{
    ShowLoanListPage();
    bool shown = false;
    WhenShown("CirculationWindow", [&] {
        shown = true;
        gui::Form& desk = CirculationWindow();
        EXPECT_EQ(desk.Tag(), "还书登记");
        EXPECT_EQ(ReadText((HWND)desk.Handle()), "还书登记");
        EXPECT_EQ(DeskText("书刊条码框"), "B007");
        EXPECT_EQ(DeskText("证卡编号框"), "R002");
        auto& loans = desk.Get<gui::ListView>("借书情况列表框");
        ASSERT_EQ(loans.CurrentRow(), 1);
        EXPECT_EQ(loans.Cell(1, 3), "B007");
        EXPECT_FALSE(IsWindowEnabled((HWND)MainWindow().Handle())) << "modal";
        Close((HWND)desk.Handle());
    });
    DoubleClickRowWith(5, "B007");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(CirculationWindow().IsLoaded()) << "the double click returns once it closed";
}

// A desk already open, in borrow or query mode, is turned to return mode whole, as it opens
// when it was closed: caption, commit button, set-up and hot keys of return mode, and modal.
TEST_F(RowOpenerTest, AnOpenDeskIsTurnedToReturnModeAsAFreshOneOpens)
{
    const std::string returnMode =
        "还书登记|确定 归还|Return|还书|借书操作：|usable: 借书按钮 还书按钮 续借按钮 刷新按钮 "
        "清除记录按钮 确定借还|shown: 信息提醒标签|hot keys: F2 F3 F4";
    const struct {
        const char* what;
        void (*openDesk)();
    } cases[] = {{"closed", nullptr},
                 {"in borrow mode", OpenCirculationDesk},
                 {"in query mode", OpenCirculationQuery}};
    for (const auto& c : cases) {
        ShowLoanListPage();
        if (c.openDesk) {
            c.openDesk();
            Pump(20);
            ASSERT_TRUE(IsShown((HWND)CirculationWindow().Handle())) << c.what;
        }
        std::string setUp;
        bool modal = false;
        WhenShown("CirculationWindow", [&] {
            setUp = DeskSetUp();
            modal = !IsWindowEnabled((HWND)MainWindow().Handle());
            EXPECT_EQ(DeskText("书刊条码框"), "B007") << c.what;
            EXPECT_EQ(CirculationWindow().Get<gui::ListView>("借书情况列表框").CurrentRow(), 1)
                << c.what;
            Close((HWND)CirculationWindow().Handle());
        });
        DoubleClickRowWith(5, "B007");
        EXPECT_EQ(setUp, returnMode) << c.what;
        EXPECT_TRUE(modal) << c.what;
        EXPECT_FALSE(CirculationWindow().IsLoaded()) << c.what;
        CirculationWindow().Unload();
        ExpectEveryWindowStepRan();
    }
}

TEST_F(RowOpenerTest, AReturnedLoanOpensTheDeskOnItsReader)
{
    ShowLoanListPage();
    bool shown = false;
    WhenShown("CirculationWindow", [&] {
        shown = true;
        EXPECT_EQ(CirculationWindow().Tag(), "还书登记");
        EXPECT_EQ(DeskText("证卡编号框"), "R002");
        EXPECT_EQ(DeskText("姓名编辑框"), "李四");
        EXPECT_EQ(DeskText("书刊条码框"), "");
        EXPECT_EQ(CirculationWindow().Get<gui::ListView>("借书情况列表框").RowCount(), 3);
        Close((HWND)CirculationWindow().Handle());
    });
    DoubleClickRowWith(5, "B006");
    EXPECT_TRUE(shown);
}

// Below the last row the click takes the selection away, and nothing opens.
TEST_F(RowOpenerTest, ADoubleClickOffTheRowsOpensNothing)
{
    for (void (*showPage)() : {ShowBookListPage, ShowReaderListPage, ShowLoanListPage}) {
        showPage();
        SharedList().SetCurrentRow(0);
        HWND list = MainControl("超级列表框");
        const LPARAM below = MAKELPARAM(200, 400);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, below);
        SendMessageW(list, WM_LBUTTONUP, 0, below);
        SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, below);
        SendMessageW(list, WM_LBUTTONUP, 0, below);
        EXPECT_EQ(SharedList().CurrentRow(), -1);
    }
    EXPECT_FALSE(BookEditorWindow().IsLoaded());
    EXPECT_FALSE(ReaderEditorWindow().IsLoaded());
    EXPECT_FALSE(CirculationWindow().IsLoaded());
}
