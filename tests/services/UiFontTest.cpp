#include <gtest/gtest.h>

#include "platform/gui/services/UiFont.h"

#include <windows.h>

using namespace platform;

// The chosen face must be a real installed family that has glyphs for Chinese text, or the
// boxes show empty squares.
TEST(UiFont, ChosenFaceIsInstalledAndDrawsChinese)
{
    const std::wstring& face = UiFontFaceName();
    ASSERT_FALSE(face.empty());

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, (HFONT)UiFontHandle());
    wchar_t selected[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, selected);
    EXPECT_EQ(std::wstring(selected), face);

    const wchar_t text[] = L"借书登记确定取消";
    WORD glyphs[8] = {};
    ASSERT_EQ(GetGlyphIndicesW(dc, text, 8, glyphs, GGI_MARK_NONEXISTING_GLYPHS), 8u);
    for (WORD glyph : glyphs)
        EXPECT_NE(glyph, 0xFFFF);
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(UiFont, SizedFontsUseTheSameFace)
{
    void* font = CreateUiFont(12, true);
    ASSERT_NE(font, nullptr);
    LOGFONTW described = {};
    GetObjectW((HFONT)font, sizeof described, &described);
    EXPECT_EQ(std::wstring(described.lfFaceName), UiFontFaceName());
    EXPECT_EQ(described.lfWeight, FW_BOLD);
    EXPECT_EQ(described.lfHeight, -16);  // 12 points at 96 pixels per inch
    DeleteUiFont(font);
    EXPECT_EQ(UiFontHandle(), UiFontHandle());
}
