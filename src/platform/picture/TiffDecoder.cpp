// TIFF through libtiff, read from memory. Its RGBA interface turns every layout that it can
// read (strips or tiles, grey, palette, RGB, YCbCr, CMYK, any of its codecs) into 8-bit
// pixels; an image it cannot read, or whose data is damaged, gives an empty picture. libtiff's
// messages would go to the console or a message box: they are dropped here, the result says
// all that the caller needs.
#include "platform/picture/PictureDecoders.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <memory>

namespace platform::picture_detail {
namespace {

// The file's bytes as libtiff reads a file: its position moves with each read and seek.
struct MemoryFile {
    const unsigned char* data;
    toff_t size;
    toff_t position = 0;
};

MemoryFile& FileOf(thandle_t handle)
{
    return *static_cast<MemoryFile*>(handle);
}

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t count)
{
    MemoryFile& file = FileOf(handle);
    if (count <= 0 || file.position >= file.size)
        return 0;
    const toff_t length = std::min<toff_t>((toff_t)count, file.size - file.position);
    std::copy_n(file.data + file.position, length, static_cast<unsigned char*>(buffer));
    file.position += length;
    return (tmsize_t)length;
}

tmsize_t RefuseWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence)
{
    MemoryFile& file = FileOf(handle);
    const toff_t from = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.size : 0;
    if (offset > UINT64_MAX - from)
        return (toff_t)-1;
    file.position = from + offset;
    return file.position;
}

int CloseMemory(thandle_t)
{
    return 0;
}

toff_t SizeOfMemory(thandle_t handle)
{
    return FileOf(handle).size;
}

// The bytes are in memory already: libtiff reads its strips and tiles from them in place.
int MapMemory(thandle_t handle, void** base, toff_t* size)
{
    MemoryFile& file = FileOf(handle);
    *base = const_cast<unsigned char*>(file.data);
    *size = file.size;
    return 1;
}

void UnmapMemory(thandle_t, void*, toff_t) {}

// Handled: libtiff shows nothing and goes on to report the failure by its result.
int DropMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// libtiff gives each pixel as R, G, B and A bytes, the colour premultiplied by the alpha; the
// picture holds 0xAARRGGBB with straight alpha.
std::uint32_t StraightArgb(std::uint32_t abgr)
{
    const std::uint32_t alpha = TIFFGetA(abgr);
    if (alpha == 0)
        return 0;
    auto straight = [alpha](std::uint32_t channel) {
        return std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha);
    };
    return alpha << 24 | straight(TIFFGetR(abgr)) << 16 | straight(TIFFGetG(abgr)) << 8 |
           straight(TIFFGetB(abgr));
}

}  // namespace

DecodedPicture DecodeTiff(const unsigned char* data, std::size_t size)
{
    std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options)
        return {};
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), DropMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), DropMessage, nullptr);
    // No single allocation beyond the largest picture accepted (a damaged directory may ask).
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), (tmsize_t)(kMaxPicturePixels * 4));

    MemoryFile file{data, (toff_t)size};
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt("picture", "r", &file, ReadMemory,
                                                             RefuseWrite, SeekMemory, CloseMemory,
                                                             SizeOfMemory, MapMemory, UnmapMemory,
                                                             options.get()));
    if (!tiff)
        return {};
    std::uint32_t width = 0, height = 0;
    char refusal[1024];
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) ||
        !IsAcceptableSize(width, height) || !TIFFRGBAImageOK(tiff.get(), refusal))
        return {};

    DecodedPicture picture;
    picture.width = (int)width;
    picture.height = (int)height;
    picture.pixels.resize((std::size_t)width * height);
    // Stops at the first damaged strip or tile: a picture only partly read is no picture.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, picture.pixels.data(),
                                   ORIENTATION_TOPLEFT, 1))
        return {};
    std::transform(picture.pixels.begin(), picture.pixels.end(), picture.pixels.begin(),
                   StraightArgb);
    return picture;
}

}  // namespace platform::picture_detail
