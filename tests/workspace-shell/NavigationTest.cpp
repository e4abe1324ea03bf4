// Navigation of the main window: the page in view, the marker beside the pressed button, the
// system page behind the enhanced-features switch, and the hot keys as the hooked window
// procedure receives them.
#include <windows.h>

#include <utility>

#include "MainWindowFixture.h"
#include "accounts/LoginWindow.h"
#include "circulation/CirculationWindow.h"
#include "support/GuiDriver.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainListModes.h"
#include "workspace/MainNavigation.h"

namespace {

// Pairs a navigation button's control name with the Top that the marker must take when that button
// is marked; the button itself must also sit at that Top, so these values follow the form's
// layout.
struct NavigationCase {
    const char* button;
    int top;
};

// The buttons run down the left column. Within a group the tops step by 25, and between groups
// they jump by 35, for example 5 to 40, 90 to 125, 175 to 210 and 285 to 320.
const NavigationCase kNavigationButtons[] = {
    {"主页按钮", 5},           {"书刊信息维护按钮", 40},  {"新书入库按钮", 65},
    {"书刊类别管理按钮", 90},  {"读者信息维护按钮", 125}, {"读者注册按钮", 150},
    {"读者类别管理按钮", 175}, {"借阅管理按钮", 210},     {"借还书续借登记按钮", 235},
    {"借还查询按钮", 260},     {"未还查询按钮", 285},     {"系统维护按钮", 320},
};

// The exact text that the timed box must show when the system page is refused; it is compared
// whole, so the CR LF pair counts.
const char* const kSystemNotice =
    "此为增强功能，默认关闭\r\n如需开启请前往快速指南中双击版本号打开！";

}  // namespace

class NavigationTest : public MainWindowFixture {
protected:
    // The tag of 色调调整按钮 acts as the enhanced-features switch in these tests: 开启 lets the system
    // page open, and 关闭 refuses it.
    void SetSwitch(const char* tag) { window["色调调整按钮"].SetTag(tag); }
    // Casts the form's handle to HWND so that raw Win32 messages can be sent to the main window.
    HWND Handle() const { return (HWND)window.Handle(); }
};

TEST_F(NavigationTest, MarkNavigationMovesTheMarkerToEachButtonAndTurnsThePage)
{
    int page = 0;
    for (const auto& item : kNavigationButtons) {
        // The page cycles 1, 2, 0, 1, ..., so each call asks for a different page than the one
        // before; the first button gets 1 and the twelfth gets 12 % 3 = 0.
        page = (page + 1) % 3;
        // The search box is filled before every call, so the empty check below proves that
        // MarkNavigation clears it each time rather than finding it already empty.
        window["查找内容框"].SetText("红楼梦");
        // The page is passed in explicitly, so this checks that MarkNavigation turns to whatever
        // page it is given, not to a page tied to the button.
        MarkNavigation(window, item.button, page);
        EXPECT_EQ(window["查找内容框"].Text(), "") << item.button;
        EXPECT_EQ(MarkerTop(), item.top) << item.button;
        EXPECT_EQ(window[item.button].Top(), item.top) << item.button;
        EXPECT_EQ(CurrentPage(), page) << item.button;
    }
}

TEST_F(NavigationTest, HomeButtonRefreshesTheCountsAndTurnsToTheHomePage)
{
    // Starts on page 1 with the marker at 210, so the click must visibly turn to page 0 and move
    // the marker to 5.
    MarkNavigation(window, "借阅管理按钮", 1);
    // One row is inserted straight through the main connection; the label reads 1 册 only if the
    // home button recounts instead of keeping the counts from load.
    ASSERT_TRUE(MainConnection().Execute(
        "insert into 书刊库 (书刊编码, 书刊名称, 书刊条码) values ('A1', '红楼梦', '9787')"));
    // A real click on the control's handle runs the button's own event handler, unlike the direct
    // MarkNavigation calls above.
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "主页按钮")));
    EXPECT_EQ(CurrentPage(), 0);
    EXPECT_EQ(MarkerTop(), 5);
    EXPECT_EQ(window["藏书统计标签"].Text(), "共有藏书：1 册");
}

// The list headers of the column and F6 to F8 show their list on the table page.
TEST_F(NavigationTest, ListPagesTurnToTheTableAndMarkTheirHeader)
{
    struct ListPage {
        const char* button;
        int hotKey;
        int top;
        const char* mode;
    };
    // Each list page gives its button, its hot key identifier, the marker top, and the tag that
    // the list view must carry for its mode.
    const ListPage pages[] = {
        {"书刊信息维护按钮", 117, 40, kBookListTag},
        {"读者信息维护按钮", 118, 125, kReaderListTag},
        {"借阅管理按钮", 119, 210, kLoanListTag},
    };
    auto& list = window.Get<gui::ListView>("超级列表框");
    for (const auto& item : pages) {
        // Each round starts from the home page, so reaching page 1 proves that the click or the
        // hot key turned it.
        ShowHomePage();
        window["查找内容框"].SetText("张三");
        ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", item.button)));
        EXPECT_EQ(CurrentPage(), 1) << item.button;
        EXPECT_EQ(MarkerTop(), item.top) << item.button;
        EXPECT_EQ(list.Tag(), item.mode) << item.button;
        EXPECT_EQ(window["查找内容框"].Text(), "") << item.button;

        ShowHomePage();
        // The list's tag is cleared before the hot key, so the mode tag checked afterwards must
        // have been set by the hot key and not left over from the click.
        list.SetTag("");
        // SendMessageW returns only after the procedure has handled the message, so the checks
        // that follow see its effect; the handler answers 0.
        EXPECT_EQ(SendMessageW(Handle(), WM_HOTKEY, item.hotKey, 0), 0);
        EXPECT_EQ(CurrentPage(), 1) << item.hotKey;
        EXPECT_EQ(MarkerTop(), item.top) << item.hotKey;
        EXPECT_EQ(list.Tag(), item.mode) << item.hotKey;
    }
    ShowHomePage();
    // 未还查询按钮 also turns to the table page, but the marker goes to 210, the top of 借阅管理按钮, and not
    // to its own 285.
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "未还查询按钮")));
    EXPECT_EQ(CurrentPage(), 1);
    EXPECT_EQ(MarkerTop(), 210);
}

