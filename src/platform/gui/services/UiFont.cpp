/*
 * Picks one Chinese-capable face for the user interface and builds fonts of it. CollectFamily
 * gathers every family name and, separately, those that cover GB2312; ChooseFace tries a fixed
 * list of names in order, then the first GB2312 family, then SimSun. ChooseOnce runs the choice
 * and creates the shared 9-point font under call_once, so concurrent first callers all see one
 * face and one handle.
 */
#include "platform/gui/services/UiFont.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace platform {
namespace {

constexpr int kDefaultPointSize = 9;

struct FamilyList {
    std::set<std::wstring> all;
    std::vector<std::wstring> chinese;  // families that cover GB2312, in enumeration order
};

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list)
{
    auto* families = reinterpret_cast<FamilyList*>(list);
    std::wstring name = font->lfFaceName;
    // Returning 1 continues the enumeration.
    if (name.empty() || name[0] == L'@')  // '@' marks a vertical-writing variant
        return 1;
    families->all.insert(name);
    // The find keeps each name once, since enumerating with DEFAULT_CHARSET can report a family
    // once per character set.
    if (font->lfCharSet == GB2312_CHARSET
        && std::find(families->chinese.begin(), families->chinese.end(), name)
               == families->chinese.end())
        families->chinese.push_back(name);
    return 1;
}

std::wstring ChooseFace()
{
    FamilyList families;
    HDC screen = GetDC(nullptr);
    LOGFONTW query = {};
    query.lfCharSet = DEFAULT_CHARSET;
    // An empty face name in the query asks for every family.
    EnumFontFamiliesExW(screen, &query, CollectFamily, (LPARAM)&families, 0);
    ReleaseDC(nullptr, screen);

    const wchar_t* preferred[] = {
        L"Microsoft YaHei", L"微软雅黑", L"SimSun", L"宋体",
        L"WenQuanYi Micro Hei", L"WenQuanYi Zen Hei", L"Noto Sans CJK SC", L"Noto Sans SC",
        L"Source Han Sans SC", L"AR PL UMing CN", L"AR PL UKai CN", L"Droid Sans Fallback",
    };
    // Array order is precedence: with SimSun and WenQuanYi Micro Hei both installed, SimSun wins.
    for (const wchar_t* face : preferred) {
        if (families.all.count(face))
            return face;
    }
    if (!families.chinese.empty())
        return families.chinese.front();
    // Returned even when no such family is installed.
    return L"SimSun";
}

HFONT MakeFont(const std::wstring& face, int pointSize, bool bold)
{
    HDC screen = GetDC(nullptr);
    int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW font = {};
    // A negative height asks for that character height in pixels: 9 points at 96 dpi gives
    // MulDiv(9, 96, 72) = 12, so -12.
    font.lfHeight = -MulDiv(pointSize, pixelsPerInch, 72);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

std::once_flag faceChosen;
std::wstring chosenFace;
void* sharedFont = nullptr;

void ChooseOnce()
{
    std::call_once(faceChosen, [] {
        chosenFace = ChooseFace();
        // The shared font is never deleted.
        sharedFont = MakeFont(chosenFace, kDefaultPointSize, false);
    });
}

}  // namespace

const std::wstring& UiFontFaceName()
{
    ChooseOnce();
    return chosenFace;
}

void* UiFontHandle()
{
    ChooseOnce();
    return sharedFont;
}

void* CreateUiFont(int pointSize, bool bold)
{
    return MakeFont(UiFontFaceName(), pointSize, bold);
}

void DeleteUiFont(void* font)
{
    // A null handle is accepted and ignored.
    if (font)
        DeleteObject((HFONT)font);
}

}  // namespace platform
