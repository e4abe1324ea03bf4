/*
 * Makes and checks PBKDF2-HMAC-SHA256 password hashes with the Windows CNG functions. HashPassword
 * draws a random salt, derives the hash with DerivePbkdf2Sha256 and writes the four '$'-joined
 * parts with HexText. VerifyPasswordHash and IsPasswordHash both go through ParseHash, which
 * decodes with BytesFromHex and turns any malformed part into false. Each derivation opens and
 * closes its own algorithm provider, so calls share no provider.
 */
#include "platform/crypto/PasswordHash.h"

#include <windows.h>

#include <bcrypt.h>

#include <optional>
#include <vector>

#include "platform/text/GbkText.h"

namespace platform {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr size_t kSaltSize = 16;
constexpr size_t kHashSize = 32;
// A stored count above this is refused rather than letting a damaged value stall a login.
constexpr unsigned long long kMaxIterations = 10'000'000;

// A stored hash after ParseHash: its count lies in 1..kMaxIterations and its hash is exactly
// kHashSize bytes, while the salt may be any non-empty length.
struct ParsedHash {
    unsigned long long iterations = 0;
    Bytes salt;
    Bytes hash;
};

// Writes two lower-case digits per byte, high half first: byte 0x3A gives "3a", so 16 salt bytes
// give 32 characters.
std::string HexText(const Bytes& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Accepts either letter case. An empty or odd-length text, or any non-hex character, gives
// nothing; "aB" gives 10*16+11 = 171.
std::optional<Bytes> BytesFromHex(const std::string& text)
{
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    for (size_t index = 0; index < text.size(); index += 2) {
        int high = HexDigitValue(text[index]);
        int low = HexDigitValue(text[index + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::optional<ParsedHash> ParseHash(const std::string& stored)
{
    // The cap of nine digits keeps std::stoull from overflowing or throwing before the range check
    // below: "999999999" parses and is then refused as above kMaxIterations.
    std::vector<std::string> parts = SplitText(stored, "$");
    if (parts.size() != 4 || parts[0] != kScheme || parts[1].empty() || parts[1].size() > 9 ||
        parts[1].find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    ParsedHash parsed;
    parsed.iterations = std::stoull(parts[1]);
    std::optional<Bytes> salt = BytesFromHex(parts[2]);
    std::optional<Bytes> hash = BytesFromHex(parts[3]);
    if (parsed.iterations < 1 || parsed.iterations > kMaxIterations || !salt || !hash ||
        hash->size() != kHashSize)
        return std::nullopt;
    parsed.salt = *salt;
    parsed.hash = *hash;
    return parsed;
}

std::optional<Bytes> DerivePbkdf2Sha256(const std::string& password, const Bytes& salt,
                                        unsigned long long iterations)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    // The HMAC flag is needed for BCryptDeriveKeyPBKDF2 to use SHA-256 as its keyed function. The
    // provider is closed before the status is looked at, so neither outcome leaves it open.
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return std::nullopt;
    // An empty password still needs a valid pointer.
    static unsigned char noByte = 0;
    auto* passwordBytes = password.empty()
                              ? &noByte
                              : reinterpret_cast<unsigned char*>(const_cast<char*>(password.data()));
    Bytes derived(kHashSize);
    NTSTATUS status = BCryptDeriveKeyPBKDF2(
        algorithm, passwordBytes, (ULONG)password.size(), const_cast<unsigned char*>(salt.data()),
        (ULONG)salt.size(), iterations, derived.data(), (ULONG)derived.size(), 0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!BCRYPT_SUCCESS(status))
        return std::nullopt;
    return derived;
}

// Every byte pair is folded into one value, so the time does not depend on where the first
// difference lies.
bool SameBytesInConstantTime(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (size_t index = 0; index < a.size(); ++index)
        difference |= a[index] ^ b[index];
    return difference == 0;
}

}  // namespace

std::string HashPassword(const std::string& password, unsigned iterations)
{
    // A count out of range gives empty text, the same answer as a failed random draw or
    // derivation, so a caller cannot tell these cases apart.
    if (iterations < 1 || iterations > kMaxIterations)
        return {};
    Bytes salt(kSaltSize);
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, salt.data(), (ULONG)salt.size(),
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return {};
    std::optional<Bytes> hash = DerivePbkdf2Sha256(password, salt, iterations);
    if (!hash)
        return {};
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + HexText(salt) + "$" +
           HexText(*hash);
}

bool VerifyPasswordHash(const std::string& password, const std::string& stored)
{
    std::optional<ParsedHash> parsed = ParseHash(stored);
    if (!parsed)
        return false;
    std::optional<Bytes> hash = DerivePbkdf2Sha256(password, parsed->salt, parsed->iterations);
    return hash && SameBytesInConstantTime(*hash, parsed->hash);
}

bool IsPasswordHash(const std::string& stored)
{
    return ParseHash(stored).has_value();
}

}  // namespace platform
