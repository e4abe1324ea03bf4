// A change of operator through the main window's re-login tool: the last operator's windows
// close without saving, an open password change gives way to the login page, and a tool clicked
// while a login still hands over to the main window is not undone by the hand-over's end.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "AccountsFixture.h"
#include "accounts/LoginWindow.h"
#include "accounts/UserToolsWindow.h"
#include "appearance/ColourToneWindow.h"
#include "appearance/QuickGuideWindow.h"
#include "catalogue/BookEditorWindow.h"
#include "catalogue/CategoryWindow.h"
#include "circulation/CirculationWindow.h"
#include "circulation/SearchWindow.h"
#include "circulation/SmallLibrary.h"
#include "database/HeldDatabaseFile.h"
#include "platform/gui/Gui.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/text/CalendarDate.h"
#include "readers/ReaderEditorWindow.h"
#include "store/Settings.h"
#include "workspace/MainListModes.h"
#include "workspace/MainWindow.h"

namespace {

// Every window that an operator opens from the main window.
std::vector<gui::Form*> OperatorWindows()
{
    return {&UserToolsWindow(),   &BookEditorWindow(), &ReaderEditorWindow(), &CategoryWindow(),
            &CirculationWindow(), &SearchWindow(),     &ColourToneWindow(),   &QuickGuideWindow()};
}

HWND MainTool(const std::string& name)
{
    return guitest::FindControl("MainWindow", name);
}

void TypeInto(gui::Form& window, const std::string& box, const std::string& text)
{
    guitest::TypeText((HWND)window[box].Handle(), text);
}

// What ActDuringHandOver does, once, and whether it has.
std::function<void()> duringHandOver;
bool handOverActed = false;

// A timer routine: acts once a login hands over, the main window shown while the login window
// is still there (the fade-in processes events between its steps, so the operator can click).
void CALLBACK ActDuringHandOver(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!MainWindow().Visible() || !LoginWindow().IsLoaded()) return;
    KillTimer(nullptr, timer);
    handOverActed = true;
    duringHandOver();
}

class ReloginTest : public AccountsFixture {
protected:
    void SetUp() override
    {
        AccountsFixture::SetUp();
        // No loan is overdue yet: no reminder comes between a login and the main window.
        platform::SetTodayForTesting([] { return platform::CalendarDate{2018, 1, 10}; });
        ASSERT_TRUE(AddSmallLibrary());
        WriteEnhancedFeatures(true);  // the colour-tone button opens its window
        OpenLoginWindow();
    }

    void TearDown() override
    {
        WaitForSetUpThreads();
        for (gui::Form* window : OperatorWindows()) window->Unload();
        platform::SetTodayForTesting({});
        AccountsFixture::TearDown();
    }

    // Logs in and lets the main window's set-up threads end (they write its buttons' tags).
    bool LogInFully(const std::string& account, const std::string& password)
    {
        const bool loggedIn = LogIn(account, password);
        WaitForSetUpThreads();
        return loggedIn;
    }

    void WaitForSetUpThreads()
    {
        const GlobalState& globals = Globals();
        for (int waited = 0; waited < 20000; waited += 10) {
            if (!globals.FillThreadHandle && !globals.LayoutThreadHandle) return;
            guitest::Pump(10);
        }
        ADD_FAILURE() << "the main window's set-up threads did not end";
    }

    // The re-login's login page, with the main window hidden behind it.
    void ExpectReloginPage()
    {
        ASSERT_TRUE(LoginWindow().IsLoaded());
        EXPECT_EQ(LoginWindow().Tag(), "重新登录");
        EXPECT_TRUE(guitest::IsShown(Control("登录信息分组框EX")));
        EXPECT_FALSE(guitest::IsShown(Control("注册信息分组框EX")));
        EXPECT_FALSE(MainWindow().Visible());
    }

    // Logs in, acting during the hand-over, and waits until it is long over.
    void LogInActingDuringHandOver(const std::string& account, const std::string& password,
                                   std::function<void()> act)
    {
        duringHandOver = std::move(act);
        handOverActed = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 1, ActDuringHandOver);
        LogIn(account, password);
        KillTimer(nullptr, timer);
        ASSERT_TRUE(handOverActed);
        guitest::Pump(500);
        WaitForSetUpThreads();
    }
};

