#pragma once

#include <string>

namespace platform {

// The program's GBK texts as UTF-16 for the W functions of Win32, and back. Bytes that are
// not valid GBK become U+FFFD; characters that GBK cannot hold become "?".
std::wstring WideFromGbk(const std::string& text);
std::string GbkFromWide(const std::wstring& text);

// UTF-16 and UTF-8 (names in ZIP archives, paths given to SQLite).
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromUtf8(const std::string& text);

}  // namespace platform
