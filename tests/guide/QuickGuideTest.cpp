// The quick guide on the loaded main window: its openers (the tool and F1), the change log
// from Update.txt, the enhanced-features switch on the version label and what it turns on and
// off, the contact notice, and the update check handed to Update.dll in the program's folder.
#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>

#include "MainWindowFixture.h"
#include "appearance/ColourToneWindow.h"
#include "appearance/QuickGuideWindow.h"
#include "appearance/UpdateCheck.h"
#include "platform/files/FileOperations.h"
#include "platform/settings/IniFile.h"
#include "support/BoxLines.h"
#include "support/GuiDriver.h"
#include "workspace/MainNavigation.h"

namespace fs = std::filesystem;

namespace {

const char* const kSwitchedOn =
    "_________增强功能已开启__________\r\n此功能目前仅供测试，请谨慎使用\r\n"
    "（不保证后期继续保留此功能）";
const char* const kSwitchedOff =
    "_________增强功能已关闭__________\r\n此功能目前仅供测试，请谨慎使用\r\n"
    "（不保证后期继续保留此功能）";
const char* const kSystemNotice =
    "此为增强功能，默认关闭\r\n如需开启请前往快速指南中双击版本号打开！";

}  // namespace

class QuickGuideTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        platform::OverrideProgramFolder(GbkPath(folder));
    }
    void TearDown() override
    {
        guide.Unload();
        ColourToneWindow().Unload();
        platform::OverrideProgramFolder("");
        MainWindowFixture::TearDown();
    }

    HWND Control(const std::string& name) { return guitest::FindControl("QuickGuideWindow", name); }
    std::string SwitchSetting()
    {
        return platform::ReadIniText(Globals().SettingsPath, "注册信息", "增强功能", "(missing)");
    }
    // Presses 检查更新连接 and answers what the DLL stand-in recorded ("" when it was not run).
    std::string PressCheckForUpdate()
    {
        guide.Load();
        EXPECT_TRUE(guitest::Click(Control("检查更新连接")));
        return ReadBytes(folder / "update-call.txt");
    }

    gui::Form& guide = QuickGuideWindow();
};

TEST_F(QuickGuideTest, ToolAndF1OpenTheGuideShowingTheChangeLog)
{
    const std::string changeLog = "Quillane V2.0\r\n一、借书还书\r\n二、快速指南\r\n";
    WriteBytes(folder / "Update.txt", changeLog);
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "快速指南工具")));
    ASSERT_TRUE(guide.IsLoaded());
    EXPECT_TRUE(guitest::IsShown((HWND)guide.Handle()));
    EXPECT_EQ(guitest::ReadText(Control("更新情况")), changeLog);
    guide.Unload();

    // F1 reaches the main window's hooked procedure, also while the main window is hidden.
    window.SetVisible(false);
    EXPECT_EQ(SendMessageW((HWND)window.Handle(), WM_HOTKEY, 112, 0), 0);
    ASSERT_TRUE(guide.IsLoaded());
    EXPECT_EQ(guide["更新情况"].Text(), changeLog);
    // Pressed again while the guide is open, it stays the one window.
    SendMessageW((HWND)window.Handle(), WM_HOTKEY, 112, 0);
    EXPECT_TRUE(guide.IsLoaded());
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(QuickGuideTest, MissingChangeLogLeavesTheBoxEmpty)
{
    OpenQuickGuide();
    ASSERT_TRUE(guide.IsLoaded());
    EXPECT_EQ(guide["更新情况"].Text(), "");
}

