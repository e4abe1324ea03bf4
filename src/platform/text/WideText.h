#pragma once

#include <algorithm>
#include <string>

namespace platform {

// The program's GBK texts as UTF-16 for the W functions of Win32, and back. Bytes that are
// not valid GBK become U+FFFD; characters that GBK cannot hold become "?".
std::wstring WideFromGbk(const std::string& text);
std::string GbkFromWide(const std::wstring& text);

// UTF-16 and UTF-8 (names in ZIP archives, paths given to SQLite).
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);

// True when every byte is ASCII: the text reads the same in GBK, UTF-8 and any code page.
inline bool IsAsciiText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

}  // namespace platform
