#include "skin/SkinColours.h"

#include <initializer_list>

namespace skin_engine {
namespace {

double Clamp(double value, double low, double high)
{
    return value < low ? low : value > high ? high : value;
}

int ClampInt(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

double HueChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 1.0 / 2)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

unsigned char Channel(double value)
{
    return (unsigned char)(Clamp(value, 0, 1) * 255 + 0.5);
}

// x^2.4 for x in [0, 1], without a maths library: exp and log by their series would do, but a
// few Newton steps on the fifth root of x^12 are shorter.
double PowerTwoPointFour(double x)
{
    if (x <= 0)
        return 0;
    const double x12 = x * x * x * x * x * x * x * x * x * x * x * x;
    double root = x;  // the fifth root of x^12 = x^2.4 lies between x^3 and x
    for (int i = 0; i < 40; ++i)
        root -= (root * root * root * root * root - x12) / (5 * root * root * root * root);
    return root;
}

double Linear(unsigned char channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : PowerTwoPointFour((c + 0.055) / 1.055);
}

bool SameWord(const unsigned char* at, int length, const char* word)
{
    int i = 0;
    for (; i < length && word[i]; ++i)
        if ((char)at[i] != word[i])
            return false;
    return i == length && word[i] == 0;
}

int HexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// One line of a skin file, [begin, end): its first two words.
struct Line {
    const unsigned char* begin;
    const unsigned char* end;
    const unsigned char* word[2] = {nullptr, nullptr};
    int wordLength[2] = {0, 0};

