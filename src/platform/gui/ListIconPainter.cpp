/*
 * Builds a 16 by 16 image list from picture file bytes and keeps a second copy of each picture in
 * one wide top-down DIB strip, selected into a memory DC. Make fills both and records, per
 * picture, whether any pixel has non-zero alpha. DrawsIcon uses that record and the row's state to
 * decide whether the painter, not the native list, draws a row's icon, and DrawIcon blends that
 * cell from the strip onto the row after the list has drawn it. Destroy frees every GDI object; it
 * runs before each Make and at the painter's end.
 */
#include "platform/gui/ListIconPainter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gui/Native.h"
#include "platform/picture/DibSection.h"

namespace gui {
namespace {

constexpr int kIconSize = 16;

}  // namespace

ListIconPainter::~ListIconPainter()
{
    Destroy();
}

void ListIconPainter::Destroy()
{
    if (images_) ImageList_Destroy(images_);
    images_ = nullptr;
    if (strip_) {
        // The strip bitmap is selected out before the DC goes, since a bitmap still selected into
        // a DC cannot be deleted.
        SelectObject(strip_, stripOld_);
        DeleteDC(strip_);
    }
    if (stripBitmap_) DeleteObject(stripBitmap_);
    strip_ = nullptr;
    stripBitmap_ = nullptr;
    stripOld_ = nullptr;
    blended_.clear();
    painting_ = false;
}

HIMAGELIST ListIconPainter::Make(const std::vector<std::string>& pictures)
{
    Destroy();
    if (pictures.empty()) return nullptr;
    const int count = (int)pictures.size();
    // The list starts with room for every picture and grows by 4 if more are added.
    images_ = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32, count, 4);
    void* stripBits = nullptr;
    // One row of cells side by side: 3 pictures make a 48 by 16 strip, picture i at x = 16 * i.
    stripBitmap_ = platform::CreateTopDownDib(kIconSize * count, kIconSize, stripBits);
    // Every picture starts as left to the list; only a copied cell with alpha turns its entry on.
    blended_.assign(count, false);
    for (int i = 0; i < count; ++i) {
        // Every picture becomes a 16 by 16 cell, scaled when it has another size.
        ShownPicture picture;
        picture.Set(pictures[i]);
        HBITMAP cell = picture.Bitmap(kIconSize, kIconSize);
        // A picture that gives no bitmap still takes a blank cell, so picture i stays image i, and
        // its blended_ entry stays false.
        if (!cell) {
            HDC screen = GetDC(nullptr);
            HBITMAP blank = CreateCompatibleBitmap(screen, kIconSize, kIconSize);
            ReleaseDC(nullptr, screen);
            ImageList_Add(images_, blank, nullptr);
            DeleteObject(blank);
            continue;
        }
        ImageList_Add(images_, cell, nullptr);
        DIBSECTION section = {};
        // With no strip, or a cell that is not a DIB section with readable bits, the picture is
        // left to the list.
        if (!stripBits || GetObjectW(cell, sizeof section, &section) != sizeof section ||
            !section.dsBm.bmBits)
            continue;
        // The image list blends a cell only when some pixel has alpha; so does the painter.
        const auto* from = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
        auto* into = static_cast<std::uint32_t*>(stripBits);
        // Row y of picture i lands at y * 16 * count + i * 16 pixels: with 3 pictures, row 2 of
        // picture 1 starts at 2 * 48 + 16 = 112.
        for (int y = 0; y < kIconSize; ++y)
            std::memcpy(into + (std::size_t)y * kIconSize * count + (std::size_t)i * kIconSize,
                        from + (std::size_t)y * kIconSize, kIconSize * sizeof(std::uint32_t));
        blended_[i] = std::any_of(from, from + kIconSize * kIconSize,
                                  [](std::uint32_t pixel) { return (pixel >> 24) != 0; });
    }
    // The DC exists only when the strip does; it keeps the strip selected so each DrawIcon can
    // blend from it directly.
    if (stripBitmap_) {
        strip_ = CreateCompatibleDC(nullptr);
        stripOld_ = SelectObject(strip_, stripBitmap_);
    }
    // Without a DC nothing can be blended, so every icon goes back to the list.
    if (!strip_) blended_.assign(count, false);
    return images_;
}

bool ListIconPainter::DrawsIcon(HWND list, int row, int icon) const
{
    // A selected or cut row is drawn by the list itself, which blends it with the selection
    // colour; LVM_GETITEMSTATE answers only the asked bits.
    return icon >= 0 && icon < (int)blended_.size() && blended_[icon] &&
           !SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_SELECTED | LVIS_CUT);
}

void ListIconPainter::DrawIcon(const NMLVCUSTOMDRAW& draw, int icon) const
{
    HWND list = draw.nmcd.hdr.hwndFrom;
    const int row = (int)draw.nmcd.dwItemSpec;
    if (!DrawsIcon(list, row, icon)) return;
    RECT place = {};
    // LVM_GETITEMRECT reads the kind of rectangle from left on input: the icon's box alone.
    place.left = LVIR_ICON;
    if (!SendMessageW(list, LVM_GETITEMRECT, row, (LPARAM)&place) || IsRectEmpty(&place)) return;
    // As the image list draws an unselected row's icon: over the list's background colour.
    const COLORREF background = (COLORREF)SendMessageW(list, LVM_GETBKCOLOR, 0, 0);
    // A list with no background colour (CLR_NONE) gets no fill.
    if (background != CLR_NONE) {
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(draw.nmcd.hdc, &place, brush);
        DeleteObject(brush);
    }
    // The blend is clipped to the icon box when it is narrower or shorter than 16.
    const int width = std::min<int>(place.right - place.left, kIconSize);
    const int height = std::min<int>(place.bottom - place.top, kIconSize);
    // AC_SRC_ALPHA blends with each source pixel's own alpha; the source x is icon * 16 in the
    // strip.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(draw.nmcd.hdc, place.left, place.top, width, height, strip_, icon * kIconSize, 0,
               width, height, blend);
}

}  // namespace gui
