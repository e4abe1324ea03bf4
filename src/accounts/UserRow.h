#pragma once

// A user's row of 用户库, read by exact name (letter case aside, as the file compares names),
// and the busy file's retry for the account pages' look-ups and lists. A read that the file did
// not answer is never taken for "no such user": the caller tells the file busy, or refuses the
// write that the row guards.

#include <functional>
#include <string>

#include "platform/database/ExternalDatabase.h"

struct UserRow {
    bool exists = false;  // the rest is empty when not
    std::string password;
    std::string question;
    std::string answer;
    std::string picture;
    bool rememberAccount = false;
    bool rememberPassword = false;
    std::string keptPassword;  // the protected remembered password
};

// The row of `name` on `connection`; false when the read failed (the file held by another
// program past the busy wait, or the connection closed).
[[nodiscard]] bool ReadUserRow(const platform::ExternalDatabase& connection,
                               const std::string& name, UserRow& row);

// The same for a look-up of the windows' thread: while the read fails the operator is told the
// file is busy and may read again. False when the operator gave up (the row is then unknown).
[[nodiscard]] bool LookUpUserRow(platform::ExternalDatabase& connection,
                                 const std::string& name, UserRow& row);

