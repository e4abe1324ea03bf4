#pragma once

#include <string>

// Conversions between the program's GBK texts and the UTF-16 texts of the Win32 W functions.
namespace platform {

// GBK (code page 936) to UTF-16; bytes that are not GBK become U+FFFD or similar.
std::wstring WideFromGbk(const std::string& text);

// UTF-16 to GBK; characters that GBK lacks become "?".
std::string GbkFromWide(const std::wstring& text);

}  // namespace platform