    void Split()
    {
        const unsigned char* at = begin;
        for (int w = 0; w < 2; ++w) {
            while (at < end && IsBlank(*at))
                ++at;
            word[w] = at;
            while (at < end && !IsBlank(*at))
                ++at;
            wordLength[w] = (int)(at - word[w]);
        }
    }
};

bool ReadColour(const unsigned char* word, int length, Rgb& colour)
{
    if (length != 7 || word[0] != '#')
        return false;
    int value[6];
    for (int i = 0; i < 6; ++i)
        if ((value[i] = HexDigit(word[1 + i])) < 0)
            return false;
    colour = {(unsigned char)(value[0] * 16 + value[1]), (unsigned char)(value[2] * 16 + value[3]),
              (unsigned char)(value[4] * 16 + value[5])};
    return true;
}

bool Enough(Rgb colour, const Rgb* backgrounds, int count, double ratio)
{
    for (int i = 0; i < count; ++i)
        if (Contrast(colour, backgrounds[i]) < ratio)
            return false;
    return true;
}

// The colour at the lightness nearest to its own at which it keeps `ratio` against every one of
// the backgrounds: darker when `darker`, else lighter. False, with the darkest (or lightest)
// colour, when not even that is enough.
bool WithContrast(Rgb& colour, const Rgb* backgrounds, int count, double ratio, bool darker)
{
    if (Enough(colour, backgrounds, count, ratio))
        return true;
    Hsl hsl = ToHsl(colour);
    double good = darker ? 0 : 1;  // black or white reaches it, if anything does
    double bad = hsl.l;
    for (int i = 0; i < 30; ++i) {
        const double middle = (good + bad) / 2;
        Hsl trial = hsl;
        trial.l = middle;
        (Enough(ToRgb(trial), backgrounds, count, ratio) ? good : bad) = middle;
    }
    hsl.l = good;
    colour = ToRgb(hsl);
    return Enough(colour, backgrounds, count, ratio);
}

constexpr const char* kRoleNames[kRoleCount] = {
    "window", "text",   "field",  "fieldText",    "button", "buttonShade",
    "buttonText", "border", "accent", "disabledText", "menu", "statusBar",
    "caption", "captionShade", "captionText", "inactiveCaption", "inactiveCaptionText",
};

// The backgrounds of the system's own texts (drawn in black).
constexpr Role kBackgrounds[] = {kWindow, kField, kButton, kButtonShade, kMenu, kStatusBar};

}  // namespace

Hsl ToHsl(Rgb colour)
{
    const double r = colour.r / 255.0, g = colour.g / 255.0, b = colour.b / 255.0;
    const double high = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const double low = r < g ? (r < b ? r : b) : (g < b ? g : b);
    Hsl hsl;
    hsl.l = (high + low) / 2;
    const double range = high - low;
    if (range <= 0)
        return hsl;
    hsl.s = hsl.l > 0.5 ? range / (2 - high - low) : range / (high + low);
    if (high == r)
        hsl.h = (g - b) / range + (g < b ? 6 : 0);
    else if (high == g)
        hsl.h = (b - r) / range + 2;
    else
        hsl.h = (r - g) / range + 4;
    hsl.h *= 60;
    return hsl;
}

Rgb ToRgb(Hsl colour)
{
    const double s = Clamp(colour.s, 0, 1), l = Clamp(colour.l, 0, 1);
    if (s <= 0)
        return {Channel(l), Channel(l), Channel(l)};
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const double h = colour.h / 360;
    return {Channel(HueChannel(p, q, h + 1.0 / 3)), Channel(HueChannel(p, q, h)),
            Channel(HueChannel(p, q, h - 1.0 / 3))};
}

double Luminance(Rgb colour)
{
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double Contrast(Rgb first, Rgb second)
{
    const double a = Luminance(first) + 0.05, b = Luminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

const char* RoleName(Role role)
{
    return kRoleNames[role];
}

bool ParseSkin(const unsigned char* data, int length, Scheme& scheme)
{
    if (!data || length <= 0)
        return false;
    Scheme read;
    bool given[kRoleCount] = {};
    const unsigned char* const end = data + length;
    bool first = true;
    for (const unsigned char* at = data; at < end;) {
        Line line{at, at};
        while (line.end < end && *line.end != '\n')
            ++line.end;
        at = line.end < end ? line.end + 1 : end;
        line.Split();
        if (first) {
            if (!SameWord(line.word[0], line.wordLength[0], "QuillaneSkin") ||
                !SameWord(line.word[1], line.wordLength[1], "1"))
                return false;
            first = false;
            continue;
        }
        if (line.wordLength[0] == 0 || line.word[0][0] == '#')
            continue;
        int role = 0;
        while (role < kRoleCount &&
               !SameWord(line.word[0], line.wordLength[0], kRoleNames[role]))
            ++role;
        if (role == kRoleCount)
            return false;
        if (!ReadColour(line.word[1], line.wordLength[1], read.colours[role]))
            return false;
        given[role] = true;
    }
    for (bool roleGiven : given)
        if (!roleGiven)
            return false;
    scheme = read;
    return true;
}

Scheme ShiftScheme(const Scheme& base, int hue, int saturation, int brightness)
{
    const double turn = ClampInt(hue, -180, 180);
    const double towardFull = ClampInt(saturation, 0, 100) / 100.0;
    // At full brightness every colour goes 80 % of the way to white: a tint stays.
    const double towardWhite = ClampInt(brightness, 0, 100) / 100.0 * 0.8;
    Scheme shifted;
    for (int role = 0; role < kRoleCount; ++role) {
        Hsl hsl = ToHsl(base.colours[role]);
        hsl.h += turn;
        if (hsl.h < 0)
            hsl.h += 360;
        if (hsl.h >= 360)
            hsl.h -= 360;
        if (hsl.s > 0)  // a grey has no hue to saturate
            hsl.s += (1 - hsl.s) * towardFull;
        hsl.l += (1 - hsl.l) * towardWhite;
        shifted.colours[role] = ToRgb(hsl);
    }
    const Rgb black = {0, 0, 0};
    for (Role background : kBackgrounds)
        WithContrast(shifted[background], &black, 1, kTextContrast, false);
    // A text moves away from its backgrounds: toward its own side (a light title stays light),
    // else toward the other; where neither black nor white would do (backgrounds of middle
    // lightness), the text becomes white and its backgrounds are darkened.
    auto keep = [&](Role text, std::initializer_list<Role> on, double ratio) {
        Rgb backgrounds[2];
        int count = 0;
        double darkest = 1;
        for (Role role : on) {
            backgrounds[count++] = shifted[role];
            darkest = Luminance(shifted[role]) < darkest ? Luminance(shifted[role]) : darkest;
        }
        const bool lightText = Luminance(shifted[text]) > darkest;
        for (bool darker : {!lightText, lightText}) {
            Rgb moved = shifted[text];
            if (WithContrast(moved, backgrounds, count, ratio, darker)) {
                shifted[text] = moved;
                return;
            }
        }
        shifted[text] = {255, 255, 255};
        for (Role role : on)
            WithContrast(shifted[role], &shifted[text], 1, ratio, true);
    };
    keep(kText, {kWindow}, kTextContrast);
    keep(kFieldText, {kField}, kTextContrast);
    keep(kButtonText, {kButton, kButtonShade}, kTextContrast);
    keep(kDisabledText, {kButton, kButtonShade}, kDisabledContrast);
    keep(kDisabledText, {kWindow}, kDisabledContrast);
    keep(kAccent, {kWindow}, kDisabledContrast);
    keep(kCaptionText, {kCaption, kCaptionShade}, kTextContrast);
    keep(kInactiveCaptionText, {kInactiveCaption}, kTextContrast);
    return shifted;
}

}  // namespace skin_engine
