/*
 * Converts between the program's GBK texts and the UTF-16 that the W functions of Win32 take. Each
 * direction makes two calls: the first measures the converted length, and the second writes into a
 * string of exactly that size.
 */
#include "platform/gui/services/GbkWide.h"

#include <windows.h>

namespace platform {

namespace {
constexpr UINT kGbkCodePage = 936;
}

std::wstring WideFromGbk(const std::string& text)
{
    // An empty input returns an empty result before either conversion call is made.
    if (text.empty())
        return {};
    // The length is passed explicitly, so no terminator is counted and the result holds just the
    // characters: "ab" gives a length of 2.
    int length = MultiByteToWideChar(kGbkCodePage, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(kGbkCodePage, 0, text.data(), (int)text.size(), wide.data(), length);
    return wide;
}

std::string GbkFromWide(const std::wstring& text)
{
    if (text.empty())
        return {};
    int length = WideCharToMultiByte(kGbkCodePage, 0, text.data(), (int)text.size(), nullptr, 0,
                                     nullptr, nullptr);
    std::string narrow(length, '\0');
    WideCharToMultiByte(kGbkCodePage, 0, text.data(), (int)text.size(), narrow.data(), length,
                        nullptr, nullptr);
    return narrow;
}

}  // namespace platform
