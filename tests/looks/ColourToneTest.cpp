// The colour-tone window with a recording skin engine: opened only while the switch is on, the
// saved tone applied at its creation, the sliders' skin calls and saved values, the
// transparency's thresholds (234 springs back to 45, above 134 asks on release) and the
// restore of the default tone.
#include <windows.h>
// commctrl.h needs the declarations of windows.h before it.
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "RecordingSkinEngine.h"
#include "appearance/ColourToneWindow.h"
#include "platform/gui/services/MessageBox.h"
#include "platform/settings/IniFile.h"
#include "store/Settings.h"
#include "support/BoxLines.h"
#include "support/GuiDriver.h"

using Calls = std::vector<std::string>;

class ColourToneTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Globals().SkinEngine = std::make_unique<RecordingSkinEngine>();
        RecordingSkinEngine::Clear();
        window["色调调整按钮"].SetTag("开启");
    }
    void TearDown() override
    {
        tone.Unload();
        MainWindowFixture::TearDown();
    }

    void Open(const SkinSettings& saved)
    {
        WriteSkinSettings(saved);
        ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "色调调整按钮")));
        ASSERT_TRUE(tone.IsLoaded());
        RecordingSkinEngine::Clear();
    }
    HWND Slider(int number)
    {
        return guitest::FindControl("ColourToneWindow", "滑块条" + std::to_string(number));
    }
    int Position(int number) { return (int)SendMessageW(Slider(number), TBM_GETPOS, 0, 0); }
    // The operator drags the slider's thumb to the position (without letting go).
    void Drag(int number, int position)
    {
        HWND slider = Slider(number);
        SendMessageW(slider, TBM_SETPOS, TRUE, position);
        SendMessageW(GetParent(slider), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                     (LPARAM)slider);
    }
    void Release(int number) { SendMessageW(Slider(number), WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); }
    // The four saved values once the saves have written them ("SD BH LD TM"), waiting up to
    // five seconds for the expected text.
    std::string SavedTone(const std::string& expected)
    {
        std::string saved;
        for (int waited = 0; waited <= 5000; waited += 20) {
            saved.clear();
            for (const char* key : {"SD", "BH", "LD", "TM"})
                saved += (saved.empty() ? "" : " ") +
                         platform::ReadIniText(Globals().SettingsPath, "皮肤信息", key, "-");
            if (saved == expected) break;
            Sleep(20);
        }
        return saved;
    }

    gui::Form& tone = ColourToneWindow();
};

TEST_F(ColourToneTest, TheButtonOpensTheWindowOnlyWhileTheSwitchIsOn)
{
    window["色调调整按钮"].SetTag("关闭");
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "色调调整按钮")));
    EXPECT_FALSE(tone.IsLoaded());
    EXPECT_TRUE(RecordingSkinEngine::Calls().empty());

    window["色调调整按钮"].SetTag("开启");
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "色调调整按钮")));
    ASSERT_TRUE(tone.IsLoaded());
    EXPECT_TRUE(guitest::IsShown((HWND)tone.Handle()));
    // Nothing saved yet: every value reads 0, hue -180.
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"attach -180 0 0", "window ColourToneWindow 255"}));
}

TEST_F(ColourToneTest, ItsCreationAppliesTheSavedTone)
{
    WriteSkinSettings({200, 30, 40, 45});
    ASSERT_TRUE(guitest::Click(guitest::FindControl("MainWindow", "色调调整按钮")));
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"attach 20 30 40", "window ColourToneWindow 210"}));
    EXPECT_EQ(Position(1), 200);
    EXPECT_EQ(Position(2), 30);
    EXPECT_EQ(Position(3), 40);
    EXPECT_EQ(Position(4), 45);
}

TEST_F(ColourToneTest, HueSaturationAndBrightnessAttachTheSkinAndAreSaved)
{
    Open({180, 0, 0, 0});
    Drag(1, 200);
    Drag(2, 55);
    Drag(3, 70);
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"attach 20 0 0", "attach 20 55 0", "attach 20 55 70"}));
    EXPECT_EQ(SavedTone("200 55 70 0"), "200 55 70 0");

    // A quick run of changes, each saved on its own thread: the last one is what stays.
    for (int position = 0; position <= 360; position += 4) Drag(1, position);
    EXPECT_EQ(SavedTone("360 55 70 0"), "360 55 70 0");
    Sleep(200);
    EXPECT_EQ(SavedTone("360 55 70 0"), "360 55 70 0");
}

