/*
 * Checks a password against a stored "pbkdf2-sha256$count$salt$hash" text. Split cuts the text,
 * HexToBytes decodes the salt and hash, DerivePbkdf2Sha256 derives a key as long as the stored
 * hash, and the two are compared byte by byte.
 */
#include "platform/database/DatabasePassword.h"

#include <cstdlib>
#include <vector>

#include <windows.h>
// bcrypt.h uses the types that windows.h declares.
#include <bcrypt.h>

namespace platform {
namespace {

// Reads each pair of characters as one base-16 number. The end pointer must pass both characters,
// so "4g" stops after '4' and is refused.
bool HexToBytes(const std::string& hex, std::vector<unsigned char>& bytes)
{
    if (hex.empty() || hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        char* end = nullptr;
        long value = std::strtol(pair, &end, 16);
        if (end != pair + 2) return false;
        bytes.push_back((unsigned char)value);
    }
    return true;
}

// Always gives at least one part and keeps empty parts: "a$$b" gives "a", "", "b", so a doubled
// separator breaks the count of four.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool DerivePbkdf2Sha256(const std::string& password, const std::vector<unsigned char>& salt,
                        unsigned long iterations, std::vector<unsigned char>& key)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    NTSTATUS status = BCryptDeriveKeyPBKDF2(
        algorithm, (PUCHAR)password.data(), (ULONG)password.size(), (PUCHAR)salt.data(),
        (ULONG)salt.size(), iterations, key.data(), (ULONG)key.size(), 0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return BCRYPT_SUCCESS(status);
}

}  // namespace

bool PasswordMatchesHash(const std::string& password, const std::string& storedHash)
{
    std::vector<std::string> parts = Split(storedHash, '$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
    char* end = nullptr;
    // An empty count text parses as 0 with its end at the terminator, so only the zero check
    // refuses it. Trailing characters, as in "100x", fail the end check.
    unsigned long iterations = std::strtoul(parts[1].c_str(), &end, 10);
    std::vector<unsigned char> salt, expected;
    if (*end != 0 || iterations == 0 || !HexToBytes(parts[2], salt) ||
        !HexToBytes(parts[3], expected))
        return false;
    std::vector<unsigned char> key(expected.size());
    if (!DerivePbkdf2Sha256(password, salt, iterations, key)) return false;
    unsigned char difference = 0;  // compared in full, whatever the first mismatch
    for (std::size_t i = 0; i < key.size(); ++i) difference |= key[i] ^ expected[i];
    return difference == 0;
}

}  // namespace platform
