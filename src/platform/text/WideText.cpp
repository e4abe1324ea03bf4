#include "platform/text/WideText.h"

#include <windows.h>

namespace platform {

constexpr UINT kGbkCodePage = 936;

std::wstring WideFromGbk(const std::string& text)
{
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(kGbkCodePage, 0, text.data(), (int)text.size(), nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(kGbkCodePage, 0, text.data(), (int)text.size(), wide.data(), size);
    return wide;
}

std::string GbkFromWide(const std::wstring& text)
{
    if (text.empty())
        return {};
    int size = WideCharToMultiByte(kGbkCodePage, 0, text.data(), (int)text.size(), nullptr, 0,
                                   nullptr, nullptr);
    std::string gbk(size, '\0');
    WideCharToMultiByte(kGbkCodePage, 0, text.data(), (int)text.size(), gbk.data(), size, nullptr,
                        nullptr);
    return gbk;
}

}  // namespace platform
