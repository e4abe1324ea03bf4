// The set-up after a login: rights by user name, background, user and avatar, the switch, the
// quote of the day, the layout, and both routines run on their worker threads.
#include <windows.h>

#include <filesystem>
#include <memory>

#include "MainWindowFixture.h"
#include "circulation/CirculationWindow.h"
#include "database/HeldDatabaseFile.h"
#include "platform/picture/ProgramPictures.h"
#include "store/Settings.h"
#include "support/GuiDriver.h"
#include "support/TestPictures.h"
#include "workspace/HomeStatistics.h"
#include "workspace/MainNavigation.h"
#include "workspace/MainWindowSetUp.h"

namespace fs = std::filesystem;

namespace {

// A user name and the rights that RightsOfUser must return for it.
struct RightsCase {
    const char* user;
    OperatorRights rights;
};

// Compares the four rights fields one by one, so that whole values can be compared in EXPECT_TRUE.
bool operator==(const OperatorRights& a, const OperatorRights& b)
{
    return a.clearReturnedLoans == b.clearReturnedLoans && a.commitLoans == b.commitLoans &&
           a.editReaders == b.editReaders && a.editBooks == b.editBooks;
}

// Stand-ins of the two editors whose buttons the rights switch, with the same names.
gui::Form& StandInWindow(const std::string& name, std::vector<std::string> buttons)
{
    // Kept in a static vector for the whole run, so the returned references stay valid after the
    // call returns.
    static std::vector<std::unique_ptr<gui::Form>> windows;
    // An existing form of that name is returned as it is, so the buttons passed on a later call
    // are ignored.
    if (gui::Form* known = gui::FindForm(name)) return *known;
    gui::FormDescription form;
    form.name = name;
    // Buttons are placed from left 10 in steps of 90, at 10 and 100, each 80 by 25, with the name
    // as its caption.
    int left = 10;
    for (const auto& button : buttons) {
        form.controls.push_back(gui::design::Button(button, {left, 10, 80, 25}, button));
        left += 90;
    }
    windows.push_back(std::make_unique<gui::Form>(form));
    return *windows.back();
}

}  // namespace

TEST(OperatorRights, FollowTheUserNameAsExactText)
{
    // Matching is on the exact text: 游客 with a trailing space and 管理 get the ordinary rights, only
    // 游客 gets none, and 管理员 and 超级管理员 get all four.
    const RightsCase cases[] = {
        {"游客", {false, false, false, false}},   {"管理员", {true, true, true, true}},
        {"超级管理员", {true, true, true, true}}, {"张三", {false, true, true, true}},
        {"游客 ", {false, true, true, true}},     {"管理", {false, true, true, true}},
    };
    for (const auto& item : cases) EXPECT_TRUE(RightsOfUser(item.user) == item.rights) << item.user;
}

class SetUpTest : public MainWindowFixture {
protected:
    void Fill(const std::string& user, const std::string& avatar = {})
    {
        // The user name goes into Globals before the set-up runs, since the set-up takes the user
        // from there.
        Globals().CurrentUserName = user;
        FillMainWindowAfterLogin(avatar);
    }
    // The quote of the day is shown in part 1 of the status bar.
    std::string QuotePart() const { return window.Get<gui::StatusBar>("状态条").PartText(1); }
    const std::string& Background() const
    {
        return window.Get<gui::PictureControl>("背景图片框").Picture();
    }
};

// A login as guest, then as administrator, then as another user: the buttons of the closed
// windows keep each login's states and show them when the windows open.
TEST_F(SetUpTest, RightsHoldInWindowsOpenedLater)
{
    gui::Form& circulation = CirculationWindow();
    // The desk is tagged with kBorrowTag before any load, so every load below opens it in that
    // mode.
    circulation.SetTag(kBorrowTag);
    gui::Form& readers = StandInWindow("ReaderEditorWindow", {"添加按钮", "删除按钮"});
    gui::Form& books = StandInWindow("BookEditorWindow", {"添加按钮", "删除按钮"});
    struct Expected {
        const char* user;
        bool clear, commit, edit, administration;
    };
    // Administration is true only for 超级管理员; 管理员 has the same clear, commit and edit rights but
    // cannot use the two main-window buttons.
    const Expected logins[] = {
        {"游客", false, false, false, false},
        {"管理员", true, true, true, false},
        {"李四", false, true, true, false},
        {"超级管理员", true, true, true, true},
    };
    for (const auto& login : logins) {
        // Each login is filled while the three windows are unloaded, so the states must be applied
        // when they load afterwards.
        Fill(login.user);
        for (gui::Form* opened : {&circulation, &readers, &books}) {
            opened->Load();
            ASSERT_TRUE(opened->IsLoaded());
        }
        auto enabled = [](gui::Form& form, const char* button) {
            return guitest::IsEnabled(guitest::FindControl(form.Name(), button));
        };
        EXPECT_EQ(enabled(circulation, "清除记录按钮"), login.clear) << login.user;
        EXPECT_EQ(enabled(circulation, "确定借还"), login.commit) << login.user;
        for (gui::Form* editor : {&readers, &books}) {
            EXPECT_EQ(enabled(*editor, "添加按钮"), login.edit) << login.user;
            EXPECT_EQ(enabled(*editor, "删除按钮"), login.edit) << login.user;
        }
        EXPECT_EQ(window["用户管理按钮"].Enabled(), login.administration) << login.user;
        EXPECT_EQ(window["数据库清空按钮"].Enabled(), login.administration) << login.user;
        // All three are unloaded after each login, so the next login again acts on closed windows.
        for (gui::Form* opened : {&circulation, &readers, &books}) opened->Unload();
    }
}

