#pragma once

#include <string>

// Salted, slow password hashes: PBKDF2 with HMAC-SHA256 over the password's GBK bytes, kept as
// the text "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" (16-byte salt, 32-byte hash,
// lower-case hex). The same text is what Python's
// hashlib.pbkdf2_hmac("sha256", password, salt, iterations) gives when written that way.
namespace platform {

// Iterations of every new hash; a stored hash keeps its own count, read back when verifying.
constexpr unsigned kPasswordHashIterations = 100000;

// A new hash of password with a fresh random salt; empty text when the system cannot make one.
std::string HashPassword(const std::string& password,
                         unsigned iterations = kPasswordHashIterations);

// True when stored is a well-formed hash of password (compared in constant time).
bool VerifyPasswordHash(const std::string& password, const std::string& stored);

// True when stored has the form of a hash (whatever password it was made from).
bool IsPasswordHash(const std::string& stored);

}  // namespace platform
