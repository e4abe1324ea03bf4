// PNG through libpng's simplified reading interface, which reports every error as a result
// (it keeps its own setjmp inside) and converts any PNG colour type to 8-bit BGRA.
#include "platform/picture/PictureDecoders.h"

#include <png.h>

#include <cstring>

namespace platform::picture_detail {

DecodedPicture DecodePng(const unsigned char* data, std::size_t size)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return {};
    if (!IsAcceptableSize(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_BGRA;

    DecodedPicture picture;
    picture.width = (int)image.width;
    picture.height = (int)image.height;
    picture.pixels.resize((std::size_t)image.width * image.height);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return picture;
}

}  // namespace platform::picture_detail
