#include "platform/picture/Picture.h"

#include "platform/picture/PictureDecoders.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace platform {
namespace picture_detail {

bool IsAcceptableSize(long long width, long long height)
{
    return width > 0 && height > 0 && width * height <= kMaxPicturePixels;
}

}  // namespace picture_detail

namespace {

bool StartsWith(const std::string& bytes, const char* signature, std::size_t length)
{
    return bytes.size() >= length && std::memcmp(bytes.data(), signature, length) == 0;
}

std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | (unsigned char)bytes[at + i];
    return value;
}

// A BMP whose headers or pixel data start beyond its bytes is no picture. The platform's
// loader reads such a file past its end and now and then decodes whatever lies there.
bool BmpHeadersFit(const std::string& bytes)
{
    constexpr std::size_t kFileHeader = 14;
    if (bytes.size() < kFileHeader + 4) return false;
    const std::uint64_t infoHeader = LittleEndian32(bytes, kFileHeader);
    return kFileHeader + infoHeader <= bytes.size() && LittleEndian32(bytes, 10) < bytes.size();
}

}  // namespace

DecodedPicture DecodePicture(const std::string& bytes)
{
    using namespace picture_detail;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() > kMaxPictureFileBytes)
        return {};
    try {
        if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
            return DecodePng(data, bytes.size());
        if (StartsWith(bytes, "\xFF\xD8\xFF", 3))
            return DecodeJpeg(data, bytes.size());
        if (StartsWith(bytes, "II*\0", 4) || StartsWith(bytes, "MM\0*", 4))
            return DecodeTiff(data, bytes.size());
        if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6))
            return DecodeOlePicture(data, bytes.size());
        if (StartsWith(bytes, "BM", 2))
            return BmpHeadersFit(bytes) ? DecodeOlePicture(data, bytes.size()) : DecodedPicture{};
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory left is shown as no picture.
    }
    return {};
}

}  // namespace platform
