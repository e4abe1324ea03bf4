// The skinned control kit: the window layer's effects, settings and events by number, focus,
// the multithread level and the skin over real child windows.
#include "platform/gui/Gui.h"
#include "platform/picture/ProgramPictures.h"
#include "platform/skin/SkinControls.h"
#include "platform/skin/SkinPainter.h"
#include "platform/skin/WindowLayer.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace gui::design;

// Builds the form that every fixture test loads. Most controls sit inside the group box "页"
// through In("页"), so hiding the group box hides them as well. The label "遮盖" at {15, 43} lies
// over the edit box at {10, 40, 200, 28} so the placeholder test has an overlap to check. The
// picture button sits outside the group box.
gui::FormDescription KitForm()
{
    gui::FormDescription form;
    form.name = "KitWindow";
    form.caption = "Kit";
    form.place = {100, 100, 400, 300};
    form.controls = {
        GroupBox("页", {10, 60, 380, 230}),
        Label("标签", {10, 10, 100, 20}, "标签文字").In("页"),
        EditBox("编辑框", {10, 40, 200, 28}).In("页"),
        Label("遮盖", {15, 43, 100, 20}, "占位").In("页"),
        ComboBox("组合框", {10, 80, 200, 28}).In("页").Editable().Items({"甲", "乙"}),
        CheckBox("选择框", {10, 120, 100, 20}, "选择").In("页"),
        RadioButton("单选框", {120, 120, 100, 20}, "单选").In("页"),
        Button("按钮", {10, 150, 100, 34}, "按钮").In("页"),
        PictureBox("图片框", {250, 10, 50, 50}).In("页"),
        PictureButton("图片按钮", {360, 20, 11, 10}).Picture(platform::ProgramPicture("CloseButton")),
    };
    return form;
}

// Each test gets a freshly loaded and skinned window. TearDown resets the multithread level to 0
// so that a test which raises it does not carry that level into the next test.
class SkinKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.Load();
        skin::ApplySkin(window);
    }
    void TearDown() override
    {
        window.Unload();
        skin::SetMultithreadLevel(0);
    }
    // Finds the native child by control name under "KitWindow", which is the form's name in
    // KitForm.
    HWND Native(const std::string& name) { return guitest::FindControl("KitWindow", name); }

    // The form is built from KitForm when the fixture is constructed, before SetUp loads it.
    gui::Form window{KitForm()};
};

// Checks the step tables alone for a 620x400 window, without showing any window. Each show
// sequence must end on a default EffectStep. Each hide sequence must end fully transparent or with
// an empty shown rectangle. Numbers 0 and 8 and mode 3 give no steps.
TEST(WindowLayerEffects, SevenDistinctEffectsShowWholeAndHideToNothing)
{
    std::vector<std::vector<skin::EffectStep>> shows;
    for (int effect = 1; effect <= skin::kEffectCount; ++effect) {
        auto show = skin::EffectSteps(effect, skin::kShowMode, 620, 400);
        auto hide = skin::EffectSteps(effect, skin::kHideMode, 620, 400);
        ASSERT_EQ(show.size(), (size_t)skin::kEffectSteps) << effect;
        EXPECT_EQ(show.back(), skin::EffectStep{}) << effect;  // whole, opaque, at its place
        EXPECT_TRUE(hide.back().alpha == 0 || hide.back().shownRight <= hide.back().shownLeft ||
                    hide.back().shownBottom <= hide.back().shownTop)
            << effect;
        EXPECT_NE(hide.front(), skin::EffectStep{}) << effect;  // hiding starts at once
        // Compares every show sequence with all the earlier ones, so no two effect numbers may
        // produce the same steps.
        for (const auto& earlier : shows)
            EXPECT_NE(earlier, show) << "effect " << effect << " repeats an earlier one";
        shows.push_back(show);
    }
    EXPECT_TRUE(skin::EffectSteps(0, skin::kShowMode, 620, 400).empty());
    EXPECT_TRUE(skin::EffectSteps(8, skin::kShowMode, 620, 400).empty());
    EXPECT_TRUE(skin::EffectSteps(1, 3, 620, 400).empty());
}

