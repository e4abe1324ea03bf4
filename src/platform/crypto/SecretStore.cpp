/*
 * Wraps the current user's data protection (CryptProtectData) and the Crypto API's base64
 * conversion. ProtectSecret encrypts, encodes and adds the prefix; UnprotectSecret checks the
 * prefix with IsProtectedSecret, decodes the rest and decrypts. Buffers that the system allocates
 * are freed with LocalFree after their bytes are copied out.
 */
#include "platform/crypto/SecretStore.h"

#include <windows.h>

#include <wincrypt.h>

#include <vector>

namespace platform {
namespace {

constexpr const char kPrefix[] = "dpapi:";
constexpr size_t kPrefixSize = sizeof kPrefix - 1;

// Asks first for the needed length, then fills a buffer of that size. CRYPT_STRING_NOCRLF keeps
// the text on one line, so it can be stored as a single value.
std::string Base64Text(const BYTE* bytes, DWORD size)
{
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD length = 0;
    if (!CryptBinaryToStringA(bytes, size, flags, nullptr, &length))
        return {};
    std::string text(length, '\0');
    if (!CryptBinaryToStringA(bytes, size, flags, text.data(), &length))
        return {};
    text.resize(length);  // without the terminating zero
    return text;
}

std::optional<std::vector<BYTE>> BytesFromBase64(const std::string& text)
{
    DWORD size = 0;
    if (text.empty() || !CryptStringToBinaryA(text.data(), (DWORD)text.size(), CRYPT_STRING_BASE64,
                                              nullptr, &size, nullptr, nullptr))
        return std::nullopt;
    std::vector<BYTE> bytes(size);
    if (!CryptStringToBinaryA(text.data(), (DWORD)text.size(), CRYPT_STRING_BASE64, bytes.data(),
                              &size, nullptr, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::string ProtectSecret(const std::string& secret)
{
    static BYTE noByte = 0;
    DATA_BLOB in{(DWORD)secret.size(),
                 secret.empty() ? &noByte : reinterpret_cast<BYTE*>(const_cast<char*>(secret.data()))};
    DATA_BLOB out{};
    // CRYPTPROTECT_UI_FORBIDDEN makes the call fail rather than show any prompt. An empty secret
    // still gives a protected, non-empty text.
    if (!CryptProtectData(&in, L"Quillane", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out))
        return {};
    std::string text = Base64Text(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return text.empty() ? std::string() : kPrefix + text;
}

std::optional<std::string> UnprotectSecret(const std::string& stored)
{
    if (!IsProtectedSecret(stored))
        return std::nullopt;
    std::optional<std::vector<BYTE>> bytes = BytesFromBase64(stored.substr(kPrefixSize));
    if (!bytes)
        return std::nullopt;
    DATA_BLOB in{(DWORD)bytes->size(), bytes->data()};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out))
        return std::nullopt;
    std::string secret(reinterpret_cast<const char*>(out.pbData), out.cbData);
    // The plain secret is wiped from the system's buffer before that buffer is freed, so only the
    // returned copy remains.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return secret;
}

bool IsProtectedSecret(const std::string& stored)
{
    // The prefix alone is not enough: at least one base64 character must follow it, so "dpapi:" by
    // itself is refused.
    return stored.size() > kPrefixSize && stored.compare(0, kPrefixSize, kPrefix) == 0;
}

}  // namespace platform
