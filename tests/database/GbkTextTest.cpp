/*
 * Checks GBK to UTF-8 conversion in both directions, the '?' that replaces bytes or characters
 * with no counterpart, and the GBK collation's three-way order. Every collation case is compared
 * in both directions.
 */
#include <gtest/gtest.h>

#include "platform/database/GbkCollation.h"
#include "platform/database/GbkText.h"

using platform::GbkToUtf8;
using platform::Utf8ToGbk;

namespace {

// Reinterprets a u8 literal's bytes as a std::string, so UTF-8 expectations compare byte for byte
// with the conversion results.
std::string Utf8(const char8_t* text)
{
    return (const char*)text;
}

int Compare(const std::string& a, const std::string& b)
{
    int result = platform::CompareGbkOrder(a.data(), (int)a.size(), b.data(), (int)b.size());
    // Only the sign of the collation's result is checked, so any negative value becomes -1 and any
    // positive value becomes 1.
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

}  // namespace

TEST(GbkText, ConvertsBothWays)
{
    // Literals of the program are GBK; u8 literals stay UTF-8.
    EXPECT_EQ(GbkToUtf8("借还表 id=7"), Utf8(u8"借还表 id=7"));
    EXPECT_EQ(Utf8ToGbk(Utf8(u8"超级管理员")), "超级管理员");
    // Pins that the program's plain literals are GBK bytes, which the other expectations in this
    // file rely on.
    EXPECT_EQ(std::string("中文"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(GbkToUtf8("\x80"), Utf8(u8"€"));
    EXPECT_EQ(Utf8ToGbk(Utf8(u8"€")), "\x80");
    const std::string allAscii = "O'Neil [x] #2018/05/12#";
    EXPECT_EQ(GbkToUtf8(allAscii), allAscii);
}

TEST(GbkText, MarksWhatHasNoCounterpart)
{
    EXPECT_EQ(GbkToUtf8("a\xFF"), "a?");  // a lead byte without its trail
    EXPECT_EQ(GbkToUtf8("\x81"), "?");
    EXPECT_EQ(Utf8ToGbk(Utf8(u8"x😀y")), "x?y");  // outside GBK
    EXPECT_EQ(Utf8ToGbk("\xE4z"), "?z");         // malformed UTF-8
}

TEST(GbkCollation, OrdersAsGbkBytesWithLettersWithoutRegardToCase)
{
    struct Case {
        const char8_t* a;
        const char8_t* b;
        int order;
    };
    // Chinese texts order by their GBK bytes and letters ignore case. A prefix sorts before its
    // longer text, ASCII sorts before Chinese, and digits compare as characters: B2 follows b10
    // because '2' > '1'.
    const Case cases[] = {
        {u8"安", u8"北", -1},      {u8"长沙", u8"大连", -1}, {u8"apple", u8"Banana", -1},
        {u8"ABC", u8"abc", 0},     {u8"ab", u8"abc", -1},    {u8"Z", u8"安", -1},
        {u8"红楼梦", u8"红楼", 1}, {u8"", u8"", 0},          {u8"B2", u8"b10", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Compare(Utf8(c.a), Utf8(c.b)), c.order) << (const char*)c.a;
        // Swapping the operands must negate the order, so {ABC, abc, 0} gives 0 both ways.
        EXPECT_EQ(Compare(Utf8(c.b), Utf8(c.a)), -c.order) << (const char*)c.a;
    }
}