// Effects are played by passing the effect number negated to kPlayEffectCommand. A positive
// number, -8, and the other command number 20018 are all refused.
TEST_F(SkinKitTest, EveryEffectShowsAndHidesTheWindowAndLeavesItsPlace)
{
    HWND handle = (HWND)window.Handle();
    RECT before;
    GetWindowRect(handle, &before);
    for (int effect = 1; effect <= skin::kEffectCount; ++effect) {
        ASSERT_TRUE(skin::WindowLayerCommand(window, skin::kPlayEffectCommand, -effect,
                                             skin::kShowMode));
        EXPECT_TRUE(IsWindowVisible(handle)) << effect;
        RECT after;
        GetWindowRect(handle, &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << effect;
        // The layered extended style must be cleared once showing ends.
        EXPECT_EQ(GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << effect;
        ASSERT_TRUE(skin::WindowLayerCommand(window, skin::kPlayEffectCommand, -effect,
                                             skin::kHideMode));
        EXPECT_FALSE(IsWindowVisible(handle)) << effect;
        GetWindowRect(handle, &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << effect;
    }
    EXPECT_FALSE(skin::WindowLayerCommand(window, 20018, -1, skin::kShowMode));
    EXPECT_FALSE(skin::WindowLayerCommand(window, skin::kPlayEffectCommand, -8, skin::kShowMode));
    EXPECT_FALSE(skin::WindowLayerCommand(window, skin::kPlayEffectCommand, 1, skin::kShowMode));
}

// The command still reports success, but a window whose visible setting is cleared must stay
// hidden after a show effect.
TEST_F(SkinKitTest, AWindowWhoseVisibleSettingIsClearedIsNotShownByAShowEffect)
{
    window.SetVisible(false);
    EXPECT_TRUE(skin::WindowLayerCommand(window, skin::kPlayEffectCommand, -3, skin::kShowMode));
    EXPECT_FALSE(IsWindowVisible((HWND)window.Handle()));
}

// Sets each setting by number and reads the result back from the native control.
TEST_F(SkinKitTest, SettingsByNumberReachTheNativeControls)
{
    namespace s = skin::setting;
    EXPECT_TRUE(skin::SetSetting(window["标签"], s::kLabelText, "新文字"));
    EXPECT_EQ(guitest::ReadText(Native("标签")), "新文字");
    EXPECT_TRUE(skin::SetSetting(window["编辑框"], s::kEditText, "输入"));
    EXPECT_EQ(guitest::ReadText(Native("编辑框")), "输入");
    EXPECT_EQ(skin::TextSetting(window["编辑框"], s::kEditText), "输入");
    EXPECT_TRUE(skin::SetSetting(window["编辑框"], s::kEditReadOnly, 1));
    EXPECT_NE(GetWindowLongW(Native("编辑框"), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_TRUE(skin::SetSetting(window["编辑框"], s::kEditDisabled, 1));
    EXPECT_FALSE(guitest::IsEnabled(Native("编辑框")));
    EXPECT_EQ(skin::NumberSetting(window["编辑框"], s::kEditDisabled), 1);
    // Choosing current item 2 shows "乙", the second item, so item numbers here count from 1.
    EXPECT_TRUE(skin::SetSetting(window["组合框"], s::kComboCurrentItem, 2));
    EXPECT_EQ(guitest::ReadText(Native("组合框")), "乙");
    EXPECT_EQ(skin::TextSetting(window["组合框"], s::kComboText), "乙");
    EXPECT_TRUE(skin::SetSetting(window["组合框"], s::kComboDisabled, 1));
    EXPECT_FALSE(guitest::IsEnabled(Native("组合框")));
    EXPECT_TRUE(skin::SetSetting(window["选择框"], s::kChecked, 1));
    EXPECT_TRUE(guitest::IsChecked(Native("选择框")));
    EXPECT_TRUE(skin::SetSetting(window["单选框"], s::kChecked, 1));
    EXPECT_EQ(skin::NumberSetting(window["单选框"], s::kChecked), 1);
    const std::string tick = platform::ProgramPicture("TickMark");
    EXPECT_TRUE(skin::SetSetting(window["图片框"], s::kPicture, tick));
    EXPECT_EQ(window.Get<gui::PictureControl>("图片框").Picture(), tick);
    EXPECT_TRUE(skin::SetSetting(window["图片框"], s::kPictureVisible, 0));
    EXPECT_FALSE(guitest::IsShown(Native("图片框")));
    EXPECT_TRUE(skin::SetSetting(window["标签"], s::kLabelVisible, 0));
    EXPECT_FALSE(guitest::IsShown(Native("标签")));
    EXPECT_TRUE(skin::SetSetting(window["页"], s::kGroupVisible, 0));
    // Clearing the group box's visible setting hides the edit box inside it.
    EXPECT_FALSE(guitest::IsShown(Native("编辑框")));

    // Numbers of another kind change nothing.
    EXPECT_FALSE(skin::SetSetting(window["编辑框"], s::kComboText, "x"));
    // A number belonging to another kind of control returns false. The next check confirms the
    // check box stayed enabled.
    EXPECT_FALSE(skin::SetSetting(window["选择框"], s::kEditDisabled, 1));
    EXPECT_FALSE(skin::SetSetting(window["按钮"], s::kLabelText, "x"));
    EXPECT_TRUE(guitest::IsEnabled(Native("选择框")));
}

// Binds handlers by event number and drives the real controls. Each entry records
// "label:argument".
TEST_F(SkinKitTest, EventsByNumberCarryTheirArguments)
{
    namespace e = skin::event;
    std::vector<std::string> seen;
    auto record = [&seen](std::string what) {
        // Each handler captures seen by reference and its own label by value, so all handlers
        // write to one list.
        return [&seen, what](int argument) { seen.push_back(what + ":" + std::to_string(argument)); };
    };
    ASSERT_TRUE(skin::BindEvent(window["编辑框"], e::kEditTextChanged, record("edit-changed")));
    ASSERT_TRUE(skin::BindEvent(window["编辑框"], e::kEditKeyPressed, record("edit-key")));
    ASSERT_TRUE(skin::BindEvent(window["编辑框"], e::kEditFocus, record("edit-focus")));
    ASSERT_TRUE(skin::BindEvent(window["组合框"], e::kComboChanged, record("combo-changed")));
    ASSERT_TRUE(skin::BindEvent(window["组合框"], e::kComboFocus, record("combo-focus")));
    ASSERT_TRUE(skin::BindEvent(window["选择框"], e::kClicked, record("check")));
    ASSERT_TRUE(skin::BindEvent(window["按钮"], e::kClicked, record("button")));
    ASSERT_TRUE(skin::BindEvent(window["图片按钮"], e::kClicked, record("image-button")));
    ASSERT_TRUE(skin::BindEvent(window["标签"], e::kLabelClicked, record("label")));
    // A label refuses an edit-only event, so binding it returns false.
    EXPECT_FALSE(skin::BindEvent(window["标签"], e::kEditKeyPressed, record("never")));

    // Focus goes to the button first so that the move to the edit box counts as a gain. Traced
    // through the checks, the edit box's gain reports 2, and moving on to the combo box reports 1
    // for the edit box and 2 for the combo box.
    guitest::MoveFocus(Native("按钮"));
    guitest::MoveFocus(Native("编辑框"));
    guitest::TypeText(Native("编辑框"), "a");
    guitest::PressKey(Native("编辑框"), VK_F2);
    guitest::MoveFocus(Native("组合框"));
    guitest::ChooseComboItem(Native("组合框"), 1);
    guitest::Click(Native("选择框"));
    guitest::Click(Native("按钮"));
    guitest::Click(Native("图片按钮"));
    guitest::Click(Native("标签"));
    // Delivers the queued messages before anything is checked.
    guitest::Pump();

    // Only checks that an entry is present, not the order of entries.
    auto has = [&seen](const std::string& entry) {
        return std::find(seen.begin(), seen.end(), entry) != seen.end();
    };
    EXPECT_TRUE(has("edit-focus:2"));
    EXPECT_TRUE(has("edit-changed:0"));
    // The key event carries the virtual key code, here VK_F2.
    EXPECT_TRUE(has("edit-key:" + std::to_string(VK_F2)));
    EXPECT_TRUE(has("edit-focus:1"));
    EXPECT_TRUE(has("combo-focus:2"));
    EXPECT_TRUE(has("combo-changed:0"));
    EXPECT_TRUE(has("check:0"));
    EXPECT_TRUE(has("button:0"));
    EXPECT_TRUE(has("image-button:0"));
    EXPECT_TRUE(has("label:0"));
}

// The key handler moves the focus on VK_TAB. Focus must end on the button, so the handler's move
// is not undone afterward.
TEST_F(SkinKitTest, AKeyHandlerThatMovesTheFocusTakesTheTab)
{
    skin::BindEvent(window["编辑框"], skin::event::kEditKeyPressed, [this](int key) {
        if (key == VK_TAB)
            skin::SetKeyboardFocus(window["按钮"]);
    });
    guitest::MoveFocus(Native("编辑框"));
    guitest::PressKey(Native("编辑框"), VK_TAB);
    EXPECT_EQ(GetFocus(), Native("按钮"));
}

// At level 1, a write and a RunOnWindowThread call made from a worker thread must take effect on
// the window's thread.
TEST_F(SkinKitTest, WritesFromAWorkerThreadRunOnTheWindowsThreadAtLevelOne)
{
    skin::SetMultithreadLevel(1);
    DWORD uiThread = GetCurrentThreadId();
    DWORD ranOn = 0;
    bool done = false;
    std::thread worker([&] {
        skin::SetSetting(window["编辑框"], skin::setting::kEditText, "来自线程");
        skin::RunOnWindowThread(window["编辑框"], [&] { ranOn = GetCurrentThreadId(); });
        done = true;
    });
    // The window thread pumps for up to 200 rounds of 10 ms while the worker runs, so work handed
    // over by the worker can be served. It stops early once done is set.
    for (int i = 0; i < 200 && !done; ++i)
        guitest::Pump(10);
    worker.join();
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_EQ(guitest::ReadText(Native("编辑框")), "来自线程");
}

// The skin removes the caption, which leaves a client area of 400 by 300, the same width and
// height as the form's place.
TEST_F(SkinKitTest, TheSkinKeepsRealNamedFocusableControlsAndLaysPlaceholdersOverBoxes)
{
    HWND handle = (HWND)window.Handle();
    EXPECT_EQ(GetWindowLongW(handle, GWL_STYLE) & WS_CAPTION, 0);
    RECT inside;
    GetClientRect(handle, &inside);
    EXPECT_EQ(inside.right, 400);
    EXPECT_EQ(inside.bottom, 300);
    for (const char* name : {"编辑框", "组合框", "选择框", "按钮"}) {
        HWND control = Native(name);
        ASSERT_NE(control, nullptr) << name;
        guitest::MoveFocus(control);
        HWND focus = GetFocus();
        // A control counts as focused when the focus is on the control itself or on one of its
        // children, as with the editable combo box's inner edit field.
        EXPECT_TRUE(focus == control || IsChild(control, focus)) << name;
    }
    // The skinned button is owner-drawn.
    EXPECT_EQ(GetWindowLongW(Native("按钮"), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // The placeholder lies above its box and lets a press through to it.
    HWND placeholder = Native("遮盖");
    // The placeholder must be the group box's first child, which puts it at the top of the z-order
    // above the edit box.
    EXPECT_EQ(GetWindow(Native("页"), GW_CHILD), placeholder);
    RECT place;
    GetWindowRect(placeholder, &place);
    // A hit test 2 px inside the placeholder's top-left corner must answer HTTRANSPARENT, so a
    // press there falls through to the control below.
    EXPECT_EQ(SendMessageW(placeholder, WM_NCHITTEST, 0, MAKELPARAM(place.left + 2, place.top + 2)),
              HTTRANSPARENT);
}

}  // namespace
