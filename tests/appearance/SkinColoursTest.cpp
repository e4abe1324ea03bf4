// The skin engine's colours: reading a skin file, and the scheme shifted by hue, saturation and
// brightness with every text kept readable.
#include "platform/files/ProgramData.h"
#include "skin/SkinColours.h"

#include <gtest/gtest.h>

#include <string>

using namespace skin_engine;

namespace {

// Hands the string's bytes and length to ParseSkin; the length is cast to int.
bool Parse(const std::string& data, Scheme& scheme)
{
    return ParseSkin(reinterpret_cast<const unsigned char*>(data.data()), (int)data.size(),
                     scheme);
}

// A built-in skin that fails to parse is recorded as a test failure, but the scheme is still
// returned.
Scheme BuiltInScheme()
{
    Scheme scheme;
    EXPECT_TRUE(Parse(platform::ProgramData("BUILTINSKIN"), scheme));
    return scheme;
}

// A skin with every role, each given as in the built-in one.
std::string WholeSkin(const std::string& header = "QuillaneSkin 1")
{
    // CRLF line ends, a comment line, a blank line, three spaces before each colour and words
    // after it all have to be accepted; every role gets #102030, so a whole skin parses to that
    // one colour throughout.
    std::string skin = header + "\r\n# a comment line\r\n\r\n";
    for (int role = 0; role < kRoleCount; ++role)
        skin += std::string(RoleName((Role)role)) + "   #102030   words after the colour\r\n";
    return skin;
}

// Black must reach kTextContrast on every background, and each text on the backgrounds it is drawn
// on; disabled text is held to its own kDisabledContrast. The setting string labels each failure.
void ExpectReadable(const Scheme& s, const std::string& setting)
{
    const Rgb black = {0, 0, 0};
    for (Role background : {kWindow, kField, kButton, kButtonShade, kMenu, kStatusBar})
        EXPECT_GE(Contrast(s[background], black), kTextContrast)
            << setting << ": black on " << RoleName(background);
    EXPECT_GE(Contrast(s[kText], s[kWindow]), kTextContrast) << setting;
    EXPECT_GE(Contrast(s[kFieldText], s[kField]), kTextContrast) << setting;
    EXPECT_GE(Contrast(s[kButtonText], s[kButton]), kTextContrast) << setting;
    EXPECT_GE(Contrast(s[kButtonText], s[kButtonShade]), kTextContrast) << setting;
    for (Role under : {kButton, kButtonShade, kWindow})
        EXPECT_GE(Contrast(s[kDisabledText], s[under]), kDisabledContrast) << setting;
    EXPECT_GE(Contrast(s[kCaptionText], s[kCaption]), kTextContrast) << setting;
    EXPECT_GE(Contrast(s[kCaptionText], s[kCaptionShade]), kTextContrast) << setting;
    EXPECT_GE(Contrast(s[kInactiveCaptionText], s[kInactiveCaption]), kTextContrast) << setting;
}

}  // namespace

TEST(SkinColours, TheBuiltInSkinGivesEveryRoleItsColour)
{
    Scheme scheme = BuiltInScheme();
    // Two known colours of the built-in skin: window #DCE6F1 and status bar #C9D8E8.
    EXPECT_EQ(scheme[kWindow], (Rgb{0xDC, 0xE6, 0xF1}));
    EXPECT_EQ(scheme[kStatusBar], (Rgb{0xC9, 0xD8, 0xE8}));

    Scheme whole;
    ASSERT_TRUE(Parse(WholeSkin(), whole));
    for (int role = 0; role < kRoleCount; ++role)
        EXPECT_EQ(whole.colours[role], (Rgb{0x10, 0x20, 0x30})) << RoleName((Role)role);
}

TEST(SkinColours, ASkinThatDoesNotReadIsRefusedAndLeavesTheSchemeAsItWas)
{
    const std::string builtIn = platform::ProgramData("BUILTINSKIN");
    struct Case {
        const char* what;
        std::string data;
    };
    // Each bad line is appended after a whole skin, so the refusal can only come from that line.
    // "no header" drops the leading CRLF of an empty header, leaving the comment line first. The
    // two cut cases stop just before, and 17 bytes after, the start of the last "statusBar".
    const Case cases[] = {
        {"empty", ""},
        {"another format", WholeSkin("QuillaneSkin 2")},
        {"no header", WholeSkin("").substr(2)},
        {"a role missing", builtIn.substr(0, builtIn.rfind("statusBar"))},
        {"cut inside a colour", builtIn.substr(0, builtIn.rfind("statusBar") + 17)},
        {"a colour of five digits", WholeSkin() + "menu #12345\n"},
        {"a colour that is not hexadecimal", WholeSkin() + "menu #12345G\n"},
        {"a colour without its sign", WholeSkin() + "menu 123456\n"},
        {"an unknown role", WholeSkin() + "frame #123456\n"},
        {"a role without a colour", WholeSkin() + "menu\n"},
    };
    for (const Case& c : cases) {
        Scheme scheme = BuiltInScheme();
        EXPECT_FALSE(Parse(c.data, scheme)) << c.what;
        // A refused skin must leave the scheme as it was; its window colour is compared with a
        // fresh parse of the built-in skin.
        EXPECT_EQ(scheme[kWindow], BuiltInScheme()[kWindow]) << c.what;
    }
    Scheme untouched;
    // Null data with a nonzero length is refused as well.
    EXPECT_FALSE(ParseSkin(nullptr, 10, untouched));
}

