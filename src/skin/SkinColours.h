#pragma once

// The skin engine's colour scheme: the colours of its roles as a skin file gives them, and the
// same shifted by a hue, a saturation and a brightness with every text kept readable on the
// background it is drawn on. Plain code without the system or a C run time, so that the engine
// (which has neither) and the tests share it.

namespace skin_engine {

struct Rgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Hue in degrees [0, 360), saturation and lightness in [0, 1].
struct Hsl {
    double h = 0, s = 0, l = 0;
};

Hsl ToHsl(Rgb colour);
Rgb ToRgb(Hsl colour);

// Relative luminance (0 black to 1 white) and the contrast ratio of two colours (1 to 21), as
// the web's accessibility guidelines define them.
double Luminance(Rgb colour);
double Contrast(Rgb first, Rgb second);

enum Role {
    kWindow,        // background of windows, dialogs, pages and labels
    kText,          // text on kWindow
    kField,         // background of edit boxes and lists
    kFieldText,     // text on kField
    kButton,        // top of a button's face
    kButtonShade,   // bottom of a button's face
    kButtonText,    // text on a button
    kBorder,        // a button's frame
    kAccent,        // the frame of the default or focused button
    kDisabledText,  // text of a disabled button
    kMenu,          // background of pop-up menus
    kStatusBar,     // background of status bars
    kCaption,       // title bar of the active window, at its left
    kCaptionShade,  // the same at its right
    kCaptionText,   // title on kCaption
    kInactiveCaption,      // title bar of other windows
    kInactiveCaptionText,  // title on kInactiveCaption
    kRoleCount
};

// The name of a role in a skin file ("window", "fieldText", ...).
const char* RoleName(Role role);

struct Scheme {
    Rgb colours[kRoleCount];
    Rgb& operator[](Role role) { return colours[role]; }
    const Rgb& operator[](Role role) const { return colours[role]; }
};

// Reads a skin file: the first line "QuillaneSkin 1", then one "<role> #RRGGBB" per line (blank
// lines and lines starting with "#" are comments; words after the colour too; a role given twice
// takes its last colour). False, with `scheme` untouched, unless every role has a colour and
// every line reads; nothing outside data[0, length) is read.
bool ParseSkin(const unsigned char* data, int length, Scheme& scheme);

// Contrast ratios kept after a shift: every text on its background, and every background with
// black (the colour the system draws its own texts in, on menus, headers and tabs).
inline constexpr double kTextContrast = 4.5;
inline constexpr double kDisabledContrast = 3.0;

// The scheme shifted: hue rotated by `hue` degrees (-180 to 180), saturation and lightness moved
// toward full by `saturation` and `brightness` percent (0 to 100; values outside are clamped).
// 0, 0, 0 keeps the skin's own colours, but for the contrasts above, which every result keeps.
Scheme ShiftScheme(const Scheme& base, int hue, int saturation, int brightness);

}  // namespace skin_engine
