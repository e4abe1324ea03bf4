/*
 * Converts between calendar dates and a count of days since 1970-01-01 so that dates can be added
 * to, checked and formatted, and reads the local clock. AddDays turns a date into its day number
 * with DayNumber, adds the days and turns the result back with DateFromDayNumber. Today and
 * CurrentClockTime answer the test function stored in their function-local static when there is
 * one, and the machine's local time otherwise.
 */
#include "platform/text/CalendarDate.h"

#include <ctime>
#include <utility>

namespace platform {
namespace {

bool IsLeapYear(int year)
{
    // 1900 is not a leap year (it divides by 100), while 2000 is (it divides by 400).
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (civil-from-days).
long long DayNumber(const CalendarDate& date)
{
    // Years are counted from March so that the leap day ends a year; January and February belong
    // to the year before.
    int y = date.year - (date.month <= 2 ? 1 : 0);
    // Floors negative years, so each era of 146097 days (400 Gregorian years) starts at a multiple
    // of 400.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yearOfEra = (unsigned)(y - era * 400);
    // The day within the March-based year: for 1970-01-01 it is (153*10+2)/5 = 306, and the whole
    // sum comes to exactly 0 after the shift below.
    unsigned dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + (long long)dayOfEra - 719468;
}

CalendarDate DateFromDayNumber(long long number)
{
    number += 719468;
    // The same flooring as in DayNumber, for numbers before an era's start.
    long long era = (number >= 0 ? number : number - 146096) / 146097;
    unsigned dayOfEra = (unsigned)(number - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day number 0 gives dayOfEra 135080, dayOfYear 306 and monthIndex
    // 10, hence month 1, day 1 and year 369 + 1600 + 1 = 1970.
    unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = (int)(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = (int)(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = (int)(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::function<CalendarDate()>& TodayOverride()
{
    // A function-local static, made on first use; an empty function tests false, which selects the
    // real clock.
    static std::function<CalendarDate()> today;
    return today;
}

std::function<ClockTime()>& ClockOverride()
{
    static std::function<ClockTime()> clock;
    return clock;
}

}  // namespace

std::string TwoDigitText(int number)
{
    // Padding to at least two characters keeps the substr start valid for one-digit numbers.
    std::string text = "00" + std::to_string(number);
    return text.substr(text.size() - 2);
}

void SetTodayForTesting(std::function<CalendarDate()> today)
{
    TodayOverride() = std::move(today);
}

void SetClockForTesting(std::function<ClockTime()> clock)
{
    ClockOverride() = std::move(clock);
}

ClockTime CurrentClockTime()
{
    if (const auto& clock = ClockOverride())
        return clock();
    std::time_t now = std::time(nullptr);
    // tm counts years from 1900 and months from 0, hence the corrections below.
    std::tm local = *std::localtime(&now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

CalendarDate Today()
{
    if (const auto& today = TodayOverride())
        return today();
    ClockTime now = CurrentClockTime();
    return {now.year, now.month, now.day};
}

CalendarDate AddDays(const CalendarDate& date, int days)
{
    return DateFromDayNumber(DayNumber(date) + days);
}

bool IsValidDate(const CalendarDate& date)
{
    // The month range is checked before DaysInMonth, whose table lookup needs it; && stops at the
    // first false test.
    return date.year >= 100 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

std::string DateText(const CalendarDate& date)
{
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
           std::to_string(date.day) + "日";
}

std::string FormatDateText(const CalendarDate& date)
{
    return std::to_string(date.year) + "/" + TwoDigitText(date.month) + "/" + TwoDigitText(date.day);
}

}  // namespace platform
