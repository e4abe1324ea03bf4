// Byte-based text functions on GBK texts (literals here are GBK bytes).
#include "platform/text/GbkText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// A GBK character whose trail byte is the ASCII letter 'a' (0x61) and one whose trail byte is
// '|' (0x7C): byte-wise code must never treat them as ASCII.
const std::string kTrailA = "\x81\x61";
const std::string kTrailBar = "\x81\x7C";

// Lengths are bytes, and each Chinese character here is two GBK bytes: 2 × 2 + 3 = 7.
TEST(GbkText, LengthCountsBytes)
{
    EXPECT_EQ(TextLength(""), 0);
    EXPECT_EQ(TextLength("abc"), 3);
    EXPECT_EQ(TextLength("中文"), 4);
    EXPECT_EQ(TextLength("借书abc"), 7);
}

TEST(GbkText, CutsCountBytes)
{
    struct Case {
        std::string got, expected;
    };
    // Seven bytes: the two characters take bytes 1–4 and abc bytes 5–7, so MidText's one-based
    // start 3 with count 2 takes the second character, and start 6 reaches bc.
    const std::string mixed = "中文abc";
    // Counts past the end are clipped, a start past the end or a count of 0 (or LeftText's -5)
    // gives empty, and a start of 0 reads as 1.
    const Case cases[] = {
        {LeftText(mixed, 2), "中"},
        {LeftText(mixed, 3), "中\xCE"},  // a cut may split a character, as bytes are counted
        {LeftText(mixed, 0), ""},
        {LeftText(mixed, -5), ""},
        {LeftText(mixed, 99), mixed},
        {RightText(mixed, 3), "abc"},
        {RightText(mixed, 5), "文abc"},
        {RightText(mixed, 0), ""},
        {RightText(mixed, 99), mixed},
        {MidText(mixed, 3, 2), "文"},
        {MidText(mixed, 1, 1), "\xD6"},
        {MidText(mixed, 5), "abc"},
        {MidText(mixed, 6, 99), "bc"},
        {MidText(mixed, 0, 2), "中"},
        {MidText(mixed, 8, 1), ""},
        {MidText(mixed, 99), ""},
        {MidText(mixed, 2, 0), ""},
        {MidText("", 1, 3), ""},
    };
    // Each case holds a result already made, so its index labels a failure.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(GbkText, FindGivesOneBasedBytePosition)
{
    struct Case {
        std::string text, what;
        int start, expected;
    };
    // Positions are one-based bytes and 0 means not found; an empty search text never matches, a
    // start below 1 searches from the first byte, and kTrailA + "a" finds byte 3 because the 'a'
    // at byte 2 is a trail byte.
    const Case cases[] = {
        {"abcabc", "c", 1, 3},
        {"abcabc", "c", 4, 6},
        {"abcabc", "c", 7, 0},
        {"abcabc", "x", 1, 0},
        {"abc", "", 1, 0},
        {"", "a", 1, 0},
        {"中文abc", "a", 1, 5},
        {"中文abc", "文", 1, 3},
        {"借书登记", "书登", 1, 3},
        {"abc", "a", -3, 1},
        // Never a match that starts on a trail byte.
        {kTrailA + "a", "a", 1, 3},
        {kTrailA, "a", 1, 0},
        {"\xD6\xD0\xCE\xC4", "\xD0\xCE", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindText(c.text, c.what, c.start), c.expected)
            << "'" << c.what << "' in '" << c.text << "' from " << c.start;
}

TEST(GbkText, UpperCasesAsciiLettersOnly)
{
    EXPECT_EQ(UpperAscii("abcXYZ09-z"), "ABCXYZ09-Z");
    EXPECT_EQ(UpperAscii("中文abc"), "中文ABC");
    // Only bytes a–z outside two-byte characters change: kTrailA's trail stays lowercase while the
    // free 'a' after it turns upper.
    EXPECT_EQ(UpperAscii(kTrailA + "a"), kTrailA + "A");
    EXPECT_EQ(UpperAscii("ａｂ"), "ａｂ");  // full-width letters are two-byte characters
    EXPECT_EQ(UpperAscii("x\xD6"), "X\xD6");  // a lone lead byte at the end stays
    EXPECT_EQ(UpperAscii(""), "");
}

// Blanks are the ASCII space and the full-width space; TrimBlanks cuts them at both ends only,
// RemoveBlanks everywhere, and a tab is kept.
TEST(GbkText, TrimsAndRemovesAsciiAndFullWidthBlanks)
{
    struct Case {
        std::string text, trimmed, removed;
    };
    const Case cases[] = {
        {"  abc  ", "abc", "abc"},
        {"　中 文　", "中 文", "中文"},
        {" 　 a b　c 　", "a b　c", "abc"},
        {"", "", ""},
        {"   ", "", ""},
        {"　　", "", ""},
        {"\tabc\t", "\tabc\t", "\tabc\t"},  // only spaces are blanks
        // A1 A1 inside characters is no blank: "啊" is B0 A1, "·" A1 A4.
        {"啊\xA1\xA1", "啊", "啊"},
        {"\xB0\xA1\xA1\xA4", "\xB0\xA1\xA1\xA4", "\xB0\xA1\xA1\xA4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << "'" << c.text << "'";
        EXPECT_EQ(RemoveBlanks(c.text), c.removed) << "'" << c.text << "'";
    }
}

TEST(GbkText, ReadsNumbersAsTheRunTimeDoes)
{
    struct Case {
        std::string text;
        double expected;
    };
    // Reads a leading number: blanks (full-width too) are skipped, one sign must come right before
    // the digits, one decimal point is taken, and reading stops at the first other byte; "1.5.3"
    // stops at its second point for 1.5, "- 3" gives 0 as a blank follows the sign, and no number
    // gives 0.
    const Case cases[] = {
        {"12", 12},        {"12abc", 12},      {"  42", 42},     {"　7", 7},
        {"-1", -1},        {"+3", 3},          {"2.9", 2.9},     {"-0.25", -0.25},
        {".5", 0.5},       {"5.", 5},          {"abc", 0},       {"", 0},
        {"-", 0},          {".", 0},           {"中文", 0},      {"1,5", 1},
        {"007", 7},        {"355", 355},       {"1.5.3", 1.5},   {"- 3", 0},
        {"99 100", 99},    {"12中", 12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.expected) << "'" << c.text << "'";
}

TEST(GbkText, WritesNumbersWithoutNeedlessZeros)
{
    struct Case {
        double number;
        std::string expected;
    };
    // 0.1 + 0.2 is not exactly 0.3 as a double yet is written as 0.3, so fewer digits than a
    // double holds are written; -0.0 loses its sign and 1.25e-3 is written without an exponent.
    const Case cases[] = {
        {0, "0"},        {-0.0, "0"},       {12, "12"},      {-7, "-7"},
        {2.5, "2.5"},    {0.1, "0.1"},      {-0.25, "-0.25"}, {0.1 + 0.2, "0.3"},
        {100000, "100000"}, {123456789012.0, "123456789012"}, {1.25e-3, "0.00125"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberToText(c.number), c.expected) << c.number;
    // A number that was read writes back as the same text.
    EXPECT_EQ(NumberToText(TextToNumber("45")), "45");
}

TEST(GbkText, SplitsAtSeparator)
{
    using Pieces = std::vector<std::string>;
    struct Case {
        std::string text, separator;
        Pieces expected;
    };
    // Every separator ends a piece, so a trailing one adds an empty last piece and "," alone gives
    // two; an empty text gives no pieces and an empty separator leaves the text whole.
    const Case cases[] = {
        {"99,103,100", ",", {"99", "103", "100"}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"a,,b,", ",", {"a", "", "b", ""}},
        {",", ",", {"", ""}},
        {"中文||借书", "||", {"中文", "借书"}},
        {"图片|*.png", "|", {"图片", "*.png"}},
        {"abc", "", {"abc"}},
        // The trail byte 0x7C of a character is no separator.
        {kTrailBar + "|x", "|", {kTrailBar, "x"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitText(c.text, c.separator), c.expected) << "'" << c.text << "'";
}

}  // namespace
