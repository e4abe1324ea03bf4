// Pictures made here with libpng and libjpeg, a BMP and a GIF written byte by byte, and bytes
// that are cut short or are no picture at all.
#include <gtest/gtest.h>

#include "platform/picture/Picture.h"

#include <cstdio>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <cstring>
#include <string>
#include <vector>

using platform::DecodedPicture;
using platform::DecodePicture;

// This test program's allocations, failing on request for the large ones (a picture's pixels)
// as they fail when the memory left is short.
namespace {
bool failLargeAllocations = false;
constexpr std::size_t kLargeAllocation = 1 << 20;
}  // namespace

void* operator new(std::size_t size)
{
    if (failLargeAllocations && size >= kLargeAllocation)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

// Bytes in use on the C run time's heap, where libjpeg takes its memory.
std::size_t HeapBytesInUse()
{
    _HEAPINFO entry = {};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    return used;
}

std::string EncodePng(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0,
                                          nullptr));
    bytes.resize(size);
    return bytes;
}

// A JPEG whose left half is one colour and right half another.
std::string EncodeJpeg(int width, int height, std::uint8_t left[3], std::uint8_t right[3])
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(width * 3);
    for (int x = 0; x < width; ++x)
        std::memcpy(&row[x * 3], x < width / 2 ? left : right, 3);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back((char)((value >> (8 * i)) & 0xFF));
}

// A 24-bit BMP, stored bottom-up as the format wants; pixels given top-down as 0xRRGGBB.
std::string EncodeBmp(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    int stride = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    PutLittleEndian(bytes, 54 + stride * height, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    PutLittleEndian(bytes, height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, stride * height, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 2835, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            PutLittleEndian(bytes, pixels[y * width + x], 3);
        bytes.append(stride - width * 3, '\0');
    }
    return bytes;
}

// 2 x 1 pixels: a red pixel, then a pixel of colour index 1 marked transparent.
const std::string kTransparentGif(
    "GIF89a\x02\x00\x01\x00\x80\x00\x00"
    "\xFF\x00\x00\x00\x00\xFF"
    "\x21\xF9\x04\x01\x00\x00\x01\x00"
    "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00"
    "\x02\x02\x44\x0A\x00"
    "\x3B",
    44);

int Channel(std::uint32_t pixel, int shift)
{
    return (int)((pixel >> shift) & 0xFF);
}

void ExpectColourNear(std::uint32_t actual, std::uint32_t expected, int tolerance)
{
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), tolerance)
            << std::hex << "actual " << actual << " expected " << expected;
}

}  // namespace

TEST(PictureDecoding, PngKeepsEveryPixelAndItsAlpha)
{
    std::vector<std::uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                         0x80FFFFFF, 0x00000000, 0xFF123456};
    DecodedPicture picture = DecodePicture(EncodePng(3, 2, pixels));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, pixels);
}

TEST(PictureDecoding, JpegGivesOpaquePixelsCloseToTheOriginal)
{
    std::uint8_t red[3] = {220, 30, 30};
    std::uint8_t blue[3] = {20, 40, 200};
    DecodedPicture picture = DecodePicture(EncodeJpeg(32, 16, red, blue));
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 16);
    ExpectColourNear(picture.pixels[8 * 32 + 4], 0xFFDC1E1E, 12);
    ExpectColourNear(picture.pixels[8 * 32 + 28], 0xFF1428C8, 12);
}

TEST(PictureDecoding, BmpRowsComeOutTopDown)
{
    std::vector<std::uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030};
    DecodedPicture picture = DecodePicture(EncodeBmp(2, 2, pixels));
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 2);
    std::vector<std::uint32_t> opaque;
    for (std::uint32_t pixel : pixels)
        opaque.push_back(pixel | 0xFF000000);
    EXPECT_EQ(picture.pixels, opaque);
}

TEST(PictureDecoding, GifKeepsItsTransparentPixel)
{
    DecodedPicture picture = DecodePicture(kTransparentGif);
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 1);
    EXPECT_EQ(picture.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(picture.pixels[1] >> 24, 0u);
}