TEST(SkinColours, NoShiftKeepsTheSkinsOwnColours)
{
    const Scheme base = BuiltInScheme();
    const Scheme same = ShiftScheme(base, 0, 0, 0);
    for (int role = 0; role < kRoleCount; ++role)
        EXPECT_EQ(same.colours[role], base.colours[role]) << RoleName((Role)role);
}

TEST(SkinColours, TheHueTurnsTheColoursAndBothEndsOfItsRangeMeet)
{
    const Scheme base = BuiltInScheme();
    const double baseHue = ToHsl(base[kWindow]).h;
    for (int turn : {-120, -45, 30, 90, 150}) {
        double hue = ToHsl(ShiftScheme(base, turn, 0, 0)[kWindow]).h;
        double expected = baseHue + turn;
        // The expected hue wraps into [0, 360): with the built-in hue of about 211.4 and a turn of
        // 150, 361.4 becomes 1.4; 4 degrees are allowed for rounding to bytes.
        expected += expected < 0 ? 360 : expected >= 360 ? -360 : 0;
        EXPECT_NEAR(hue, expected, 4) << turn;
    }
    // -180 and 180 turn the hue half a circle either way, so every role must come out the same.
    const Scheme back = ShiftScheme(base, -180, 0, 0), forth = ShiftScheme(base, 180, 0, 0);
    for (int role = 0; role < kRoleCount; ++role)
        EXPECT_EQ(back.colours[role], forth.colours[role]) << RoleName((Role)role);
    // Outside the range the hue is held at its ends.
    EXPECT_EQ(ShiftScheme(base, 999, 0, 0)[kWindow], forth[kWindow]);
}

TEST(SkinColours, SaturationAndBrightnessRaiseTheirMeasureUpToTheirEnd)
{
    const Scheme base = BuiltInScheme();
    double saturation = -1, lightness = -1;
    // Each step must raise saturation and lightness strictly; starting from -1 lets step 0 pass.
    for (int step : {0, 25, 50, 75, 100}) {
        const double s = ToHsl(ShiftScheme(base, 0, step, 0)[kWindow]).s;
        const double l = ToHsl(ShiftScheme(base, 0, 0, step)[kWindow]).l;
        EXPECT_GT(s, saturation) << step;
        EXPECT_GT(l, lightness) << step;
        saturation = s;
        lightness = l;
    }
    // At 100 the saturation passes 0.95, yet brightness 100 keeps some colour rather than reaching
    // pure white.
    EXPECT_GT(saturation, 0.95);
    EXPECT_NE(ShiftScheme(base, 0, 0, 100)[kWindow], (Rgb{255, 255, 255}));  // a tint stays
}

TEST(SkinColours, EveryTextStaysReadableAtEverySetting)
{
    const Scheme base = BuiltInScheme();
    // 13 hues from -180 to 180 in steps of 30, times five saturations and five brightnesses: 325
    // settings, each checked by ExpectReadable.
    for (int hue = -180; hue <= 180; hue += 30)
        for (int saturation : {0, 25, 50, 75, 100})
            for (int brightness : {0, 25, 50, 75, 100})
                ExpectReadable(ShiftScheme(base, hue, saturation, brightness),
                               std::to_string(hue) + "/" + std::to_string(saturation) + "/" +
                                   std::to_string(brightness));
    // A skin whose texts vanish into their backgrounds, and one of dark backgrounds, are made
    // readable too.
    Scheme poor;
    // Every role gets the same dark blue, so each text starts identical to its background; both
    // brightness ends must still come out readable.
    for (Rgb& colour : poor.colours)
        colour = {0x20, 0x40, 0xA0};
    for (int brightness : {0, 100})
        ExpectReadable(ShiftScheme(poor, 0, 0, brightness), "dark skin");
}
