#pragma once

#include <string>

// Conversions between the program's GBK texts and the encodings at its boundaries: UTF-16 for
// the Win32 W functions, UTF-8 for SQLite, workbooks and names inside ZIP archives.
namespace platform {

// GBK (code page 936) to UTF-16; bytes that are not GBK become U+FFFD or similar.
std::wstring WideFromGbk(const std::string& text);
// UTF-16 to GBK; characters that GBK lacks become "?".
std::string GbkFromWide(const std::wstring& text);

std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);

std::string Utf8FromGbk(const std::string& text);
std::string GbkFromUtf8(const std::string& text);

}  // namespace platform