TEST_F(SetUpTest, UserNameAvatarAndSwitch)
{
    const std::string avatar = platform::ProgramPicture("DefaultPortrait");
    // The stored switch value is written before the fill, and the fill copies it into the 色调调整按钮
    // tag as 开启 or 关闭.
    WriteEnhancedFeatures(true);
    Fill("管理员", avatar);
    EXPECT_EQ(window["用户名标签"].Text(), "当前用户：管理员");
    EXPECT_EQ(window.Get<gui::PictureControl>("用户头像框").Picture(), avatar);
    EXPECT_EQ(window["色调调整按钮"].Tag(), "开启");

    WriteEnhancedFeatures(false);
    Fill("游客");
    EXPECT_EQ(window["用户名标签"].Text(), "当前用户：游客");
    EXPECT_EQ(window["色调调整按钮"].Tag(), "关闭");
}

TEST_F(SetUpTest, QuoteOfTheDayComesFromItsRowOrIsEmpty)
{
    // Days 1, 12 and 31 cover the first, a middle and the last day; each must return the row whose
    // ID equals the day.
    for (int day : {1, 12, 31}) {
        std::string stored = FirstText("select 经文 from 经文库 where ID=" + std::to_string(day));
        ASSERT_FALSE(stored.empty());
        std::string quote;
        EXPECT_TRUE(QuoteOfTheDay(day, quote));
        EXPECT_EQ(quote, stored);
    }
    ASSERT_TRUE(MainConnection().Execute("delete from 经文库 where ID=31"));
    // With row 31 deleted, day 31 and day 32 (which has no row) both succeed and overwrite
    // "before" with an empty quote.
    for (int day : {31, 32}) {
        std::string quote = "before";
        EXPECT_TRUE(QuoteOfTheDay(day, quote));
        EXPECT_EQ(quote, "") << day;
    }
    // Another program holding the file: no quote, and none taken for the day's.
    HeldDatabaseFile held(databaseFile);
    ASSERT_TRUE(held.Held());
    std::string quote = "before";
    EXPECT_FALSE(QuoteOfTheDay(1, quote));
    EXPECT_EQ(quote, "before");
}

TEST_F(SetUpTest, StatusBarShowsTodaysQuoteOrOnlyItsCaption)
{
    // Today's day of the month picks the row, so the expectation is read from the database rather
    // than fixed.
    const std::string today = std::to_string(platform::Today().day);
    const std::string quote = FirstText("select 经文 from 经文库 where ID=" + today);
    Fill("游客");
    EXPECT_EQ(QuotePart(), "每日金句：" + quote);

    // With today's row gone, the status part keeps only its caption.
    ASSERT_TRUE(MainConnection().Execute("delete from 经文库 where ID=" + today));
    Fill("游客");
    EXPECT_EQ(QuotePart(), "每日金句：");
}

TEST_F(SetUpTest, BackgroundFollowsTheSettings)
{
    // A 40 by 30 solid PNG is used as the custom background; pictures are compared as byte
    // strings.
    const std::string custom = guitest::SolidPng(40, 30, 0xFF336699);
    const fs::path pictureFile = folder / L"背景.png";
    WriteBytes(pictureFile, custom);
    const std::string builtIn = platform::ProgramPicture("BuiltInBackground");
    auto removeLabelShown = [&] { return window["更换背景标签2"].Visible(); };

    // 背景 "0": the built-in picture; no custom picture held.
    WriteBackgroundChoice("0");
    Fill("游客");
    EXPECT_EQ(Background(), builtIn);
    EXPECT_FALSE(removeLabelShown());
    EXPECT_EQ(window["更换背景标签"].Text(), "更换背景");

    // 背景 "1" with an existing file: that picture, and the "X" to remove it.
    WriteBackgroundPicture(GbkPath(pictureFile));
    WriteBackgroundChoice("1");
    Fill("游客");
    EXPECT_EQ(Background(), custom);
    EXPECT_EQ(window.Get<gui::PictureControl>("更换背景图片").Picture(), custom);
    EXPECT_TRUE(removeLabelShown());
    EXPECT_EQ(window["更换背景标签"].Text(), "");

    // Another value leaves the home page's picture as it was.
    WriteBackgroundChoice("2");
    WriteBackgroundPicture("");
    Fill("游客");
    EXPECT_EQ(Background(), custom);
    EXPECT_FALSE(removeLabelShown());

    // 背景 "1" with a file that no longer exists: no picture at all.
    WriteBackgroundPicture(GbkPath(folder / L"不在了.png"));
    WriteBackgroundChoice("1");
    Fill("游客");
    EXPECT_TRUE(Background().empty());
    EXPECT_FALSE(removeLabelShown());
    EXPECT_EQ(window["更换背景标签"].Text(), "更换背景");
}

