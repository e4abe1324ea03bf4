#pragma once

#include <string>

// StoredPasswordText, the old reversible form of 用户密码 and 临时密码: the password's bytes
// combined by exclusive or with the RC4 keystream of an empty key and written as unsigned
// decimal byte values joined by "," ("abc" gives "99,103,100"; the empty password gives the
// empty text). Only values still in this form are decoded; new passwords are stored as salted
// hashes (platform/crypto/PasswordHash.h) and upgraded at the next successful login.

std::string EncodeStoredPassword(const std::string& password);

// Splits at ",", trims ASCII and full-width blanks around each number, reads it as the run time
// reads numbers (not a number: 0), keeps its low 8 bits (355 gives 99, -1 gives 255), undoes
// the keystream and ends the text at the first zero byte.
std::string DecodeStoredPassword(const std::string& stored);

enum class StoredPasswordForm {
    Hashed,   // a salted hash: verify, never decode
    Encoded,  // StoredPasswordText: digits and commas, or empty
    Unknown,  // neither: matches no password
};

StoredPasswordForm StoredPasswordFormOf(const std::string& stored);

// True when typed is the password that stored holds, in either form (byte for byte).
bool StoredPasswordMatches(const std::string& typed, const std::string& stored);
