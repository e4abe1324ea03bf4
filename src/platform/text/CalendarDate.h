#pragma once

#include <functional>
#include <string>

namespace platform {

// A whole day. The run time's empty date is the 1st of January of the year 100: it reads
// as "100年1月1日", which the lists show as empty.
struct CalendarDate {
    int year = 100;
    int month = 1;
    int day = 1;

    bool IsEmpty() const { return year == 100 && month == 1 && day == 1; }
    auto operator<=>(const CalendarDate&) const = default;
};

// A moment on the machine's clock (local time), to the second.
struct ClockTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// The machine's clock, or the moment that a test has set.
ClockTime CurrentClockTime();

// Tests only: makes CurrentClockTime() answer the given moment; an empty function returns to
// the clock. Today() follows it unless a day of its own was set.
void SetClockForTesting(std::function<ClockTime()> clock);

// Today on the machine's clock (local time), or the day that a test has set.
CalendarDate Today();

// Tests only: makes Today() answer the given day; an empty function returns to the clock.
void SetTodayForTesting(std::function<CalendarDate()> today);

// The number's last two digits: "05" of 5, "12" of 2012.
std::string TwoDigitText(int number);

// The date n days later (n may be negative), across months and years.
CalendarDate AddDays(const CalendarDate& date, int days);

// True for a real day of the Gregorian calendar (years 100 to 9999).
bool IsValidDate(const CalendarDate& date);

// "2018年5月12日": year, month and day without leading zeros, each followed by its sign.
std::string DateText(const CalendarDate& date);

// "2018/05/12": the year's own digits, two-digit month and day. Every date that a statement
// writes or compares is written this way.
std::string FormatDateText(const CalendarDate& date);

}  // namespace platform
