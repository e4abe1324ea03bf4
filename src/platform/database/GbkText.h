#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Conversion between the program's GBK texts (code page 936) and the UTF-8 that SQLite
// holds. Both directions use tables taken once from the system's code page 936, so a text
// converts exactly as MultiByteToWideChar(936) would read it. A byte sequence that has no
// counterpart becomes "?".
std::string GbkToUtf8(const std::string& gbk);
std::string Utf8ToGbk(std::string_view utf8);

// The GBK code of one Unicode character as a number that orders as GBK bytes do: an ASCII
// character gives its byte, a two-byte character lead * 256 + trail. A character that GBK
// lacks gives 0x10000 plus its code point, after every GBK character.
std::uint32_t GbkOrderOf(char32_t character);

// Reads one UTF-8 character at text[at] and moves `at` past it; a malformed byte is taken
// as the character of its own value.
char32_t NextUtf8Character(const char* text, std::size_t size, std::size_t& at);

}  // namespace platform
