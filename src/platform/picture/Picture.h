#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: top-down rows of 32-bit pixels, 0xAARRGGBB (BGRA bytes in memory,
// straight alpha), as a DIB section wants them.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

// Decodes a picture file's bytes: PNG, JPEG, TIFF, GIF or BMP, told apart by their signatures.
// Bytes that are none of these or cannot be decoded give an empty picture, as do files over
// 64 MB, refused before decoding.
DecodedPicture DecodePicture(const std::string& bytes);

}  // namespace platform
