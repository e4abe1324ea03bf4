// Events reach the handlers that windows bind: keys (Tab, Enter and Space included), focus
// moves caused by handlers, clicks, text changes, mouse presses, double clicks and timers.
#include "gui/DemoWindowTest.h"
#include "platform/gui/Gui.h"
#include "support/GuiDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace guitest;

using ControlEvents = DemoWindowTest;

// Every case runs the same check: bind one handler to one control, send one key, and expect that
// key once.
TEST_F(ControlEvents, TabEnterAndSpaceReachKeyHandlersOfEditComboAndButton)
{
    // Each case pairs a control with the key sent to it, so the Tab, Enter and Space paths are
    // checked separately for edit boxes, combo boxes and buttons.
    struct Case {
        const char* control;
        int key;
    };
    const Case cases[] = {
        {"姓名编辑框", gui::key::Tab},      {"姓名编辑框", gui::key::Enter},
        {"姓名编辑框", gui::key::Space},    {"书刊语言组合框", gui::key::Tab},
        {"书刊语言组合框", gui::key::Enter}, {"读者查找条件组合框", gui::key::Space},
        {"刷新按钮", gui::key::Enter},      {"刷新按钮", gui::key::Tab},
        {"确定借还", gui::key::Enter},
    };
    for (const Case& c : cases) {
        std::vector<int> keys;
        // The handler marks every key handled, so even Tab must leave the focus where it is. It is
        // cleared at the end of each pass so that no handler outlives the keys vector it captures.
        window[c.control].onKeyPressed = [&](gui::KeyEvent& event) {
            keys.push_back(event.key);
            event.handled = true;
        };
        // The focus is moved first so the key reaches the control the way typed input does.
        MoveFocus(Native(c.control));
        PressKey(Native(c.control), c.key);
        // Exactly one entry is expected, so a key delivered twice or not at all fails, for example
        // Enter on a button.
        EXPECT_EQ(keys, std::vector<int>{c.key}) << c.control << " key " << c.key;
        EXPECT_TRUE(window[c.control].HasFocus()) << "a handled Tab does not move the focus";
        window[c.control].onKeyPressed = nullptr;
    }
}

TEST_F(ControlEvents, HandledSpaceTypesNothingAndUnhandledTabMovesToTheNextTabStop)
{
    auto& name = window["姓名编辑框"];
    // Only Space is marked handled, so the Space press must not add a character and the text stays
    // as typed.
    name.onKeyPressed = [](gui::KeyEvent& event) { event.handled = event.key == gui::key::Space; };
    TypeText(Native("姓名编辑框"), "张三");
    PressKey(Native("姓名编辑框"), gui::key::Space);
    EXPECT_EQ(name.Text(), "张三");
    // Once the handler is rebound, only F1 is handled. This checks that handling a key with no
    // character does not also swallow the "!" typed after it.
    name.onKeyPressed = [](gui::KeyEvent& event) { event.handled = event.key == gui::key::F1; };
    PressKey(Native("姓名编辑框"), gui::key::F1);
    TypeText(Native("姓名编辑框"), "!");
    EXPECT_EQ(name.Text(), "张三!") << "a handled key without a character swallows nothing after it";
    // Tab is not handled by the current handler, so it takes the default path to the next tab
    // stop.
    PressKey(Native("姓名编辑框"), gui::key::Tab);
    EXPECT_FALSE(name.HasFocus());
    EXPECT_TRUE(window["密码编辑框"].HasFocus());
}

TEST_F(ControlEvents, HandlerThatMovesTheFocusRaisesTheFocusEventsOfTheMove)
{
    std::vector<std::string> events;
    auto& reader = window["姓名编辑框"];
    auto& book = window["密码编辑框"];
    // The focus starts on another control so that moving it to reader records "reader gained"
    // first.
    MoveFocus(Native("刷新按钮"));
    reader.onFocusGained = [&] { events.push_back("reader gained"); };
    reader.onFocusLost = [&] { events.push_back("reader lost"); };
    book.onFocusGained = [&] { events.push_back("book gained"); };
    book.onFocusLost = [&] { events.push_back("book lost"); };
    // On Enter the handler moves the focus to book from inside the key event. In the expected
    // order reader loses the focus before book gains it, and "book lost" never appears.
    reader.onKeyPressed = [&](gui::KeyEvent& event) {
        if (event.key == gui::key::Enter) {
            book.SetFocus();
            event.handled = true;
        }
    };
    MoveFocus(Native("姓名编辑框"));
    PressKey(Native("姓名编辑框"), gui::key::Enter);
    EXPECT_EQ(events, (std::vector<std::string>{"reader gained", "reader lost", "book gained"}));
    EXPECT_TRUE(book.HasFocus());
}

TEST_F(ControlEvents, EditableComboRaisesOneFocusEventEachWay)
{
    // Each direction is counted rather than flagged, so an editable combo that reported a focus
    // change twice, once for its field and once for itself, would fail.
    int gained = 0, lost = 0;
    auto& combo = window["书刊语言组合框"];
    combo.onFocusGained = [&] { ++gained; };
    combo.onFocusLost = [&] { ++lost; };
    combo.SetFocus();
    EXPECT_TRUE(combo.HasFocus());
    window["姓名编辑框"].SetFocus();
    EXPECT_EQ(gained, 1);
    EXPECT_EQ(lost, 1);
}