// Each window as an operator leaves it open (with typing in the editors), then the re-login:
// every window of the last operator is gone before the login page shows, nothing typed is
// saved and nothing asks. A modal window takes the main window's input, so there the re-login
// runs from inside it.
TEST_F(ReloginTest, AReloginClosesEveryWindowOfTheLastOperatorWithoutSaving)
{
    struct Case {
        const char* name;
        gui::Form& (*window)();
        std::function<void()> open;
        bool modal;
    };
    const auto reloginWhenShown = [](const std::string& name, std::function<void()> typing) {
        guitest::WhenShown(name, [typing] {
            typing();
            OpenRelogin();
        });
    };
    const Case cases[] = {
        {"user administration", UserToolsWindow,
         [&] {
             script.AnswerInputBox("Quillane2026");
             OpenUserAdministration();
         },
         false},
        {"book editor with a copy changed", BookEditorWindow,
         [] {
             ShowBookList();
             auto& list = MainWindow().Get<gui::ListView>("超级列表框");
             list.SetCurrentRow(0);
             OpenBookForEdit(list);
             BookEditorWindow()["书刊名称框"].SetText("");
             TypeInto(BookEditorWindow(), "书刊名称框", "没有保存的书名");
         },
         false},
        {"book editor with a new copy", BookEditorWindow,
         [&] {
             reloginWhenShown("BookEditorWindow", [] {
                 TypeInto(BookEditorWindow(), "书刊条码框", "B900");
                 TypeInto(BookEditorWindow(), "书刊名称框", "新书");
             });
             OpenBookEditorForAdd();
         },
         true},
        {"reader editor", ReaderEditorWindow,
         [] {
             OpenReaderEditorForAdd();
             TypeInto(ReaderEditorWindow(), "姓名编辑框", "没有保存的读者");
         },
         false},
        {"category window", CategoryWindow, [] { OpenBookTypeManagement(); }, false},
        {"circulation desk", CirculationWindow,
         [] {
             OpenCirculationDesk();
             TypeInto(CirculationWindow(), "读者查找条件编辑框", "R001");
         },
         false},
        {"search window over the desk", SearchWindow,
         [&] {
             OpenCirculationDesk();
             reloginWhenShown("SearchWindow", [] {});
             ASSERT_TRUE(guitest::Click((HWND)CirculationWindow()["查找读者按钮"].Handle()));
         },
         true},
        {"colour-tone window", ColourToneWindow,
         [] { ASSERT_TRUE(guitest::Click(MainTool("色调调整按钮"))); }, false},
        {"quick guide", QuickGuideWindow, [] { OpenQuickGuide(); }, false},
    };
    const std::string tables = LoanTablesSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LogInFully("超级管理员", "Quillane2026"));
        c.open();
        guitest::Pump(20);
        if (!c.modal) {
            ASSERT_TRUE(c.window().IsLoaded());
            script.ClearRecord();
            ASSERT_TRUE(guitest::Click(MainTool("重新登录工具")));
        }
        guitest::Pump(20);
        for (gui::Form* window : OperatorWindows())
            EXPECT_FALSE(window->IsLoaded()) << window->Name();
        ExpectReloginPage();
        EXPECT_EQ(ShownBoxes(), "");
        EXPECT_EQ(LoanTablesSnapshot(), tables);
    }
    EXPECT_TRUE(LogInFully("游客", ""));
}

// The change form open when the operator re-logs in: it gives way to the login page, which
// logs the next operator in; the half-typed password is not stored.
TEST_F(ReloginTest, AReloginWhileThePasswordChangeIsOpenReachesTheLoginPage)
{
    ASSERT_TRUE(LogInFully("超级管理员", "Quillane2026"));
    ASSERT_TRUE(guitest::Click(MainTool("改密工具")));
    ASSERT_EQ(LoginWindow().Tag(), "修改密码");
    Fill("密码编辑框EX", "half-typed");

    ASSERT_TRUE(guitest::Click(MainTool("重新登录工具")));
    ExpectReloginPage();
    EXPECT_TRUE(LogInFully("游客", ""));
    EXPECT_EQ(ShownBoxes(), "");
    EXPECT_EQ(Globals().CurrentUserName, "游客");
    EXPECT_TRUE(PasswordIs("超级管理员", "Quillane2026"));
}

