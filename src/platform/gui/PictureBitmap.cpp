// Pictures as bitmaps: decoded by the picture decoder, scaled to the box, drawn with alpha.
#include "platform/gui/Native.h"

#include "platform/picture/DibSection.h"
#include "platform/picture/PictureScaling.h"

namespace gui {

// Frees the cached scaled bitmap. The decoded picture is a member and goes with the object.
ShownPicture::~ShownPicture()
{
    if (scaled_)
        DeleteObject(scaled_);
}

void ShownPicture::Set(const std::string& bytes)
{
    // Empty bytes give the empty picture without calling the decoder. The cache is dropped because
    // it was scaled from the earlier picture, and the zeroed sizes stop Bitmap from matching it.
    picture_ = bytes.empty() ? platform::DecodedPicture{} : platform::DecodePicture(bytes);
    if (scaled_)
        DeleteObject(scaled_);
    scaled_ = nullptr;
    scaledWidth_ = scaledHeight_ = 0;
}

HBITMAP ShownPicture::Bitmap(int width, int height)
{
    if (picture_.IsEmpty() || width <= 0 || height <= 0)
        return nullptr;
    // The cache is reused only for exactly the same box. Any other size scales again from the
    // decoded picture.
    if (scaled_ && scaledWidth_ == width && scaledHeight_ == height)
        return scaled_;
    platform::DecodedPicture fitted = platform::ScalePictureToBox(picture_, width, height);
    if (fitted.IsEmpty())
        return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = platform::CreateTopDownDib(width, height, bits);
    if (!bitmap)
        return nullptr;
    // AlphaBlend and the image lists want premultiplied colours.
    auto* out = static_cast<std::uint32_t*>(bits);
    // Premultiplies each pixel by its own alpha. For example, 0x80FF4020 gives a = 128, r =
    // 255*128/255 = 128, g = 64*128/255 = 32 and b = 32*128/255 = 16, so the result is 0x80802010.
    for (std::size_t i = 0; i < fitted.pixels.size(); ++i) {
        std::uint32_t p = fitted.pixels[i];
        std::uint32_t a = p >> 24;
        std::uint32_t r = ((p >> 16) & 0xFF) * a / 255;
        std::uint32_t g = ((p >> 8) & 0xFF) * a / 255;
        std::uint32_t b = (p & 0xFF) * a / 255;
        out[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // The new bitmap replaces the cache only once it is filled, so an early return above leaves
    // the earlier cache in place.
    if (scaled_)
        DeleteObject(scaled_);
    scaled_ = bitmap;
    scaledWidth_ = width;
    scaledHeight_ = height;
    return bitmap;
}

void ShownPicture::Draw(HDC dc, const RECT& into)
{
    int width = into.right - into.left, height = into.bottom - into.top;
    HBITMAP bitmap = Bitmap(width, height);
    if (!bitmap)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    // Constant alpha 255 with AC_SRC_ALPHA blends by per-pixel alpha alone, which is why Bitmap
    // premultiplies.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, into.left, into.top, width, height, source, 0, 0, width, height, blend);
    // The old object goes back in before DeleteDC, so the cached bitmap is not left selected in
    // the deleted DC.
    SelectObject(source, old);
    DeleteDC(source);
}

}  // namespace gui