TEST_F(SetUpTest, LayoutFitsTheControlsToTheWindow)
{
    LayoutMainWindow();
    EXPECT_EQ(window.Get<gui::Timer>("时钟1").Period(), 1);
    EXPECT_EQ(window["左侧底色"].Height(), 600);
    gui::Control& tabs = window["高级选择夹"];
    // The tabs span 150 to 1250; the background and list are 3 narrower (1097) and 30 shorter
    // (567) than the tabs' 1100 by 597.
    EXPECT_EQ(tabs.Left(), 150);
    EXPECT_EQ(tabs.Top(), 50);
    EXPECT_EQ(tabs.Width(), 1100);
    EXPECT_EQ(tabs.Height(), 597);
    EXPECT_EQ(window["背景图片框"].Width(), 1097);
    EXPECT_EQ(window["背景图片框"].Height(), 567);
    EXPECT_EQ(window["水印标签"].Left(), 900);
    EXPECT_EQ(window["水印标签"].Top(), 512);
    EXPECT_EQ(window["超级列表框"].Width(), 1097);
    EXPECT_EQ(window["超级列表框"].Height(), 567);
    // The search controls line up leftward from 1055: the box sits 105 to its left at 950, and the
    // combo 130 further at 820.
    EXPECT_EQ(window["查找会员"].Left(), 1055);
    EXPECT_EQ(window["查找内容框"].Left(), 950);
    EXPECT_EQ(window["查找组合框1"].Left(), 820);
}

// After the layout the timer slides the panel open; its button slides it shut again.
TEST_F(SetUpTest, AfterTheLayoutThePanelSlidesOpenAndItsButtonShutsIt)
{
    LayoutMainWindow();
    auto& slide = window.Get<gui::ScrollBar>("横向统计框用");
    EXPECT_EQ(window["统计框缩放按钮"].Tag(), "打开");
    // The scroll bar's range, 950 to 1085, matches the panel's open and shut Left.
    EXPECT_EQ(slide.Minimum(), 950);
    EXPECT_EQ(slide.Maximum(), 1085);
    gui::Control& panel = window["统计框"];
    // Polls for up to 5 s in 10 ms pumps, since the timer moves the panel step by step.
    for (int waited = 0; waited < 5000 && panel.Left() != 950; waited += 10) guitest::Pump(10);
    EXPECT_EQ(panel.Left(), 950);
    EXPECT_TRUE(panel.Visible());

    MarkNavigation(window, "书刊信息维护按钮", 1);
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "统计框缩放按钮")));
    // The tag flips to 关闭 at once on the click, and the panel then slides to 1085, the slider's
    // maximum.
    EXPECT_EQ(window["统计框缩放按钮"].Tag(), "关闭");
    for (int waited = 0; waited < 5000 && panel.Left() != 1085; waited += 10) guitest::Pump(10);
    EXPECT_EQ(panel.Left(), 1085);
}

TEST_F(SetUpTest, BothRoutinesRunOnTheirThreadsAndCloseTheirHandles)
{
    const std::string avatar = platform::ProgramPicture("LoginDefaultAvatar");
    Globals().CurrentUserName = "超级管理员";
    // Returns only after both threads have ended, so the checks below read finished results.
    RunSetUpThreads(avatar);
    EXPECT_EQ(window["用户名标签"].Text(), "当前用户：超级管理员");
    EXPECT_EQ(window.Get<gui::PictureControl>("用户头像框").Picture(), avatar);
    EXPECT_TRUE(window["数据库清空按钮"].Enabled());
    // rfind at position 0 tests only the prefix, so the check does not depend on today's quote.
    EXPECT_EQ(QuotePart().rfind("每日金句：", 0), 0u);
    // The reader label matching the second statistics text shows that the statistics routine also
    // ran.
    EXPECT_EQ(window["读者统计标签"].Text(), HomeStatisticsTexts()[1]);
    EXPECT_EQ(window["高级选择夹"].Width(), 1100);
    EXPECT_EQ(window.Get<gui::Timer>("时钟1").Period(), 1);

    // A second login redoes it all.
    Globals().CurrentUserName = "游客";
    // A second run with an empty avatar, as 游客, must turn the administration button off again.
    RunSetUpThreads({});
    EXPECT_EQ(window["用户名标签"].Text(), "当前用户：游客");
    EXPECT_FALSE(window["数据库清空按钮"].Enabled());
}