// A re-login while another program holds the file: the login page's connection does not open,
// and that is said (never a silent wait and an empty page); No leaves the main window as it
// was, Yes once the program has let go opens the login page on an open connection.
TEST_F(ReloginTest, AReloginOnAFileHeldElsewhereSaysItIsInUse)
{
    const std::string inUse = "提示信息！|数据库文件正被其它程序使用，暂时无法打开。\r\n"
                              "请关闭使用它的程序后重试。是否重试？|52\n";
    ASSERT_TRUE(LogInFully("超级管理员", "Quillane2026"));
    std::optional<HeldDatabaseFile> held(std::in_place, databaseFile);
    ASSERT_TRUE(held->Held());
    script.ClearRecord();
    script.AnswerMessageBox(platform::kAnswerNo);
    ASSERT_TRUE(guitest::Click(MainTool("重新登录工具")));
    guitest::Pump(20);
    EXPECT_EQ(ShownBoxes(), inUse);
    EXPECT_FALSE(LoginWindow().IsLoaded());
    EXPECT_TRUE(MainWindow().Visible());

    script.ClearRecord();
    script.AnswerMessageBox(platform::kAnswerYes).ThenRun([&] { held.reset(); });
    ASSERT_TRUE(guitest::Click(MainTool("重新登录工具")));
    guitest::Pump(20);
    EXPECT_EQ(ShownBoxes(), inUse);
    ExpectReloginPage();
    EXPECT_TRUE(LoginConnection().IsOpen());
    EXPECT_TRUE(LogInFully("游客", ""));
}

// A tool of the main window clicked while the login still hands over (the fade-in): what it
// opened stays once the hand-over has ended. The re-login's page stays up until the next login,
// which is the second case's.
TEST_F(ReloginTest, AToolClickedDuringTheFadeInIsNotUndoneByTheHandOver)
{
    struct Case {
        const char* tool;
        const char* tag;
        const char* page;
        bool mainWindowShown;
    };
    for (Case c : {Case{"重新登录工具", "重新登录", "登录信息分组框EX", false},
                   Case{"改密工具", "修改密码", "注册信息分组框EX", true}}) {
        SCOPED_TRACE(c.tool);
        LogInActingDuringHandOver("超级管理员", "Quillane2026",
                                  [&c] { EXPECT_TRUE(guitest::Click(MainTool(c.tool))); });
        ASSERT_TRUE(LoginWindow().IsLoaded());
        EXPECT_EQ(LoginWindow().Tag(), c.tag);
        EXPECT_TRUE(guitest::IsShown(Control(c.page)));
        EXPECT_EQ(MainWindow().Visible(), c.mainWindowShown);
        EXPECT_EQ(ShownBoxes(), "");
    }
}

// The colour-tone window asked for during the fade-in: once the hand-over has ended the window
// is open, and a transparency chosen in it is the one in force (the fade's end never overrides
// it). The window opens during the hand-over or once it has ended: the slider is moved as soon
// as the window is there.
TEST_F(ReloginTest, TheColourToneAskedForDuringTheFadeInKeepsTheTransparencyItShows)
{
    ASSERT_TRUE(LogInFully("超级管理员", "Quillane2026"));  // the switch's tag is "开启" now
    ASSERT_TRUE(guitest::Click(MainTool("重新登录工具")));
    bool sliderMoved = false;
    const auto moveSlider = [&sliderMoved] {
        if (sliderMoved || !ColourToneWindow().IsLoaded()) return;
        HWND slider = (HWND)ColourToneWindow()["滑块条4"].Handle();
        SendMessageW(slider, TBM_SETPOS, TRUE, 100);
        SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 100), (LPARAM)slider);
        sliderMoved = true;
    };
    LogInActingDuringHandOver("超级管理员", "Quillane2026", [&moveSlider] {
        EXPECT_TRUE(guitest::Click(MainTool("色调调整按钮")));
        moveSlider();
    });
    ASSERT_TRUE(ColourToneWindow().IsLoaded());
    EXPECT_FALSE(LoginWindow().IsLoaded());
    moveSlider();
    ASSERT_TRUE(sliderMoved);
    guitest::Pump(200);
    EXPECT_EQ(ColourToneWindow().Get<gui::Slider>("滑块条4").Position(), 100);
    EXPECT_EQ(Globals().CurrentAlpha, 155);
}

}  // namespace
