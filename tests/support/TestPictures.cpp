/*
 * Encodes a single-colour picture as PNG bytes with libpng's simplified API.
 */
#include "support/TestPictures.h"

#include <png.h>

#include <vector>

namespace guitest {

std::string SolidPng(int width, int height, std::uint32_t colour)
{
    // On little-endian Windows each 0xAARRGGBB word lies in memory as B, G, R, A, which is
    // PNG_FORMAT_BGRA.
    std::vector<std::uint32_t> pixels(width * height, colour);
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // A null buffer only measures the encoded size; the second call writes, and the resize keeps
    // just the bytes written.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

}  // namespace guitest
