// Pinyin initials of GB2312 characters and the input codes made of them.
#include "platform/text/Pinyin.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(Pinyin, InitialOfFirstListedReading)
{
    struct Case {
        std::string character, expected;
    };
    const Case cases[] = {
        {"安", "A"},  // reading without an initial: its final's first letter
        {"中", "Z"},  {"文", "W"},  {"借", "J"},  {"书", "S"},  {"读", "D"},
        {"长", "Z"},  // several readings: the first listed (zhǎng)
        {"行", "X"},  {"乐", "L"},  {"二", "E"},  {"哦", "O"},
        {"啊", "A"},  // first code of the area, B0 A1
        {"齄", "Z"},  // last code, F7 FE
        {"\xD7\xFA", ""},  // empty code at the end of the first level
        {"\x81\x40", ""},  // GBK character outside GB2312
        {"，", ""},         // full-width punctuation
        {"ab", ""},
        {"中文", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PinyinInitial(c.character), c.expected) << c.character;
}

TEST(Pinyin, EveryGb2312CharacterHasAnInitial)
{
    int found = 0;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            std::string initial = PinyinInitial({char(lead), char(trail)});
            if (initial.empty())
                continue;
            ASSERT_EQ(initial.size(), 1u);
            ASSERT_TRUE(initial[0] >= 'A' && initial[0] <= 'Z') << lead << " " << trail;
            ++found;
        }
    }
    EXPECT_EQ(found, 6763);  // 3,755 of the first level, 3,008 of the second
}

TEST(Pinyin, InputCodeOfMixedText)
{
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"中文abc", "ZWABC"},
        {"安", "A"},
        {"红楼梦", "HLM"},
        {"C++程序设计(第2版)", "C++CXSJ(D2B)"},
        {"三国，演义", "SG，YY"},          // full-width punctuation kept
        {"\x81\x40书", "\x81\x40S"},       // character outside GB2312 kept
        {"\x81\x61z", "\x81\x61Z"},        // its trail byte 'a' is no letter
        {"书\xD6", "S\xD6"},               // lone lead byte at the end kept
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PinyinInitials(c.text), c.expected) << c.text;
}

}  // namespace
