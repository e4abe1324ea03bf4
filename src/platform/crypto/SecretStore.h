#pragma once

#include <optional>
#include <string>

// Secrets kept for the current Windows user with the system's own per-user store
// (CryptProtectData): only the same user on the same machine can read them back. A protected
// secret is written as text, "dpapi:" followed by the protected bytes in base64.
namespace platform {

// The protected text of secret; empty text when the system refuses.
std::string ProtectSecret(const std::string& secret);

// The secret back; nothing when stored is not a protected text or cannot be unprotected
// (another user, another machine, damaged text).
std::optional<std::string> UnprotectSecret(const std::string& stored);

// True when stored has the form of a protected text.
bool IsProtectedSecret(const std::string& stored);

}  // namespace platform
