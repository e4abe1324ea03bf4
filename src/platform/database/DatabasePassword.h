#pragma once

#include <string>

namespace platform {

// The database password's built-in value: the default of the database-password setting,
// kept here and nowhere else (the tool that builds the delivered Library.mdb reads it from
// this line).
inline constexpr const char* kDefaultDatabasePassword = "83052QL917460N";

// The file holds no password, only a salted slow hash of it, in the table 数据库口令
// (column 口令散列), written as
//     pbkdf2-sha256$<iterations>$<salt as lower-case hex>$<derived key as lower-case hex>
// (PBKDF2 with HMAC-SHA-256 over the password's bytes; the key is as long as SHA-256's
// output, 32 bytes). True when the password gives the stored hash.
bool PasswordMatchesHash(const std::string& password, const std::string& storedHash);

}  // namespace platform
