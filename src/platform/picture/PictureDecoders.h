#pragma once

#include "platform/picture/Picture.h"

#include <cstddef>

// The per-format decoders behind DecodePicture. Each returns an empty picture for bytes it
// cannot decode and never lets an exception or a library's fatal error escape.
namespace platform::picture_detail {

// Pictures larger than this are refused rather than risk exhausting a 32-bit address space.
constexpr long long kMaxPicturePixels = 32LL * 1024 * 1024;
// Picture files larger than this are refused before any decoding.
constexpr std::size_t kMaxPictureFileBytes = 64u * 1024 * 1024;

bool IsAcceptableSize(long long width, long long height);

DecodedPicture DecodePng(const unsigned char* data, std::size_t size);
DecodedPicture DecodeJpeg(const unsigned char* data, std::size_t size);
DecodedPicture DecodeTiff(const unsigned char* data, std::size_t size);
// GIF and BMP, through the platform's OLE picture loading.
DecodedPicture DecodeOlePicture(const unsigned char* data, std::size_t size);

}  // namespace platform::picture_detail
