#pragma once

#include <algorithm>
#include <string>

// Conversions between the program's GBK texts and the encodings at its boundaries: UTF-16 for
// the Win32 W functions, UTF-8 for names inside ZIP archives (the database converts its own texts).
namespace platform {

// GBK (code page 936) to UTF-16; bytes that are not GBK become U+FFFD or similar.
std::wstring WideFromGbk(const std::string& text);
// UTF-16 to GBK; characters that GBK lacks become "?".
std::string GbkFromWide(const std::wstring& text);

std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);

// True when every byte is ASCII: the text reads the same in GBK, UTF-8 and any code page.
inline bool IsAsciiText(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; });
}

}  // namespace platform
