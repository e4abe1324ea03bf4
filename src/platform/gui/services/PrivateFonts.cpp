/*
 * Adds and removes font files as resources for this session. A path made only of ASCII bytes is
 * passed as it stands to the ANSI function. Any other path is treated as GBK and converted for the
 * UTF-16 function.
 */
#include "platform/gui/services/PrivateFonts.h"

#include "platform/gui/services/GbkWide.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

bool IsAscii(const std::string& text)
{
    // Bytes below 0x80 mean the same under every ANSI code page, so the ANSI call sees the path
    // unchanged.
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

}  // namespace

int AddPrivateFont(const std::string& fullPath)
{
    // The result is the number of fonts added, and 0 when none could be added.
    if (IsAscii(fullPath))
        return AddFontResourceA(fullPath.c_str());
    return AddFontResourceW(WideFromGbk(fullPath).c_str());
}

bool RemovePrivateFont(const std::string& fullPath)
{
    if (IsAscii(fullPath))
        return RemoveFontResourceA(fullPath.c_str()) != FALSE;
    return RemoveFontResourceW(WideFromGbk(fullPath).c_str()) != FALSE;
}

}  // namespace platform
