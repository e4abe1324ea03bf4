#pragma once

#include <string>

namespace platform {

// The database password's built-in value: the default of the database-password setting,
// kept here and nowhere else (the tool that builds the delivered Library.mdb reads it from
// this line).
inline constexpr const char* kDefaultDatabasePassword = "83052QL917460N";

// The file holds no password, only a salted slow hash of it, in the table 数据库口令
// (column 口令散列), in the form of platform/crypto/PasswordHash.h.

}  // namespace platform