TEST_F(ColourToneTest, TransparencyAbove234SpringsBackTo45)
{
    Open({180, 0, 0, 0});
    Drag(4, 234);
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"menu 21", "window MainWindow 21", "window ColourToneWindow 21"}));
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(Globals().CurrentAlpha, 21);
    EXPECT_EQ(SavedTone("180 0 0 234"), "180 0 0 234");

    RecordingSkinEngine::Clear();
    script.AnswerTimedBox();
    Drag(4, 240);
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"menu 15", "window MainWindow 15", "window ColourToneWindow 15", "menu 210",
                     "window MainWindow 210", "window ColourToneWindow 210"}));
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(BoxLine(shown[0]),
              TimedBoxLine(tone.Handle(), "提示！",
                           "当前设置过于透明影响视觉效果，将返回适宜位置！", 64, 50000));
    EXPECT_EQ(Position(4), 45);
    EXPECT_EQ(Globals().CurrentAlpha, 210);
    EXPECT_EQ(SavedTone("180 0 0 45"), "180 0 0 45");
}

TEST_F(ColourToneTest, ReleasedAbove134ItAsksToReturnTo45)
{
    Open({180, 0, 0, 0});
    // At 134 nothing is asked.
    Drag(4, 134);
    Release(4);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(Position(4), 134);

    // At 150, No keeps it (alpha 105) with the value saved on the move.
    Drag(4, 150);
    script.AnswerMessageBox(platform::kAnswerNo);
    Release(4);
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(BoxLine(shown[0]),
              MessageBoxLine("提示", "当前设置过于透明影响视觉效果，是否返回适宜位置！", 52));
    EXPECT_EQ(Position(4), 150);
    EXPECT_EQ(Globals().CurrentAlpha, 105);
    EXPECT_EQ(SavedTone("180 0 0 150"), "180 0 0 150");

    // Yes returns to 45 and saves again.
    script.AnswerMessageBox(platform::kAnswerYes);
    RecordingSkinEngine::Clear();
    Release(4);
    EXPECT_EQ(Position(4), 45);
    EXPECT_EQ(Globals().CurrentAlpha, 210);
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"menu 210", "window MainWindow 210", "window ColourToneWindow 210"}));
    EXPECT_EQ(SavedTone("180 0 0 45"), "180 0 0 45");

    // The right button asks nothing.
    Drag(4, 200);
    script.ClearRecord();
    SendMessageW(Slider(4), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(ColourToneTest, RestoreDefaultsAsksThenResetsAndSavesTheDefaultTone)
{
    Open({300, 60, 70, 100});
    script.AnswerMessageBox(platform::kAnswerNo);
    ASSERT_TRUE(guitest::Click(guitest::FindControl("ColourToneWindow", "默认恢复按钮")));
    auto shown = script.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(BoxLine(shown[0]), MessageBoxLine("信息：", "将恢复默认色调，确认恢复？", 4));
    EXPECT_TRUE(RecordingSkinEngine::Calls().empty());
    EXPECT_EQ(Position(1), 300);

    script.AnswerMessageBox(platform::kAnswerYes);
    ASSERT_TRUE(guitest::Click(guitest::FindControl("ColourToneWindow", "默认恢复按钮")));
    EXPECT_EQ(RecordingSkinEngine::Calls(),
              (Calls{"attach 0 0 0", "menu 255", "window MainWindow 255",
                     "window ColourToneWindow 255"}));
    EXPECT_EQ(Position(1), 180);
    for (int number : {2, 3, 4}) EXPECT_EQ(Position(number), 0) << number;
    EXPECT_EQ(Globals().CurrentAlpha, 255);
    EXPECT_EQ(SavedTone("180 0 0 0"), "180 0 0 0");
}