TEST_F(QuickGuideTest, DoubleClickOnTheVersionTogglesTheSwitchAfterItsNotice)
{
    struct Case {
        const char* tagBefore;
        bool switchesOn;
    };
    // Only "关闭" switches on; "开启" and any other text switch off.
    const Case cases[] = {{"关闭", true}, {"开启", false}, {"", false}, {"打开", false}};
    OpenQuickGuide();
    for (const auto& item : cases) {
        window["色调调整按钮"].SetTag(item.tagBefore);
        script.ClearRecord();
        script.AnswerTimedBox();
        guitest::DoubleClick(Control("版本号"));
        auto shown = script.Shown();
        ASSERT_EQ(shown.size(), 1u) << item.tagBefore;
        EXPECT_EQ(BoxLine(shown[0]),
                  TimedBoxLine(guide.Handle(), "信息", item.switchesOn ? kSwitchedOn : kSwitchedOff,
                               64, 50000));
        const std::string now = item.switchesOn ? "开启" : "关闭";
        EXPECT_EQ(window["色调调整按钮"].Tag(), now) << item.tagBefore;
        EXPECT_EQ(SwitchSetting(), now) << item.tagBefore;
    }
}

// The switch works at once on the colour-tone button and on F9 (the system page).
TEST_F(QuickGuideTest, TheSwitchOpensAndClosesTheColourToneAndTheSystemPage)
{
    HWND toneButton = guitest::FindControl("MainWindow", "色调调整按钮");
    window["色调调整按钮"].SetTag("关闭");
    OpenQuickGuide();
    script.AnswerTimedBox();
    guitest::DoubleClick(Control("版本号"));
    script.ClearRecord();
    SendMessageW((HWND)window.Handle(), WM_HOTKEY, 120, 0);
    EXPECT_EQ(CurrentPage(), 2);
    EXPECT_TRUE(script.Shown().empty());
    ASSERT_TRUE(guitest::Click(toneButton));
    EXPECT_TRUE(ColourToneWindow().IsLoaded());
    ColourToneWindow().Unload();

    ShowHomePage();
    script.AnswerTimedBox().AnswerTimedBox();  // the switch's notice, then F9's
    guitest::DoubleClick(Control("版本号"));
    script.ClearRecord();
    SendMessageW((HWND)window.Handle(), WM_HOTKEY, 120, 0);
    EXPECT_EQ(CurrentPage(), 0);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].text, kSystemNotice);
    ASSERT_TRUE(guitest::Click(toneButton));
    EXPECT_FALSE(ColourToneWindow().IsLoaded());
}

TEST_F(QuickGuideTest, DoubleClickOnTheContactShowsTheShortNotice)
{
    OpenQuickGuide();
    script.AnswerTimedBox();
    guitest::DoubleClick(Control("联系人标签"));
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(BoxLine(shown[0]),
              TimedBoxLine(guide.Handle(), "信息", "如有疑问或建议请与作者本人联系", 0, 5000));
}

TEST_F(QuickGuideTest, UpdateCheckHandsTheInternalNumberAndTheDownloadPageToUpdateDll)
{
    fs::copy_file(QUILLANE_RECORDING_UPDATE_DLL, folder / "Update.dll");
    EXPECT_EQ(PressCheckForUpdate(), "1010|" + kDownloadPageAddress);
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(QuickGuideTest, UpdateCheckDoesNothingWithoutAUsableUpdateDll)
{
    // None in the program's folder, though one lies in the current folder: only the
    // program's own folder is looked at.
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(QUILLANE_RECORDING_UPDATE_DLL, elsewhere / "Update.dll");
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere);
    EXPECT_EQ(PressCheckForUpdate(), "");
    fs::current_path(previous);
    EXPECT_EQ(ReadBytes(elsewhere / "update-call.txt"), "");

    // A DLL without the entry 检查更新, and a file that is no DLL at all.
    fs::copy_file(QUILLANE_NO_ENTRY_UPDATE_DLL, folder / "Update.dll");
    EXPECT_EQ(PressCheckForUpdate(), "");
    fs::remove(folder / "Update.dll");
    WriteBytes(folder / "Update.dll", "MZ this is not a program");
    EXPECT_EQ(PressCheckForUpdate(), "");
    EXPECT_TRUE(guide.IsLoaded());
    EXPECT_TRUE(script.Shown().empty());
}
