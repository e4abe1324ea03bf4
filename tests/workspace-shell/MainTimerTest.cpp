// The clock text and the statistics panel's slide, on a window holding the controls that the
// timer uses, by their names.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Gui.h"
#include "workspace/MainTimer.h"

namespace {

using namespace gui::design;

gui::FormDescription PanelWindow()
{
    gui::FormDescription form;
    form.name = "PanelWindow";
    form.place = {0, 0, 1250, 700};
    form.controls = {
        StatusBar("状态条", {200, -1}),
        TabControl("高级选择夹", {150, 50, 1100, 597}, {"主页", "表格", "系统组件"}).HideTabs(),
        GroupBox("统计框", {1085, 30, 145, 400}, "统计").In("高级选择夹", 1).Hidden(),
        Button("统计框缩放按钮", {0, 155, 7, 56}, "|").In("统计框").Tag("打开"),
        ScrollBar("横向统计框用", {20, 150, 360, 17}).In("高级选择夹", 2),
        Timer("时钟1", 0),
    };
    return form;
}

struct SlideState {
    std::string tag;
    int minimum, maximum, position;
};

class PanelSlideTest : public ::testing::Test {
protected:
    void SetUp() override { window.Load(); }
    void TearDown() override { window.Unload(); }

    void Tick() { MainTimerTick(window, {2019, 1, 1, 0, 0}); }
    SlideState State() const
    {
        auto& slide = window.Get<gui::ScrollBar>("横向统计框用");
        return {window["统计框缩放按钮"].Tag(), slide.Minimum(), slide.Maximum(), slide.Position()};
    }
    // The panel's left edge after each of n ticks.
    std::vector<int> Lefts(int ticks)
    {
        std::vector<int> lefts;
        for (int i = 0; i < ticks; ++i) {
            Tick();
            lefts.push_back(window["统计框"].Left());
            EXPECT_EQ(lefts.back(), State().position);
        }
        return lefts;
    }

    gui::Form window{PanelWindow()};
};

std::vector<int> Steps(int from, int to, int step)
{
    std::vector<int> values;
    for (int value = from; step < 0 ? value >= to : value <= to; value += step)
        values.push_back(value);
    return values;
}

}  // namespace

TEST(ClockText, TwoDigitsForMonthDayHourAndMinute)
{
    EXPECT_EQ(FormatClockText({2019, 1, 1, 0, 0}), "2019年01月01日00时00分");
    EXPECT_EQ(FormatClockText({2018, 5, 12, 9, 7}), "2018年05月12日09时07分");
    EXPECT_EQ(FormatClockText({2026, 12, 31, 23, 59}), "2026年12月31日23时59分");
}

TEST_F(PanelSlideTest, TickWritesTheClockIntoPartZero)
{
    Tick();
    EXPECT_EQ(window.Get<gui::StatusBar>("状态条").PartText(0), "2019年01月01日00时00分");
}

// The layout's two toggles leave the panel shut and sliding open; it stops fully open five
// pixels from the tab control's right edge.
TEST_F(PanelSlideTest, AfterTheLayoutsTwoTogglesThePanelSlidesOpenInStepsOfTen)
{
    ToggleStatisticsPanel(window);
    ToggleStatisticsPanel(window);
    SlideState state = State();
    EXPECT_EQ(state.tag, "打开");
    EXPECT_EQ(state.minimum, 950);
    EXPECT_EQ(state.maximum, 1085);
    EXPECT_EQ(state.position, 1085);
    EXPECT_TRUE(window["统计框"].Visible());
    EXPECT_EQ(window.Get<gui::Timer>("时钟1").Period(), 1);

    std::vector<int> expected = Steps(1075, 955, -10);
    expected.insert(expected.end(), {950, 950, 950});
    EXPECT_EQ(Lefts((int)expected.size()), expected);
}

// A click while the panel opens makes it jump fully open and slide shut, stopping with its
// first fifteen pixels in view.
TEST_F(PanelSlideTest, AClickDuringTheSlideJumpsToItsEndAndSlidesBack)
{
    ToggleStatisticsPanel(window);
    ToggleStatisticsPanel(window);
    EXPECT_EQ(Lefts(3), (std::vector<int>{1075, 1065, 1055}));

    ToggleStatisticsPanel(window);
    SlideState state = State();
    EXPECT_EQ(state.tag, "关闭");
    EXPECT_EQ(state.position, 950);
    EXPECT_EQ(state.maximum, 1085);
    std::vector<int> expected = Steps(960, 1080, 10);
    expected.insert(expected.end(), {1085, 1085});
    EXPECT_EQ(Lefts((int)expected.size()), expected);
}

TEST_F(PanelSlideTest, AnyOtherTagOnlyKeepsTheClock)
{
    window["统计框缩放按钮"].SetTag("");
    window["统计框"].SetLeft(500);
    Tick();
    EXPECT_EQ(window["统计框"].Left(), 500);
    EXPECT_FALSE(window["统计框"].Visible());
    EXPECT_EQ(window.Get<gui::StatusBar>("状态条").PartText(0), "2019年01月01日00时00分");
}
