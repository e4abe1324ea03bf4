#pragma once

// The main window's timer 时钟1: the clock in part 0 of 状态条 and the slide of the statistics
// panel 统计框 on the table page. The slide's state lies in the scroll bar 横向统计框用 (minimum:
// the open position, maximum: the shut position, position: the panel's left edge within the
// tab control) and in the tag of 统计框缩放按钮 ("打开" sliding open, "关闭" sliding shut).

#include <string>

#include "platform/gui/Form.h"
#include "platform/text/CalendarDate.h"

// "2018年05月12日09时07分": month, day, hour and minute with two digits.
std::string FormatClockText(const platform::ClockTime& time);

// 统计框缩放按钮: flips the slide's direction and starts it from the far end of the new slide.
void ToggleStatisticsPanel();
// 时钟1's tick: the clock, and the panel 10 pixels further until the end of its slide.
void MainTimerTick();

// The same on a window that holds these controls by the same names.
void ToggleStatisticsPanel(gui::Form& window);
void MainTimerTick(gui::Form& window, const platform::ClockTime& now);