TEST(PictureDecoding, BytesThatAreNoPictureGiveAnEmptyPicture)
{
    std::uint32_t pixel = 0xFF336699;
    std::string png = EncodePng(40, 30, std::vector<std::uint32_t>(40 * 30, pixel));
    std::uint8_t grey[3] = {128, 128, 128};
    std::string jpeg = EncodeJpeg(40, 30, grey, grey);
    std::string bmp = EncodeBmp(2, 2, {1, 2, 3, 4});
    const std::string cases[] = {
        "",
        "not a picture at all",
        std::string(1000, '\xAB'),
        png.substr(0, 8),
        png.substr(0, 40),
        png.substr(0, png.size() - 20),
        jpeg.substr(0, 3),
        jpeg.substr(0, 100),
        std::string("\xFF\xD8\xFF") + std::string(500, '\x00'),
        bmp.substr(0, 20),
        "BM" + std::string(200, '\x7F'),
        kTransparentGif.substr(0, 13),
        "GIF89a" + std::string(300, '\xFF'),
    };
    for (const std::string& bytes : cases) {
        DecodedPicture picture = DecodePicture(bytes);
        EXPECT_TRUE(picture.IsEmpty()) << "bytes of length " << bytes.size();
        EXPECT_TRUE(picture.pixels.empty()) << "bytes of length " << bytes.size();
    }
}

TEST(PictureDecoding, JpegCutInItsDataDecodesWithoutCrashing)
{
    std::uint8_t grey[3] = {128, 128, 128};
    std::uint8_t white[3] = {255, 255, 255};
    std::string jpeg = EncodeJpeg(256, 256, grey, white);
    // The last bytes are scan data and the end marker: the header stays whole.
    DecodedPicture picture = DecodePicture(jpeg.substr(0, jpeg.size() - 30));
    ASSERT_FALSE(picture.IsEmpty()) << "JPEG of " << jpeg.size() << " bytes";
    EXPECT_EQ(picture.width, 256);
    EXPECT_EQ(picture.pixels.size(), 256u * 256u);
}

// A PNG header that claims 100,000 x 100,000 pixels is refused before any memory is taken.
TEST(PictureDecoding, PngClaimingAHugeSizeGivesAnEmptyPicture)
{
    std::string png = EncodePng(1, 1, {0xFF000000});
    // IHDR: length at 8, type at 12, width at 16, height at 20, CRC at 29 over bytes 12..28.
    auto putBigEndian = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = (char)((value >> (24 - 8 * i)) & 0xFF);
    };
    putBigEndian(16, 100000);
    putBigEndian(20, 100000);
    putBigEndian(29, (std::uint32_t)crc32(0, reinterpret_cast<const Bytef*>(&png[12]), 17));
    EXPECT_TRUE(DecodePicture(png).IsEmpty());
}

// A JPEG whose pixels cannot be had is an empty picture, and the decoder it started leaves
// none of its own memory behind, however often it happens.
TEST(PictureDecoding, AJpegWhosePixelsCannotBeHadLeavesNoMemoryBehind)
{
    std::uint8_t grey[3] = {128, 128, 128};
    std::uint8_t white[3] = {255, 255, 255};
    const std::string jpeg = EncodeJpeg(2048, 1024, grey, white);
    failLargeAllocations = true;
    DecodePicture(jpeg);  // the run time's own first allocations
    const std::size_t before = HeapBytesInUse();
    bool allEmpty = true;
    for (int i = 0; i < 20; ++i)
        allEmpty = DecodePicture(jpeg).IsEmpty() && allEmpty;
    const std::size_t after = HeapBytesInUse();
    failLargeAllocations = false;
    EXPECT_TRUE(allEmpty);
    EXPECT_LT(after, before + 64 * 1024) << "grew by " << (after - before) << " bytes";
    EXPECT_EQ(DecodePicture(jpeg).width, 2048);
}

// A file over 64 MB is refused before decoding, even when its start is a good picture.
TEST(PictureDecoding, AFileOverSixtyFourMegabytesIsRefused)
{
    std::uint8_t grey[3] = {128, 128, 128};
    std::string jpeg = EncodeJpeg(16, 16, grey, grey);
    ASSERT_EQ(DecodePicture(jpeg).width, 16);
    jpeg.resize(64u * 1024 * 1024, '\0');  // bytes after the end marker are ignored
    EXPECT_EQ(DecodePicture(jpeg).width, 16);
    jpeg.push_back('\0');
    EXPECT_TRUE(DecodePicture(jpeg).IsEmpty());
}

