/*
 * Reads and writes the operator's settings as text keys of the INI file at Globals().SettingsPath.
 * Each public reader or writer names one section and key. Numbers all go through ReadWholeNumber,
 * which turns the text into a whole number and keeps it within int. The skin writer runs its four
 * key writes under one lock, so that two threads cannot mix their records.
 */
#include "store/Settings.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "app/GlobalState.h"
#include "platform/settings/IniFile.h"
#include "platform/text/GbkText.h"

namespace {

constexpr const char* kConfigSection = "Config";
constexpr const char* kSkinSection = "皮肤信息";
constexpr const char* kRegistrationSection = "注册信息";
constexpr const char* kEnhancedFeaturesOn = "开启";
constexpr const char* kEnhancedFeaturesOff = "关闭";
constexpr int kDefaultNewBookDays = 7;

std::string Read(const char* section, const char* key, const std::string& defaultValue = {})
{
    return platform::ReadIniText(Globals().SettingsPath, section, key, defaultValue);
}

bool Write(const char* section, const char* key, const std::string& value)
{
    return platform::WriteIniText(Globals().SettingsPath, section, key, value);
}

int ReadWholeNumber(const char* section, const char* key, const std::string& defaultValue)
{
    // The number is clamped rather than narrowed, so a text such as "3000000000" reads as INT_MAX
    // instead of wrapping to a negative int.
    long long number = platform::TextToWholeNumber(Read(section, key, defaultValue));
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

}  // namespace

std::string ReadBackgroundChoice()
{
    return Read(kConfigSection, "背景");
}

bool WriteBackgroundChoice(const std::string& choice)
{
    return Write(kConfigSection, "背景", choice);
}

std::string ReadBackgroundPicture()
{
    return Read(kConfigSection, "图片");
}

bool WriteBackgroundPicture(const std::string& path)
{
    return Write(kConfigSection, "图片", path);
}

int ReadNewBookDays()
{
    // The default goes in as text, so a missing key passes through the same parse as a stored one
    // and reads 7.
    return ReadWholeNumber(kConfigSection, "新旧书", std::to_string(kDefaultNewBookDays));
}

SkinSettings ReadSkinSettings()
{
    SkinSettings skin;
    skin.SD = ReadWholeNumber(kSkinSection, "SD", "0");
    skin.BH = ReadWholeNumber(kSkinSection, "BH", "0");
    skin.LD = ReadWholeNumber(kSkinSection, "LD", "0");
    // Only TM is bounded here: a stored 300 reads as 234 and -5 reads as 0, while SD, BH and LD
    // come back as the file holds them.
    skin.TM = std::clamp(ReadWholeNumber(kSkinSection, "TM", "0"), 0, kLargestTransparency);
    return skin;
}

bool WriteSkinSettings(const SkinSettings& skin)
{
    // The colour-tone window saves from worker threads: one record at a time, never a mix.
    static std::mutex skinMutex;
    std::lock_guard lock(skinMutex);
    // Each Write call stands left of the `&&`, so it runs even after an earlier key failed; all
    // four keys are attempted, and the result is false if any one of them failed.
    bool written = Write(kSkinSection, "SD", std::to_string(skin.SD));
    written = Write(kSkinSection, "BH", std::to_string(skin.BH)) && written;
    written = Write(kSkinSection, "LD", std::to_string(skin.LD)) && written;
    written = Write(kSkinSection, "TM", std::to_string(skin.TM)) && written;
    return written;
}

bool ReadEnhancedFeatures()
{
    return Read(kRegistrationSection, "增强功能") == kEnhancedFeaturesOn;
}

bool WriteEnhancedFeatures(bool on)
{
    return Write(kRegistrationSection, "增强功能", on ? kEnhancedFeaturesOn : kEnhancedFeaturesOff);
}
