// Narrow literals in the program are GBK bytes, whatever the source file's encoding.
#include <gtest/gtest.h>

#include <string>

TEST(TextEncoding, NarrowLiteralIsGbk)
{
    const std::string text = "借书登记";
    const std::string expected = "\xBD\xE8\xCA\xE9\xB5\xC7\xBC\xC7";
    ASSERT_EQ(text.size(), 8u);
    EXPECT_EQ(text, expected);
}

TEST(TextEncoding, Utf8LiteralStaysUtf8)
{
    const std::u8string text = u8"中文";
    ASSERT_EQ(text.size(), 6u);
    EXPECT_EQ((unsigned char)text[0], 0xE4);
}
