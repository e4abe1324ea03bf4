/*
 * Converts a DbValue to display text or to a number, choosing the conversion by its kind.
 */
#include "platform/database/DbValue.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::string DbValue::AsText() const
{
    switch (kind) {
        case Kind::Empty:
            return "";
        case Kind::Text:
        case Kind::Bytes:
            return text;
        case Kind::Integer:
            return std::to_string(integer);
        case Kind::Real: {
            char buffer[32];
            // Fifteen significant digits drop needless zeros: 2.50 gives "2.5", 0.1 gives "0.1"
            // and 1e20 gives "1e+20".
            std::snprintf(buffer, sizeof buffer, "%.15g", real);
            return buffer;
        }
        case Kind::YesNo:
            return integer ? "True" : "False";
        case Kind::Date:
            return DateText(date);
    }
    return "";
}

double DbValue::AsNumber() const
{
    switch (kind) {
        case Kind::Integer:
        case Kind::YesNo:
            return (double)integer;
        case Kind::Real:
            return real;
        case Kind::Text: {
            const char* start = text.c_str();
            char* end = nullptr;
            // strtod skips leading blanks and the loop below skips trailing spaces, so " 12.5 "
            // gives 12.5, while "12abc" and an empty text give 0.
            double number = std::strtod(start, &end);
            while (end && *end == ' ') ++end;
            return end != start && end && *end == 0 ? number : 0;
        }
        default:
            return 0;
    }
}

}  // namespace platform
