// The circulation desk's system-wide hot keys F2 to F4, and query mode, which has none.
#include "circulation/CirculationFixture.h"

#include "circulation/CirculationWindow.h"
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"

using namespace guitest;

using DeskHotKeys = CirculationFixture;

namespace {

// The key whose release the desk's thread waits for, and whether the release has come.
WPARAM awaitedKey = 0;
bool awaitedKeyReleased = false;

LRESULT CALLBACK WatchKeyRelease(int code, WPARAM key, LPARAM flags)
{
    const bool released = (flags & 0x80000000) != 0;
    if (code == HC_ACTION && key == awaitedKey && released)
        awaitedKeyReleased = true;
    return CallNextHookEx(nullptr, code, key, flags);
}

// A key pressed on the keyboard, as the operator presses it in any application. Returns once
// the thread has taken the key's release from its queue and handled everything before it:
// a hot key's message comes before the release, so its handler has run by then too.
void PressSystemKey(WORD virtualKey)
{
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, WatchKeyRelease, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    awaitedKey = virtualKey;
    awaitedKeyReleased = false;
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = virtualKey;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);
    const DWORD start = GetTickCount();
    while (!awaitedKeyReleased && GetTickCount() - start < 5000)
        Pump(1);
    Pump();
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(awaitedKeyReleased) << "the key's release never reached the desk's thread";
}

// Whether another program could take the key now (false while a window holds it).
bool KeyIsFree(UINT virtualKey)
{
    if (!RegisterHotKey(nullptr, 0x3000, 0, virtualKey))
        return false;
    UnregisterHotKey(nullptr, 0x3000);
    return true;
}

const std::string& CommitFace()
{
    return CirculationWindow().Get<gui::PictureControl>("确定借还").Picture();
}

}  // namespace

TEST_F(DeskHotKeys, HotKeysSwitchTheModeWhereverTheKeyIsPressed)
{
    gui::Form& desk = OpenDesk(kBorrowTag);
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");
    EXPECT_FALSE(KeyIsFree(VK_F2));
    EXPECT_FALSE(KeyIsFree(VK_F3));
    EXPECT_FALSE(KeyIsFree(VK_F4));
    EXPECT_EQ(FontFaceOf(Control("标志标签")), "AR PL KaitiM GB");

    TypeAndPress("读者查找条件编辑框", "R002");
    MoveFocus(Control("备注框"));
    PressSystemKey(VK_F3);
    EXPECT_EQ(desk.Tag(), kReturnTag);
    EXPECT_EQ(ReadText((HWND)desk.Handle()), "还书登记");
    EXPECT_EQ(TextOf("确定借还"), "确定 归还");
    EXPECT_EQ(TextOf("标志标签"), "还书");
    EXPECT_EQ(TextOf("是否在库标签"), "借书操作：");
    EXPECT_EQ(desk["是否在库框"].Width(), 105);
    EXPECT_FALSE(IsShown(Control("借书人框")));
    EXPECT_FALSE(IsEnabled(Control("查找图书按钮")));
    EXPECT_EQ(CommitFace(), platform::ProgramPicture("ReturnFace"));
    // The focus move into the book box emptied the whole form, the reader included.
    EXPECT_EQ(FocusedName(), "书刊查找条件编辑框");
    EXPECT_EQ(TextOf("证卡编号框"), "");
    EXPECT_EQ(LoanRows(), "");

    PressSystemKey(VK_F4);
    EXPECT_EQ(desk.Tag(), kRenewTag);
    EXPECT_EQ(TextOf("确定借还"), "确定 续借");
    EXPECT_EQ(TextOf("标志标签"), "续借");
    EXPECT_EQ(CommitFace(), platform::ProgramPicture("RenewFace"));

    TypeAndPress("书刊查找条件编辑框", "B002");
    PressSystemKey(VK_F2);
    EXPECT_EQ(desk.Tag(), kBorrowTag);
    EXPECT_EQ(TextOf("确定借还"), "确定 借出");
    EXPECT_EQ(TextOf("是否在库标签"), "状    态：");
    EXPECT_EQ(desk["是否在库框"].Width(), 40);
    EXPECT_TRUE(IsShown(Control("借书人框")));
    EXPECT_TRUE(IsEnabled(Control("查找图书按钮")));
    EXPECT_EQ(CommitFace(), platform::ProgramPicture("BorrowFace"));
    EXPECT_EQ(TextOf("书刊名称框"), "");  // borrow mode resets the form
    EXPECT_EQ(TextOf("证卡编号框"), "");
    EXPECT_EQ(FocusedName(), "读者查找条件编辑框");

    desk.Unload();
    EXPECT_TRUE(KeyIsFree(VK_F2));
    EXPECT_TRUE(KeyIsFree(VK_F4));
}

TEST_F(DeskHotKeys, QueryModeHasNoHotKeysAndDisabledButtons)
{
    gui::Form& desk = OpenDesk(kQueryTag);
    EXPECT_EQ(ReadText((HWND)desk.Handle()), "借还查询");
    EXPECT_EQ(TextOf("标志标签"), "查询");
    for (const char* button : {"借书按钮", "还书按钮", "续借按钮", "确定借还", "刷新按钮",
                               "清除记录按钮"})
        EXPECT_FALSE(IsEnabled(Control(button))) << button;
    EXPECT_FALSE(IsShown(Control("信息提醒标签")));
    EXPECT_TRUE(KeyIsFree(VK_F2));
    EXPECT_TRUE(KeyIsFree(VK_F3));
    PressSystemKey(VK_F3);
    EXPECT_EQ(desk.Tag(), kQueryTag);

    // A copy looked up shows its borrower; a reader's loan clicked shows its copy.
    TypeAndPress("书刊查找条件编辑框", "B007");
    EXPECT_EQ(TextOf("是否在库框"), "出借");
    EXPECT_EQ(TextOf("借书人框"), "李四");
    EXPECT_EQ(FocusedName(), "借书情况列表框");
    TypeAndPress("读者查找条件编辑框", "R002");
    EXPECT_EQ(FocusedName(), "借书情况列表框");
    ClickLoanRow(0);
    EXPECT_EQ(desk.Tag(), kQueryTag);
    EXPECT_EQ(TextOf("书刊查找条件编辑框"), "B002");
    EXPECT_EQ(TextOf("书刊名称框"), "算法导论");
    EXPECT_EQ(TextOf("是否在库框"), "出借");
    EXPECT_EQ(TextOf("借书人框"), "李四");
    TypeAndPress("书刊查找条件编辑框", "B001");
    EXPECT_EQ(TextOf("是否在库框"), "在库");
    EXPECT_EQ(TextOf("借书人框"), "");
    desk.Unload();
    EXPECT_TRUE(KeyIsFree(VK_F2));
}

