/*
 * Fills a BITMAPINFO for uncompressed 32-bit pixels and asks GDI for a DIB section with its pixel
 * pointer.
 */
#include "platform/picture/DibSection.h"

namespace platform {

HBITMAP CreateTopDownDib(int width, int height, void*& bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the first row the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Cleared first, so it never keeps a caller's earlier value.
    bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace platform
