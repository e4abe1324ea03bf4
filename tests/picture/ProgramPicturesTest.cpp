// The program's own pictures as the executable carries them: each is found by its name, is
// a whole file of its stated format and decodes to its stated size.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/picture/Picture.h"
#include "platform/picture/ProgramPictures.h"

namespace {

using platform::DecodedPicture;
using platform::DecodePicture;
using platform::ProgramPicture;

enum class Format { Png, Jpeg, AnimatedGif };

struct ExpectedPicture {
    const char* name;
    int width;
    int height;
    Format format;
};

const ExpectedPicture kPictures[] = {
    // Login window and account form.
    {"TickMark", 16, 16, Format::Png},
    {"ErrorMark", 16, 16, Format::Png},
    {"LoginDefaultAvatar", 200, 200, Format::Jpeg},
    {"LoginAvatarFrame", 120, 120, Format::AnimatedGif},
    {"LoginAvatarFrameBusy", 120, 120, Format::AnimatedGif},
    {"MinimizeButton", 11, 7, Format::Png},
    {"CloseButton", 11, 10, Format::Png},
    {"AccountFormAvatar", 1024, 927, Format::Jpeg},
    {"CaptchaDesignPicture", 115, 50, Format::Png},
    // Shared by several windows.
    {"DefaultPortrait", 200, 181, Format::Jpeg},
    {"BuiltInBackground", 1450, 816, Format::Png},
    // Main window.
    {"ToolRelogin", 24, 24, Format::Png},
    {"ToolChangePassword", 24, 24, Format::Png},
    {"ToolBackup", 24, 24, Format::Png},
    {"ToolRestore", 24, 24, Format::Png},
    {"ToolQuickGuide", 24, 24, Format::Png},
    {"ToolCalculator", 24, 24, Format::Png},
    {"ToolNotepad", 24, 24, Format::Png},
    {"ToolExit", 24, 24, Format::Png},
    {"ColourToneButton", 30, 30, Format::Png},
    {"NavigationMarker", 16, 25, Format::Png},
    {"NavigationHeaderFace", 150, 25, Format::Png},
    {"NavigationHeaderHotFace", 150, 25, Format::Png},
    {"NavigationItemFace", 150, 25, Format::Png},
    {"NavigationItemHotFace", 150, 25, Format::Png},
    {"LeftColumnBackground", 150, 550, Format::Png},
    {"NavigationColumnBackground", 150, 385, Format::Png},
    // Circulation window's commit button.
    {"BorrowFace", 40, 155, Format::Jpeg},
    {"BorrowHotFace", 40, 155, Format::Jpeg},
    {"ReturnFace", 40, 155, Format::Jpeg},
    {"ReturnHotFace", 40, 155, Format::Jpeg},
    {"RenewFace", 40, 155, Format::Jpeg},
    {"RenewHotFace", 40, 155, Format::Jpeg},
    // Editors' buttons.
    {"ButtonIconAdd", 16, 16, Format::Png},
    {"ButtonIconDelete", 16, 16, Format::Png},
    {"ButtonIconCancel", 16, 16, Format::Png},
};

// Test names and failure messages show the picture's name.
void PrintTo(const ExpectedPicture& picture, std::ostream* out)
{
    *out << picture.name;
}

bool StartsWith(const std::string& bytes, const std::string& prefix)
{
    return bytes.compare(0, prefix.size(), prefix) == 0;
}

// A whole file of the format: its signature at the start and its end marker at the end, so
// that a truncated resource fails here too.
void ExpectWholeFile(const std::string& bytes, Format format)
{
    ASSERT_GT(bytes.size(), 16u);
    switch (format) {
        case Format::Png:
            EXPECT_TRUE(StartsWith(bytes, std::string("\x89PNG\r\n\x1a\n", 8)));
            EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");
            break;
        case Format::Jpeg:
            EXPECT_TRUE(StartsWith(bytes, "\xFF\xD8\xFF"));
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
            break;
        case Format::AnimatedGif:
            EXPECT_TRUE(StartsWith(bytes, "GIF89a"));
            EXPECT_EQ(bytes.back(), '\x3B');
            // The looping extension of an animation.
            EXPECT_NE(bytes.find("NETSCAPE2.0"), std::string::npos);
            break;
    }
}

class ProgramPictureTest : public testing::TestWithParam<ExpectedPicture> {};

TEST_P(ProgramPictureTest, IsAWholeFileOfItsFormatAndSize)
{
    const ExpectedPicture& expected = GetParam();
    const std::string bytes = ProgramPicture(expected.name);
    ExpectWholeFile(bytes, expected.format);

    const DecodedPicture picture = DecodePicture(bytes);
    EXPECT_EQ(picture.width, expected.width) << expected.name;
    EXPECT_EQ(picture.height, expected.height) << expected.name;
}

TEST_P(ProgramPictureTest, StaysSmall)
{
    const ExpectedPicture& expected = GetParam();
    const std::size_t limit = expected.width * expected.height > 100000 ? 64 * 1024 : 40 * 1024;
    EXPECT_LE(ProgramPicture(expected.name).size(), limit) << expected.name;
}

INSTANTIATE_TEST_SUITE_P(Every, ProgramPictureTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<ExpectedPicture>& info) {
                             return std::string(info.param.name);
                         });

// The shared list builds its image list from these names: each must be a distinct 16 x 16
// picture.
TEST(ProgramPictures, ListIconsAreDistinctSixteenPixelPictures)
{
    std::set<std::string> seen;
    for (std::string_view icon : platform::kListIconPictures) {
        const std::string bytes = ProgramPicture(std::string(icon));
        ExpectWholeFile(bytes, Format::Png);
        const DecodedPicture picture = DecodePicture(bytes);
        EXPECT_EQ(picture.width, 16) << icon;
        EXPECT_EQ(picture.height, 16) << icon;
        EXPECT_TRUE(seen.insert(bytes).second) << icon;
    }
}

TEST(ProgramPictures, MarksHaveTransparentCorners)
{
    for (const char* name : {"TickMark", "ErrorMark", "NavigationMarker", "ListIconBook"}) {
        const DecodedPicture picture = DecodePicture(ProgramPicture(name));
        ASSERT_FALSE(picture.IsEmpty()) << name;
        EXPECT_EQ(picture.pixels.front() >> 24, 0u) << name;  // alpha of the top-left pixel
    }
}

TEST(ProgramPictures, UnknownOrMalformedNamesGiveNoBytes)
{
    for (const char* name :
         {"", "NoSuchPicture", "TickMark.png", "#1", "Tick Mark", "ProgramPictures"})
        EXPECT_TRUE(ProgramPicture(name).empty()) << name;
}

TEST(ProgramPictures, DifferentNamesGiveDifferentPictures)
{
    EXPECT_NE(ProgramPicture("BorrowFace"), ProgramPicture("BorrowHotFace"));
    EXPECT_NE(ProgramPicture("TickMark"), ProgramPicture("ErrorMark"));
    EXPECT_NE(ProgramPicture("LoginAvatarFrame"), ProgramPicture("LoginAvatarFrameBusy"));
}

}  // namespace
