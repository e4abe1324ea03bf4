// GIF and BMP through the platform's OLE picture loading: the bytes are offered as a stream
// to OleLoadPicture and the picture is rendered into a 32-bit DIB section. GDI leaves the
// fourth byte undefined and a transparent GIF leaves its transparent pixels untouched, so
// the picture is rendered on black and on white: a pixel that stays black on black and white
// on white is transparent, every other pixel opaque.
#include "platform/picture/DibSection.h"
#include "platform/picture/PictureDecoders.h"

#include <windows.h>
#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

namespace platform::picture_detail {
namespace {

// COM is started for the loading (some platforms decode GIF through COM components) and
// stopped again only when this call started it.
class ComForThisCall {
public:
    ComForThisCall() : started(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComForThisCall()
    {
        if (started)
            CoUninitialize();
    }

private:
    bool started;
};

IPicture* LoadOlePicture(const unsigned char* data, std::size_t size)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory)
        return nullptr;
    void* target = GlobalLock(memory);
    std::memcpy(target, data, size);
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    IPicture* picture = nullptr;
    HRESULT result = OleLoadPicture(stream, (LONG)size, FALSE, IID_IPicture,
                                    reinterpret_cast<void**>(&picture));
    stream->Release();
    return SUCCEEDED(result) ? picture : nullptr;
}

bool BitmapSize(IPicture* picture, int* width, int* height)
{
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP
        || FAILED(picture->get_Handle(&handle)))
        return false;
    BITMAP bitmap = {};
    if (!GetObjectW((HBITMAP)(UINT_PTR)handle, sizeof bitmap, &bitmap))
        return false;
    *width = bitmap.bmWidth;
    *height = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
    return true;
}

// Renders the picture over a background of one colour into a top-down 32-bit buffer.
bool RenderOver(IPicture* picture, int width, int height, std::uint32_t background,
                std::vector<std::uint32_t>* pixels)
{
    HDC screen = GetDC(nullptr);
    HDC memoryDc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    void* bits = nullptr;
    HBITMAP section = CreateTopDownDib(width, height, bits);
    bool rendered = false;
    if (section && memoryDc) {
        HGDIOBJ old = SelectObject(memoryDc, section);
        auto* target = static_cast<std::uint32_t*>(bits);
        std::fill(target, target + (std::size_t)width * height, background);
        OLE_XSIZE_HIMETRIC sourceWidth = 0;
        OLE_YSIZE_HIMETRIC sourceHeight = 0;
        picture->get_Width(&sourceWidth);
        picture->get_Height(&sourceHeight);
        rendered = SUCCEEDED(picture->Render(memoryDc, 0, 0, width, height, 0, sourceHeight,
                                             sourceWidth, -sourceHeight, nullptr));
        GdiFlush();
        if (rendered)
            pixels->assign(target, target + (std::size_t)width * height);
        SelectObject(memoryDc, old);
    }
    if (section)
        DeleteObject(section);
    if (memoryDc)
        DeleteDC(memoryDc);
    return rendered;
}

}  // namespace

DecodedPicture DecodeOlePicture(const unsigned char* data, std::size_t size)
{
    ComForThisCall com;
    IPicture* picture = LoadOlePicture(data, size);
    if (!picture)
        return {};
    DecodedPicture decoded;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> onBlack;
    std::vector<std::uint32_t> onWhite;
    if (BitmapSize(picture, &width, &height) && IsAcceptableSize(width, height)
        && RenderOver(picture, width, height, 0x000000, &onBlack)
        && RenderOver(picture, width, height, 0xFFFFFF, &onWhite)) {
        decoded.width = width;
        decoded.height = height;
        decoded.pixels.resize(onBlack.size());
        for (std::size_t i = 0; i < onBlack.size(); ++i) {
            bool transparent = (onBlack[i] & 0xFFFFFF) == 0 && (onWhite[i] & 0xFFFFFF) == 0xFFFFFF;
            decoded.pixels[i] = transparent ? 0 : (onWhite[i] | 0xFF000000u);
        }
    }
    picture->Release();
    return decoded;
}

}  // namespace platform::picture_detail
