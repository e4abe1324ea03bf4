#pragma once

#include <string>

#include "platform/text/CalendarDate.h"

namespace platform {

// Dates in the database file are one canonical text, "2018-05-12" (four-digit year), so that
// they order and compare as days in any SQLite tool.
std::string StoredDateText(const CalendarDate& date);

// Reads a date in any form that the program's statements use: "2018/05/12" (the text of
// FormatDateText), "2018/5/12", "2018-05-12" (the stored form) and "2018年5月12日" (the
// shown form, UTF-8), each optionally followed by a time of day, which is ignored.
// False for anything else and for a day that does not exist.
bool ParseDateText(const std::string& utf8, CalendarDate& date);

}  // namespace platform
