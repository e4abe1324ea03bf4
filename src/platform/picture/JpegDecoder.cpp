// JPEG through libjpeg (libjpeg-turbo). libjpeg's default error handler ends the process, so
// a handler of our own jumps back here instead; the decoder then gives an empty picture.
#include "platform/picture/PictureDecoders.h"

#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <new>

namespace platform::picture_detail {
namespace {

struct JpegErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JumpOnFatalError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// The pixel rows, taken before the decompressor starts: an allocation that fails then leaves
// nothing of libjpeg's behind but what jpeg_destroy_decompress frees.
bool TakePixels(DecodedPicture* picture, unsigned width, unsigned height) noexcept
{
    try {
        picture->pixels.resize((std::size_t)width * height);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Kept free of C++ objects with destructors between setjmp and longjmp: the result goes
// through a pointer whose vector was sized before any call that may jump.
bool DecodeJpegInto(const unsigned char* data, std::size_t size, DecodedPicture* picture)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnFatalError;
    errors.manager.output_message = IgnoreMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, (unsigned long)size);
    jpeg_read_header(&info, TRUE);
    if (!IsAcceptableSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_calc_output_dimensions(&info);
    if (!TakePixels(picture, info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    picture->width = (int)info.output_width;
    picture->height = (int)info.output_height;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            picture->pixels.data() + (std::size_t)info.output_scanline * info.output_width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    // A picture cut short decodes as far as its data goes (libjpeg only warns), as viewers
    // show it; the rest stays grey.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

DecodedPicture DecodeJpeg(const unsigned char* data, std::size_t size)
{
    DecodedPicture picture;
    if (!DecodeJpegInto(data, size, &picture))
        return {};
    // libjpeg writes 0xFF into the fourth byte of JCS_EXT_BGRA, so every pixel is opaque.
    return picture;
}

}  // namespace platform::picture_detail
