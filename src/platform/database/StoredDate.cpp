/*
 * Writes calendar dates as zero-padded year, month and day text, and reads dates back from text.
 * Two forms are read: numbers separated by '/' or '-', or numbers followed by the year, month and
 * day signs, either one optionally followed by a time of day. ParseDateText trims spaces and reads
 * numbers with ReadNumber and signs with ReadSign. It then checks the tail with OnlyTimeFollows
 * and validates with IsValidDate before writing the date.
 */
#include "platform/database/StoredDate.h"

#include <cstdio>

namespace platform {
namespace {

// The signs of the shown form, in UTF-8.
const std::string kYearSign = (const char*)u8"年";
const std::string kMonthSign = (const char*)u8"月";
const std::string kDaySign = (const char*)u8"日";

bool ReadNumber(const std::string& text, std::size_t& at, int maxDigits, int& number)
{
    std::size_t start = at;
    number = 0;
    // At most maxDigits digits are read, and a digit right after them fails the read, so "12345"
    // with a limit of 4 is refused rather than split. `at` moves past the digits even on failure.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < (size_t)maxDigits)
        number = number * 10 + (text[at++] - '0');
    return at > start && (at >= text.size() || text[at] < '0' || text[at] > '9');
}

bool ReadSign(const std::string& text, std::size_t& at, const std::string& sign)
{
    if (text.compare(at, sign.size(), sign) != 0) return false;
    at += sign.size();
    return true;
}

// What may follow the day: nothing, or blanks and a time of day.
bool OnlyTimeFollows(const std::string& text, std::size_t at)
{
    if (at == text.size()) return true;
    // The time must start with a blank or 'T', and after that only blanks, colons, dots and digits
    // may follow, as in " 12:30:00" or "T08:15:00.5". The time's values are not checked.
    if (text[at] != ' ' && text[at] != 'T') return false;
    for (++at; at < text.size(); ++at) {
        char c = text[at];
        if (!(c == ' ' || c == ':' || c == '.' || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

std::string StoredDateText(const CalendarDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool ParseDateText(const std::string& utf8, CalendarDate& date)
{
    std::size_t begin = utf8.find_first_not_of(' ');
    std::size_t end = utf8.find_last_not_of(' ');
    // An empty or all-blank text is no date.
    if (begin == std::string::npos) return false;
    const std::string text = utf8.substr(begin, end - begin + 1);
    CalendarDate read;
    std::size_t at = 0;
    // The year is one to four digits and must be followed by something.
    if (!ReadNumber(text, at, 4, read.year) || at >= text.size()) return false;
    if (text[at] == '/' || text[at] == '-') {
        char separator = text[at++];
        // Both separators must be the same, so a text that mixes '/' and '-' is refused.
        if (!ReadNumber(text, at, 2, read.month) || at >= text.size() || text[at++] != separator ||
            !ReadNumber(text, at, 2, read.day))
            return false;
    } else if (!ReadSign(text, at, kYearSign) || !ReadNumber(text, at, 2, read.month) ||
               !ReadSign(text, at, kMonthSign) || !ReadNumber(text, at, 2, read.day) ||
               !ReadSign(text, at, kDaySign)) {
        return false;
    }
    // The date is written only once the tail and the date itself pass; on failure it is left
    // untouched.
    if (!OnlyTimeFollows(text, at) || !IsValidDate(read)) return false;
    date = read;
    return true;
}

}  // namespace platform
