#pragma once

#include <string>

namespace platform {

// The upper-case first letter of the first listed reading of a GB2312 Chinese character given
// as its two GBK bytes ("安" gives "A"); empty text for anything else (two bytes outside lead
// 0xB0-0xF7 and trail 0xA1-0xFE, a code without a character, or not exactly two bytes).
std::string PinyinInitial(const std::string& character);

// The input code of a text: each Chinese character with a reading gives its initial, an ASCII
// byte is kept with a to z made upper case, any other two-byte character is kept unchanged,
// and a lone lead byte at the end is kept ("中文abc" gives "ZWABC").
std::string PinyinInitials(const std::string& text);

}  // namespace platform
