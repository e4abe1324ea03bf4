#pragma once

#include <string>

// The operator's settings in User.ini, at the path Globals().SettingsPath. A missing file,
// section or key reads as the setting's default; a write that fails (read-only folder) returns
// false and the next read gives the old value or the default.

// Skin colours of section 皮肤信息: hue slider SD 0 to 360 (the skin's hue is SD - 180),
// saturation BH and brightness LD 0 to 100, transparency TM 0 to kLargestTransparency (window
// alpha 255 - TM).
struct SkinSettings {
    int SD = 0;
    int BH = 0;
    int LD = 0;
    int TM = 0;
};

// Config 背景: "0" the built-in background, "1" the picture named by 图片; empty by default.
std::string ReadBackgroundChoice();
bool WriteBackgroundChoice(const std::string& choice);

// Config 图片: full path of the custom background picture; empty by default.
std::string ReadBackgroundPicture();
bool WriteBackgroundPicture(const std::string& path);

// Config 新旧书: days within which a copy counts as new; 7 when missing, read as a number cut
// toward zero (a text that is not a number reads 0).
int ReadNewBookDays();

// The most transparent setting the colour-tone window keeps (alpha 21).
constexpr int kLargestTransparency = 234;

// 皮肤信息 SD, BH, LD, TM, each "0" when missing (a text that is not a number reads 0). TM is
// read within 0 to kLargestTransparency, whatever the file holds: beyond it the main window would
// stay invisible after a login, and below 0 its fades would have no bound.
SkinSettings ReadSkinSettings();
// Writes the four keys together, in the order SD, BH, LD, TM; true when all four were written.
bool WriteSkinSettings(const SkinSettings& skin);

// 注册信息 增强功能: on only when it is exactly "开启".
bool ReadEnhancedFeatures();
// Writes "开启" or "关闭".
bool WriteEnhancedFeatures(bool on);
