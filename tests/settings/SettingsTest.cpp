// The User.ini settings with their defaults, at Globals().SettingsPath in the test's folder.
#include "store/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"
#include "app/GlobalState.h"
#include "platform/settings/IniFile.h"

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { Globals().SettingsPath = GbkPath(iniPath); }

    std::filesystem::path iniPath = TestFolder() / L"User.ini";
};

TEST_F(SettingsTest, FreshInstallationReadsDefaults)
{
    EXPECT_EQ(ReadBackgroundChoice(), "");
    EXPECT_EQ(ReadBackgroundPicture(), "");
    EXPECT_EQ(ReadNewBookDays(), 7);
    SkinSettings skin = ReadSkinSettings();
    EXPECT_EQ(skin.SD, 0);
    EXPECT_EQ(skin.BH, 0);
    EXPECT_EQ(skin.LD, 0);
    EXPECT_EQ(skin.TM, 0);
    EXPECT_FALSE(ReadEnhancedFeatures());
    EXPECT_FALSE(std::filesystem::exists(iniPath));  // reading creates nothing
}

TEST_F(SettingsTest, RoundTrips)
{
    ASSERT_TRUE(WriteBackgroundChoice("1"));
    ASSERT_TRUE(WriteBackgroundPicture("C:\\图片\\背景.png"));
    ASSERT_TRUE(WriteSkinSettings({200, 35, 60, 45}));
    ASSERT_TRUE(WriteEnhancedFeatures(true));

    EXPECT_EQ(ReadBackgroundChoice(), "1");
    EXPECT_EQ(ReadBackgroundPicture(), "C:\\图片\\背景.png");
    SkinSettings skin = ReadSkinSettings();
    EXPECT_EQ(skin.SD, 200);
    EXPECT_EQ(skin.BH, 35);
    EXPECT_EQ(skin.LD, 60);
    EXPECT_EQ(skin.TM, 45);
    EXPECT_EQ(255 - skin.TM, 210);
    EXPECT_TRUE(ReadEnhancedFeatures());

    // A cancelled background dialog writes an empty picture and leaves the choice.
    ASSERT_TRUE(WriteBackgroundPicture(""));
    EXPECT_EQ(ReadBackgroundPicture(), "");
    EXPECT_EQ(ReadBackgroundChoice(), "1");

    ASSERT_TRUE(WriteEnhancedFeatures(false));
    EXPECT_FALSE(ReadEnhancedFeatures());
    EXPECT_EQ(platform::ReadIniText(Globals().SettingsPath, "注册信息", "增强功能"), "关闭");
}

TEST_F(SettingsTest, SkinKeysAreWrittenTogetherInOrder)
{
    ASSERT_TRUE(WriteSkinSettings({180, 0, 100, 255}));
    EXPECT_EQ(ReadBytes(iniPath), "[皮肤信息]\r\nSD=180\r\nBH=0\r\nLD=100\r\nTM=255\r\n");
}

TEST_F(SettingsTest, NumbersAreReadAsTheRunTimeReadsThem)
{
    struct Case {
        std::string value;
        int newBookDays;
        int skinValue;
    };
    // The transparency keeps to the slider's range (see the next test): -3 reads 0.
    const Case cases[] = {
        {"30", 30, 30}, {"2.9", 2, 2}, {"0", 0, 0},       {"abc", 0, 0},
        {"", 0, 0},     {"-3", -3, 0}, {" 12天", 12, 12},
    };
    for (const Case& c : cases) {
        WriteBytes(iniPath, "[Config]\r\n新旧书=" + c.value + "\r\n[皮肤信息]\r\nTM=" + c.value +
                                "\r\n");
        EXPECT_EQ(ReadNewBookDays(), c.newBookDays) << c.value;
        EXPECT_EQ(ReadSkinSettings().TM, c.skinValue) << c.value;
        EXPECT_EQ(ReadSkinSettings().SD, 0) << c.value;  // missing key
    }
}

// TM as stored may lie anywhere (an edited file, an older version): it is read within the
// colour-tone slider's range, 0 to 234, so that the main window always shows and a fade has at
// most 51 steps.
TEST_F(SettingsTest, TransparencyIsReadWithinTheSlidersRange)
{
    const std::pair<const char*, int> cases[] = {
        {"234", 234},       {"235", 234},       {"251", 234},        {"99999999999", 234},
        {"-2000000000", 0}, {"-2147483648", 0}, {"-99999999999", 0},
    };
    for (const auto& [value, transparency] : cases) {
        WriteBytes(iniPath, std::string("[皮肤信息]\r\nTM=") + value + "\r\n");
        EXPECT_EQ(ReadSkinSettings().TM, transparency) << value;
    }
}

TEST_F(SettingsTest, EnhancedFeaturesOnlyForExactlyOn)
{
    struct Case {
        std::string value;
        bool on;
    };
    const Case cases[] = {{"开启", true}, {"关闭", false}, {"开启了", false},
                          {"1", false},   {"", false},     {"  开启  ", true}};
    for (const Case& c : cases) {
        WriteBytes(iniPath, "[注册信息]\r\n增强功能=" + c.value + "\r\n");
        EXPECT_EQ(ReadEnhancedFeatures(), c.on) << c.value;
    }
}

TEST_F(SettingsTest, FailedWriteKeepsOldValue)
{
    ASSERT_TRUE(WriteSkinSettings({10, 20, 30, 40}));
    ASSERT_TRUE(SetFileAttributesW(iniPath.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteSkinSettings({1, 2, 3, 4}));
    SetFileAttributesW(iniPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadSkinSettings().TM, 40);
}

}  // namespace
