#pragma once

#include <string>
#include <vector>

// Text functions of the run time on GBK byte strings. Lengths, positions and cuts count bytes:
// a Chinese character counts two. Positions are 1-based, as the run time counts them.
namespace platform {

// A byte of 0x80 or above starts a two-byte character (its trail byte may look like ASCII).
inline bool IsGbkLeadByte(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80;
}

// Number of bytes.
int TextLength(const std::string& text);
// Number of characters: a two-byte character counts one.
int CharacterCount(const std::string& text);

// The first (last) count bytes; all of them when count exceeds the length, none below 1.
std::string LeftText(const std::string& text, int count);
std::string RightText(const std::string& text, int count);

// count bytes from the 1-based position start (a start below 1 counts from 1), or every byte
// from start to the end.
std::string MidText(const std::string& text, int start, int count);
std::string MidText(const std::string& text, int start);

// 1-based position of the first occurrence of what at or after start, 0 when absent or when
// what is empty. Matches begin only where a character begins, never on a trail byte.
int FindText(const std::string& text, const std::string& what, int start = 1);

// ASCII letters a to z made upper case; two-byte characters are left exactly as they are.
std::string UpperAscii(const std::string& text);

// Blanks are the ASCII space and the full-width space (A1 A1).
std::string TrimBlanks(const std::string& text);   // removed at both ends
std::string RemoveBlanks(const std::string& text);  // removed everywhere

// The number at the start of a text: leading blanks skipped, an optional sign, digits with an
// optional fraction; the rest ignored ("12abc" reads 12). A text that is not a number reads 0.
double TextToNumber(const std::string& text);

// TextToNumber cut to a whole number toward zero ("2.9" reads 2, "-1.5" reads -1), held within
// the range of long long.
long long TextToWholeNumber(const std::string& text);

// Whole numbers without a fraction ("12"), others without needless zeros ("2.5").
std::string NumberToText(double number);

// The pieces between separators, empty pieces kept; an empty text gives no pieces and an empty
// separator gives the whole text as one piece.
std::vector<std::string> SplitText(const std::string& text, const std::string& separator);

}  // namespace platform
