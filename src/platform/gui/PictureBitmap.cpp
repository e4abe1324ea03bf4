// Pictures as bitmaps: decoded by the picture decoder, drawn scaled with their alpha.
#include "platform/gui/Native.h"

#include "platform/picture/Picture.h"

#include <cstring>

namespace gui {

HBITMAP BitmapFromPicture(const std::string& bytes, int* width, int* height)
{
    if (bytes.empty())
        return nullptr;
    platform::DecodedPicture picture = platform::DecodePicture(bytes);
    if (picture.IsEmpty())
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // AlphaBlend wants premultiplied colours.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        std::uint32_t p = picture.pixels[i];
        std::uint32_t a = p >> 24;
        std::uint32_t r = ((p >> 16) & 0xFF) * a / 255;
        std::uint32_t g = ((p >> 8) & 0xFF) * a / 255;
        std::uint32_t b = (p & 0xFF) * a / 255;
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    if (width)
        *width = picture.width;
    if (height)
        *height = picture.height;
    return bitmap;
}

void DrawBitmapScaled(HDC dc, HBITMAP bitmap, const RECT& into)
{
    BITMAP size;
    if (!GetObjectW(bitmap, sizeof size, &size))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    SetStretchBltMode(dc, HALFTONE);
    AlphaBlend(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, source, 0,
               0, size.bmWidth, size.bmHeight, blend);
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace gui
