/*
 * Drives the clock text and the statistics panel's slide. Toggling sets the direction in the
 * toggle button's tag, one end of the scroll bar's range and the start position. Each tick then
 * moves the position one step toward the far end and copies it into the panel's left edge.
 */
#include "workspace/MainTimer.h"

#include "platform/gui/Gui.h"
#include "workspace/MainWindow.h"

namespace {

// Pixels the panel moves per tick.
constexpr int kSlideStep = 10;

}  // namespace

std::string FormatClockText(const platform::ClockTime& time)
{
    using platform::TwoDigitText;
    return std::to_string(time.year) + "年" + TwoDigitText(time.month) + "月" +
           TwoDigitText(time.day) + "日" + TwoDigitText(time.hour) + "时" +
           TwoDigitText(time.minute) + "分";
}

void ToggleStatisticsPanel(gui::Form& window)
{
    gui::Control& panel = window["统计框"];
    gui::Control& toggle = window["统计框缩放按钮"];
    auto& slide = window.Get<gui::ScrollBar>("横向统计框用");
    auto& timer = window.Get<gui::Timer>("时钟1");
    const int tabWidth = window["高级选择夹"].Width();
    const int openPosition = tabWidth - panel.Width() - 5;
    // Example: a tab control 1050 wide and a panel 300 wide give open 745 and shut 1035, so 15
    // pixels of the panel stay in view when shut.
    const int shutPosition = tabWidth - 15;
    panel.SetVisible(true);
    if (toggle.Tag() == "打开") {
        toggle.SetTag("关闭");
        timer.SetPeriod(1);
        slide.SetPosition(openPosition);
        // Only the maximum is set here and only the minimum below; LayoutMainWindow toggles twice
        // so that both are set.
        slide.SetMaximum(shutPosition);
    } else {
        toggle.SetTag("打开");
        timer.SetPeriod(1);
        slide.SetMinimum(openPosition);
        slide.SetPosition(shutPosition);
    }
}

void MainTimerTick(gui::Form& window, const platform::ClockTime& now)
{
    // The timer ticks every few milliseconds: writes that change nothing are left out, so
    // that the status bar and the panel do not flicker.
    auto& bar = window.Get<gui::StatusBar>("状态条");
    const std::string clock = FormatClockText(now);
    if (bar.PartText(0) != clock) bar.SetPartText(0, clock);
    gui::Control& panel = window["统计框"];
    auto& slide = window.Get<gui::ScrollBar>("横向统计框用");
    const std::string direction = window["统计框缩放按钮"].Tag();
    if (direction == "打开") {
        // Stops once within 5 of the end: with minimum 745, position 755 steps to 745 and the next
        // tick leaves it there.
        if (slide.Position() >= slide.Minimum() + 5) {
            slide.SetPosition(slide.Position() - kSlideStep);
            panel.SetVisible(true);
        }
    } else if (direction == "关闭") {
        if (slide.Position() <= slide.Maximum() - 5) {
            slide.SetPosition(slide.Position() + kSlideStep);
            panel.SetVisible(true);
        }
    } else {
        // No direction tag yet, so nothing moves.
        return;
    }
    if (panel.Left() != slide.Position()) panel.SetLeft(slide.Position());
}

void ToggleStatisticsPanel()
{
    ToggleStatisticsPanel(MainWindow());
}

void MainTimerTick()
{
    MainTimerTick(MainWindow(), platform::CurrentClockTime());
}
