#pragma once

#include "platform/text/CalendarDate.h"

#include <cstdint>
#include <string>

namespace platform {

// One column value of the current row of a record set, with its type. An empty (NULL)
// column, an unknown column name, a read past the end and an unknown handle give Empty.
struct DbValue {
    enum class Kind { Empty, Text, Integer, Real, YesNo, Date, Bytes };

    Kind kind = Kind::Empty;
    std::string text;        // Text: GBK. Bytes: the raw bytes.
    std::int64_t integer = 0;  // Integer, and YesNo as 0 or 1
    double real = 0;         // Real
    CalendarDate date;       // Date

    bool IsEmpty() const { return kind == Kind::Empty; }

    // The value as the program shows it: numbers in decimal (a real without needless
    // zeros, 0 as "0"), yes/no as "True"/"False", a date as "2018年5月12日", bytes as they
    // are, Empty as "".
    std::string AsText() const;

    // The value as a number: Integer, Real and YesNo as they are, a numeric text as its
    // number, anything else 0.
    double AsNumber() const;
};

}  // namespace platform