TEST_F(NavigationTest, SystemPageOpensOnlyWhileTheEnhancedFeaturesAreOn)
{
    // With the switch closed, the system button must leave the page and marker at home and show
    // exactly one timed box instead.
    SetSwitch("关闭");
    script.AnswerTimedBox();
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "系统维护按钮")));
    EXPECT_EQ(CurrentPage(), 0);
    EXPECT_EQ(MarkerTop(), 5);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, platform::BoxType::TimedMessage);
    EXPECT_EQ(shown[0].text, kSystemNotice);
    EXPECT_EQ(shown[0].title, "信息");
    EXPECT_EQ(shown[0].style, 64);
    EXPECT_EQ(shown[0].timeoutMs, 50000);
    // The box is owned by the main window and times out after 50000 ms.
    EXPECT_EQ(shown[0].owner, window.Handle());

    SetSwitch("开启");
    // Clears the record so that the empty check covers only the second click.
    script.ClearRecord();
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "系统维护按钮")));
    EXPECT_EQ(CurrentPage(), 2);
    EXPECT_EQ(MarkerTop(), 320);
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(NavigationTest, HotKeysArriveThroughTheHookedWindowProcedure)
{
    // Loading the window must record it as the hot key window in Globals; its procedure is the
    // hooked one that receives WM_HOTKEY.
    EXPECT_EQ(Globals().MainHotKeyWindow, window.Handle());
    SetSwitch("开启");
    EXPECT_EQ(SendMessageW(Handle(), WM_HOTKEY, 120, 0), 0);  // F9
    EXPECT_EQ(CurrentPage(), 2);
    EXPECT_EQ(MarkerTop(), 320);
    EXPECT_EQ(SendMessageW(Handle(), WM_HOTKEY, 116, 0), 0);  // F5
    EXPECT_EQ(CurrentPage(), 0);
    EXPECT_EQ(MarkerTop(), 5);

    SetSwitch("关闭");
    script.AnswerTimedBox();
    // The same hot key with the switch closed gives the refusal box and stays on page 0, so the
    // hot key and the button pass through the same switch check.
    SendMessageW(Handle(), WM_HOTKEY, 120, 0);
    EXPECT_EQ(CurrentPage(), 0);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kSystemNotice);

    // Identifiers of no main hot key do nothing.
    script.ClearRecord();
    // 113, 121 and 0 match no main hot key; each still returns 0 and leaves the page and the box
    // record untouched.
    for (int other : {113, 121, 0}) EXPECT_EQ(SendMessageW(Handle(), WM_HOTKEY, other, 0), 0);
    EXPECT_EQ(CurrentPage(), 0);
    EXPECT_TRUE(script.Shown().empty());

    // Every other message still reaches the window's own procedure.
    SetWindowTextW(Handle(), L"Quillane 图书");
    // The caption is set and read back through the hook, which shows that ordinary messages still
    // pass on to the original procedure.
    wchar_t caption[32] = {};
    GetWindowTextW(Handle(), caption, 32);
    EXPECT_STREQ(caption, L"Quillane 图书");
}

TEST_F(NavigationTest, HotKeysActWhileTheWindowIsHidden)
{
    // A hidden window still receives sent messages, so the hot keys turn pages without a visible
    // window.
    window.SetVisible(false);
    SetSwitch("开启");
    SendMessageW(Handle(), WM_HOTKEY, 120, 0);
    EXPECT_EQ(CurrentPage(), 2);
    SendMessageW(Handle(), WM_HOTKEY, 116, 0);
    EXPECT_EQ(CurrentPage(), 0);
    // Turning pages must not make the window visible again.
    EXPECT_FALSE(IsWindowVisible(Handle()));
}

TEST_F(NavigationTest, CirculationButtonsOpenTheDeskInItsModes)
{
    gui::Form& desk = CirculationWindow();
    const std::pair<const char*, std::string> openers[] = {
        {"借还书续借登记按钮", kBorrowTag},
        {"借还查询按钮", kQueryTag},
    };
    for (const auto& [button, tag] : openers) {
        ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", button)));
        // Gives the click's effects 50 ms of message processing before the desk is checked.
        guitest::Pump(50);
        EXPECT_TRUE(desk.IsLoaded()) << button;
        EXPECT_EQ(desk.Tag(), tag) << button;
        // The desk is unloaded each round, so the second button must load it afresh and not find
        // it still loaded with the first tag.
        desk.Unload();
    }
}

TEST_F(NavigationTest, ReloginToolHidesTheWindowAndOpensTheLoginWindow)
{
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "重新登录工具")));
    guitest::Pump(50);
    EXPECT_TRUE(LoginWindow().IsLoaded());
    EXPECT_EQ(LoginWindow().Tag(), "重新登录");
    EXPECT_FALSE(IsWindowVisible(Handle()));
    // The login window's onWillDestroy is taken out so that its handler does not run during this
    // unload, then put back so the form keeps it for later tests.
    auto closing = std::exchange(LoginWindow().onWillDestroy, nullptr);
    LoginWindow().Unload();
    LoginWindow().onWillDestroy = closing;
    // Closes the login connection so it is not left open after the test.
    LoginConnection().Close();
}
