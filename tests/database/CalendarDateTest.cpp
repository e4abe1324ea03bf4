/*
 * Checks the two ways a calendar date becomes text: the slash form, which keeps the year's own
 * digits and pads month and day to two, and the 年月日 form without padding, where a default date
 * reads as the year 100.
 */
#include <gtest/gtest.h>

#include "platform/text/CalendarDate.h"

using platform::CalendarDate;

TEST(FormatDateText, WritesTheYearsOwnDigitsAndTwoDigitMonthAndDay)
{
    struct Case {
        CalendarDate date;
        const char* text;
    };
    // Years below 1000 keep their own digits: 999 gives "999", not "0999".
    const Case cases[] = {
        {{2018, 5, 12}, "2018/05/12"}, {{2018, 12, 3}, "2018/12/03"}, {{999, 1, 1}, "999/01/01"},
        {{100, 1, 1}, "100/01/01"},    {{2024, 2, 29}, "2024/02/29"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::FormatDateText(c.date), c.text);
}

TEST(DateText, WritesNoLeadingZerosAndTheEmptyDateAsTheYear100)
{
    EXPECT_EQ(platform::DateText({2018, 5, 12}), "2018年5月12日");
    EXPECT_EQ(platform::DateText({2018, 12, 3}), "2018年12月3日");
    EXPECT_EQ(platform::DateText(CalendarDate{}), "100年1月1日");
}
