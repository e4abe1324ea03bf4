/*
 * Converts between byte strings and UTF-16 with MultiByteToWideChar and WideCharToMultiByte, using
 * code page 936 for GBK and CP_UTF8 for UTF-8. Each conversion first asks for the output length by
 * passing no buffer, then fills a string of exactly that size.
 */
#include "platform/text/WideText.h"

#include <windows.h>

namespace platform {
namespace {

constexpr UINT kGbkCodePage = 936;

std::wstring WideFrom(UINT codePage, const std::string& text)
{
    // Empty input returns at once, as the Win32 calls fail on a length of zero.
    if (text.empty())
        return {};
    // A failed call returns 0, which leaves the result empty.
    int size = MultiByteToWideChar(codePage, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), (int)text.size(), wide.data(), size);
    return wide;
}

std::string WideTo(UINT codePage, const std::wstring& text)
{
    if (text.empty())
        return {};
    int size = WideCharToMultiByte(codePage, 0, text.data(), (int)text.size(), nullptr, 0,
                                   nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), (int)text.size(), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

}  // namespace

std::wstring WideFromGbk(const std::string& text)
{
    return WideFrom(kGbkCodePage, text);
}

std::string GbkFromWide(const std::wstring& text)
{
    return WideTo(kGbkCodePage, text);
}

std::string Utf8FromWide(const std::wstring& text)
{
    return WideTo(CP_UTF8, text);
}

std::wstring WideFromUtf8(const std::string& text)
{
    return WideFrom(CP_UTF8, text);
}

}  // namespace platform