TEST_F(ControlEvents, ClicksReachButtonsCheckBoxesRadioButtonsLabelsAndPictureBoxes)
{
    // Each handler captures its name by value so it records its own control. Since each control is
    // clicked once in order, clicked must equal names.
    std::vector<std::string> clicked;
    const std::vector<std::string> names = {"刷新按钮", "确定借还", "色调调整按钮", "记住账号",
                                            "同意协议",  "读者姓名标签", "照片框"};
    for (const auto& name : names)
        window[name].onClicked = [&clicked, name] { clicked.push_back(name); };
    for (const auto& name : names)
        Click(Native(name));
    EXPECT_EQ(clicked, names);
    // Check boxes and radio buttons are both read as gui::CheckBox, and a click leaves each of
    // them checked.
    EXPECT_TRUE(window.Get<gui::CheckBox>("记住账号").Checked());
    EXPECT_TRUE(window.Get<gui::CheckBox>("同意协议").Checked());
    // Clicking 同意协议否 must clear 同意协议.
    Click(Native("同意协议否"));
    EXPECT_FALSE(window.Get<gui::CheckBox>("同意协议").Checked()) << "radio buttons form a group";
}

TEST_F(ControlEvents, DisabledButtonTakesNoClick)
{
    int clicks = 0;
    window["刷新按钮"].onClicked = [&] { ++clicks; };
    window["刷新按钮"].SetEnabled(false);
    // Click returns false when the disabled control takes no click, and the handler never runs.
    EXPECT_FALSE(Click(Native("刷新按钮")));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlEvents, TypingRaisesTextChanged)
{
    std::vector<std::string> texts;
    auto& box = window["姓名编辑框"];
    // The handler reads Text() on every change, so typing two characters records two snapshots,
    // one after each character.
    box.onTextChanged = [&] { texts.push_back(box.Text()); };
    TypeText(Native("姓名编辑框"), "李四");
    EXPECT_EQ(texts, (std::vector<std::string>{"李", "李四"}));
}

TEST_F(ControlEvents, MousePressAndReleaseOnPictureBoxAndLabel)
{
    std::vector<std::string> events;
    // record builds a handler that tags each entry with what and the button. what points to a
    // string literal, which outlives the handler.
    auto record = [&](const char* what) {
        return [&events, what](gui::MouseEvent& event) {
            events.push_back(std::string(what) +
                             (event.button == gui::MouseButton::Left ? " left" : " right"));
        };
    };
    window["照片框"].onMousePressed = record("photo pressed");
    window["照片框"].onMouseReleased = record("photo released");
    window["更换图片信息标签"].onMousePressed = record("label pressed");
    Click(Native("照片框"));
    RightClick(Native("照片框"));
    Click(Native("更换图片信息标签"));
    // Each click on the picture box yields a press and then a release. The label binds only a
    // press handler, so its click adds one entry.
    EXPECT_EQ(events, (std::vector<std::string>{"photo pressed left", "photo released left",
                                                "photo pressed right", "photo released right",
                                                "label pressed left"}));
}

TEST_F(ControlEvents, DoubleClickOnLabelAndPictureBox)
{
    int label = 0, photo = 0;
    window["读者姓名标签"].onDoubleClicked = [&] { ++label; };
    window["照片框"].onDoubleClicked = [&] { ++photo; };
    DoubleClick(Native("读者姓名标签"));
    DoubleClick(Native("照片框"));
    // One DoubleClick must raise each double-click handler exactly once.
    EXPECT_EQ(label, 1);
    EXPECT_EQ(photo, 1);
}

TEST_F(ControlEvents, TimerTicksWhileItHasAPeriodAndStopsAtZero)
{
    auto& timer = window.Get<gui::Timer>("时钟1");
    int ticks = 0;
    // The handler stops its own timer by setting the period to 0 on the third tick. The count must
    // stay at 3 even though Pump runs long enough for many more ticks at this period.
    timer.onTick = [&] {
        if (++ticks == 3)
            timer.SetPeriod(0);
    };
    timer.SetPeriod(10);
    Pump(300);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ControlEvents, TimerStartedAndFocusMovedFromAWorkerThread)
{
    auto& timer = window.Get<gui::Timer>("时钟1");
    int ticks = 0;
    DWORD tickThread = 0;
    // Each tick records the thread it runs on.
    timer.onTick = [&] {
        ++ticks;
        tickThread = GetCurrentThreadId();
    };
    // The period and the focus are both set from a worker thread, which is joined before any
    // message is pumped.
    std::thread worker([&] {
        timer.SetPeriod(10);
        window["密码编辑框"].SetFocus();
    });
    worker.join();
    // The loop pumps in steps of 10 up to a total of 2000, stopping early once there are three
    // ticks and the focus has moved. Both results depend on messages that this thread handles.
    for (int waited = 0; waited < 2000 && (ticks < 3 || !window["密码编辑框"].HasFocus());
         waited += 10)
        Pump(10);
    EXPECT_GT(ticks, 2);
    // The tick handler must run on the thread that pumps messages, not on the worker.
    EXPECT_EQ(tickThread, GetCurrentThreadId());
    EXPECT_TRUE(window["密码编辑框"].HasFocus());
}

TEST_F(ControlEvents, TimerPeriodWrittenBeforeLoadStartsWithTheWindow)
{
    // The window is unloaded first so that SetPeriod is written while no native window exists.
    // Load must then start the timer from the stored period.
    window.Unload();
    auto& timer = window.Get<gui::Timer>("时钟1");
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.SetPeriod(10);
    window.Load();
    Pump(200);
    EXPECT_GT(ticks, 2);
    // Ticks must stop after Unload. The final Load leaves the window loaded, as it was when the
    // test began.
    window.Unload();
    int afterUnload = ticks;
    Pump(100);
    EXPECT_EQ(ticks, afterUnload) << "no ticks while the window is not loaded";
    window.Load();
}
