/*
 * Text functions that treat a string as GBK bytes and step over two-byte characters, so that
 * searches, case changes and blank handling never start on a trail byte. CharacterSize and
 * BlankSize measure the character or the blank found at an index, and the scanning loops advance
 * by those sizes. FindFrom is the search under both FindText and SplitText. Lengths and cuts count
 * bytes, while the positions taken and returned are 1-based.
 */
#include "platform/text/GbkText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

// Bytes of the character that starts at index: two for a lead byte with a byte after it.
size_t CharacterSize(const std::string& text, size_t index)
{
    // A lead byte in the last place counts as one byte, so a scan never steps past the end.
    return IsGbkLeadByte(text[index]) && index + 1 < text.size() ? 2 : 1;
}

// Bytes of the blank that starts at index, 0 when none starts there.
size_t BlankSize(const std::string& text, size_t index)
{
    if (text[index] == ' ')
        return 1;
    // Near the end, compare sees fewer than two bytes and does not match.
    if (text.compare(index, 2, "\xA1\xA1") == 0)
        return 2;
    return 0;
}

// Byte index of the first occurrence of what that starts on a character at or after from.
size_t FindFrom(const std::string& text, const std::string& what, size_t from)
{
    // Starts at 0 rather than at from, so index only lands on the starts of characters; jumping
    // straight to from could land on a trail byte and match there.
    for (size_t index = 0; index < text.size(); index += CharacterSize(text, index)) {
        if (index >= from && text.compare(index, what.size(), what) == 0)
            return index;
    }
    return std::string::npos;
}

size_t ClampedCount(int count, size_t limit)
{
    // A count below 1 gives 0 and one above the limit gives the limit: 9 on a text of 4 bytes
    // gives 4.
    return count < 1 ? 0 : std::min(static_cast<size_t>(count), limit);
}

}  // namespace

int TextLength(const std::string& text)
{
    return static_cast<int>(text.size());
}

int CharacterCount(const std::string& text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += IsGbkLeadByte(text[i]) ? 2 : 1)
        ++count;
    return count;
}

std::string LeftText(const std::string& text, int count)
{
    return text.substr(0, ClampedCount(count, text.size()));
}

std::string RightText(const std::string& text, int count)
{
    // The clamped count is at most the size, so the subtraction cannot wrap.
    return text.substr(text.size() - ClampedCount(count, text.size()));
}

std::string MidText(const std::string& text, int start, int count)
{
    // Limited to size + 1, so a start past the end gives an empty cut: "abcdef" from 3 for 2 gives
    // "cd", while a start of 10 gives from 7 and substr(6), which is empty.
    size_t from = ClampedCount(start, text.size() + 1);
    if (from == 0)
        from = 1;
    return text.substr(from - 1, ClampedCount(count, text.size()));
}

std::string MidText(const std::string& text, int start)
{
    // The whole length is enough to reach the end from any start.
    return MidText(text, start, TextLength(text));
}

int FindText(const std::string& text, const std::string& what, int start)
{
    if (what.empty())
        return 0;
    // The 1-based start becomes a 0-based index; the result goes back to 1-based, with 0 meaning
    // not found.
    size_t found = FindFrom(text, what, start < 1 ? 0 : static_cast<size_t>(start) - 1);
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

std::string UpperAscii(const std::string& text)
{
    std::string result = text;
    // Walks by characters, so trail bytes in the range a to z keep their value.
    for (size_t index = 0; index < result.size(); index += CharacterSize(result, index)) {
        char& byte = result[index];
        if (byte >= 'a' && byte <= 'z')
            byte = static_cast<char>(byte - 'a' + 'A');
    }
    return result;
}

std::string TrimBlanks(const std::string& text)
{
    size_t first = text.size();
    size_t end = 0;
    for (size_t index = 0; index < text.size();) {
        size_t blank = BlankSize(text, index);
        if (blank > 0) {
            index += blank;
            continue;
        }
        size_t size = CharacterSize(text, index);
        // first stays on the first non-blank character and end moves past the last one; an
        // all-blank text leaves first at the size and end at 0, which gives the empty text.
        first = std::min(first, index);
        end = index + size;
        index += size;
    }
    return first < end ? text.substr(first, end - first) : std::string();
}

std::string RemoveBlanks(const std::string& text)
{
    std::string result;
    for (size_t index = 0; index < text.size();) {
        size_t blank = BlankSize(text, index);
        size_t size = blank > 0 ? blank : CharacterSize(text, index);
        if (blank == 0)
            result.append(text, index, size);
        index += size;
    }
    return result;
}

double TextToNumber(const std::string& text)
{
    size_t index = 0;
    while (index < text.size()) {
        size_t blank = BlankSize(text, index);
        if (blank == 0)
            break;
        index += blank;
    }
    bool negative = false;
    // The sign is read here because from_chars does not accept a leading plus.
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    size_t numberStart = index;
    while (isDigit(index))
        ++index;
    // A point counts only beside a digit: "5." reads 5, ".5" reads 0.5, and "." alone reads 0.
    if (index < text.size() && text[index] == '.' && (index > numberStart || isDigit(index + 1))) {
        ++index;
        while (isDigit(index))
            ++index;
    }
    // A text with no digits, such as "-" or "abc", reads 0.
    if (index == numberStart)
        return 0;
    double number = 0;
    // Only the fixed format is read, with no exponent: "1e5" reads 1.
    std::from_chars(text.data() + numberStart, text.data() + index, number,
                    std::chars_format::fixed);
    return negative ? -number : number;
}

long long TextToWholeNumber(const std::string& text)
{
    double number = std::trunc(TextToNumber(text));
    constexpr double limit = 9.2e18;  // just inside the range of long long
    // Clamped before the cast, as converting a double outside the range of long long is undefined;
    // 9.2e18 lies below 2^63.
    return static_cast<long long>(std::clamp(number, -limit, limit));
}

std::string NumberToText(double number)
{
    if (number == 0)
        return "0";  // also for -0
    char buffer[64];
    std::to_chars_result written;
    // Exact whole numbers under 1e15 are printed as integers; other numbers get 15 significant
    // digits without trailing zeros, so 0.1 + 0.2 prints "0.3".
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number));
    else
        written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general,
                                15);
    return std::string(buffer, written.ptr);
}

std::vector<std::string> SplitText(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    if (separator.empty())
        return {text};
    size_t pieceStart = 0;
    // Each search resumes after the last separator and matches only where a character starts:
    // "a,,b" split on "," gives "a", "" and "b".
    for (size_t at; (at = FindFrom(text, separator, pieceStart)) != std::string::npos;) {
        pieces.push_back(text.substr(pieceStart, at - pieceStart));
        pieceStart = at + separator.size();
    }
    // The rest after the last separator, which is empty when the text ends with a separator.
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

}  // namespace platform
