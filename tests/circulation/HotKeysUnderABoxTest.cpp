// The main window's hot keys F6 to F8 pressed again and again while a message box of the desk
// is up: the lists they refresh share the desk's record-set handles, and the connection's 30
// record sets must all be free again afterwards. The boxes here are real (no script answers
// them): a person at the screen presses the keys and then OK.
#include "app/GlobalState.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SmallLibrary.h"
#include "platform/database/DatabasePassword.h"
#include "platform/gui/Gui.h"
#include "platform/text/CalendarDate.h"
#include "store/Connections.h"
#include "support/GuiDriver.h"
#include "support/TestFiles.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::atomic<int> hotKeysTaken{0};

LRESULT CALLBACK CountHotKeys(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE && ((const MSG*)lParam)->message == WM_HOTKEY)
        ++hotKeysTaken;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK TakeShownBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window))
        return TRUE;
    *(HWND*)found = window;
    return FALSE;
}

// The message box that the thread shows, or null.
HWND ShownBoxOfThread(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, TakeShownBox, (LPARAM)&found);
    return found;
}

// The desk in return mode, its main window loaded hidden with its hot keys, on the small
// library; no script: the desk's boxes are shown.
class HotKeysUnderABox : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshTestFolder("HotKeysUnderABox");
        fs::copy_file(DeliveredDatabase(), folder / "Library.mdb");
        CreateGlobalState();
        Globals().DatabasePath = GbkPath(folder / "Library.mdb");
        Globals().SettingsPath = GbkPath(folder / "User.ini");
        Globals().CurrentUserName = "超级管理员";
        platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 20}; });
        MainWindow().SetVisible(false);
        MainWindow().Load();
        ASSERT_TRUE(MainConnection().IsOpen());
        ASSERT_TRUE(AddSmallLibrary());
    }

    void TearDown() override
    {
        CirculationWindow().Unload();
        auto shutDown = std::exchange(MainWindow().onWillDestroy, nullptr);
        MainWindow().Unload();
        MainWindow().onWillDestroy = shutDown;
        platform::SetTodayForTesting({});
        MainConnection().Close();
        ReleaseGlobalState();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

}  // namespace

TEST_F(HotKeysUnderABox, OneHundredListHotKeysUnderADeskBoxLeaveEveryRecordSetFree)
{
    OpenCirculationDesk();
    SwitchToReturnMode();
    gui::Form& desk = CirculationWindow();
    HWND commit = (HWND)desk["确定借还"].Handle();
    desk["书刊条码框"].SetText("B001");  // a copy without an open loan: "此书之前已还"

    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountHotKeys, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const DWORD uiThread = GetCurrentThreadId();
    constexpr int kBoxes = 5;
    constexpr int kPressesPerBox = 20;
    const WORD keys[] = {VK_F6, VK_F7, VK_F8};
    int boxesSeen = 0;
    for (int box = 0; box < kBoxes; ++box) {
        const int takenBefore = hotKeysTaken;
        std::thread person([&] {
            HWND shown = nullptr;
            for (int waited = 0; waited < 10000 && !shown; waited += 10) {
                Sleep(10);
                shown = ShownBoxOfThread(uiThread);
            }
            if (!shown)
                return;
            ++boxesSeen;
            for (int press = 0; press < kPressesPerBox; ++press) {
                INPUT input[2] = {};
                input[0].type = INPUT_KEYBOARD;
                input[0].ki.wVk = keys[press % 3];
                input[1] = input[0];
                input[1].ki.dwFlags = KEYEVENTF_KEYUP;
                SendInput(2, input, sizeof(INPUT));
            }
            for (int waited = 0; waited < 10000 && hotKeysTaken < takenBefore + kPressesPerBox;
                 waited += 10)
                Sleep(10);
            PostMessageW(shown, WM_COMMAND, IDOK, 0);
        });
        guitest::Click(commit);  // returns once the box is closed
        person.join();
    }
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(boxesSeen, kBoxes);
    EXPECT_EQ(hotKeysTaken, kBoxes * kPressesPerBox);
    EXPECT_EQ(MainWindow().Get<gui::ListView>("超级列表框").Tag(), kReaderListTag);

    const GlobalState& g = Globals();
    EXPECT_EQ(g.CurrentRecordSet, 0);
    EXPECT_EQ(g.ThirdRecordSet, 0);
    EXPECT_EQ(g.FourthRecordSet, 0);
    int free = 0;
    int sets[30] = {};
    for (int& set : sets)
        free += MainConnection().Query("select * from [读者库]", set);
    for (int set : sets)
        MainConnection().CloseRecordSet(set);
    EXPECT_EQ(free, 30) << "record sets left open";
}
