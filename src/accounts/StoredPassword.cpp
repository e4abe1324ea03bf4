/*
 * Handles the old reversible password text and the hashed form side by side. StoredPasswordFormOf
 * tells the two apart, EncodeStoredPassword and DecodeStoredPassword convert the old form, and
 * StoredPasswordMatches checks a typed password against either form.
 */
#include "accounts/StoredPassword.h"

#include <array>
#include <utility>

#include "platform/crypto/PasswordHash.h"
#include "platform/text/GbkText.h"

namespace {

// RC4 with an empty key: the key schedule is left out, the state starts as the identity.
class EmptyKeyStream {
public:
    EmptyKeyStream()
    {
        for (int k = 0; k < 256; ++k)
            state_[k] = static_cast<unsigned char>(k);
    }

    unsigned char Next()
    {
        // The unsigned char casts make i, j and their sum wrap modulo 256, as RC4's generation
        // step needs.
        i_ = static_cast<unsigned char>(i_ + 1);
        j_ = static_cast<unsigned char>(j_ + state_[i_]);
        std::swap(state_[i_], state_[j_]);
        return state_[static_cast<unsigned char>(state_[i_] + state_[j_])];
    }

private:
    std::array<unsigned char, 256> state_;
    unsigned char i_ = 0;
    unsigned char j_ = 0;
};

}  // namespace

std::string EncodeStoredPassword(const std::string& password)
{
    // Each call starts a fresh stream, so byte k of every password meets the same keystream byte.
    // DecodeStoredPassword starts its own fresh stream and so undoes it byte for byte.
    EmptyKeyStream keystream;
    std::string stored;
    for (char byte : password) {
        if (!stored.empty())
            stored += ',';
        stored += std::to_string(static_cast<unsigned char>(byte) ^ keystream.Next());
    }
    return stored;
}

std::string DecodeStoredPassword(const std::string& stored)
{
    EmptyKeyStream keystream;
    std::string password;
    for (const std::string& piece : platform::SplitText(stored, ",")) {
        auto byte = static_cast<unsigned char>(
            platform::TextToWholeNumber(platform::TrimBlanks(piece)) & 0xFF);
        char plain = static_cast<char>(byte ^ keystream.Next());
        // A zero byte, after the keystream is undone, ends the password; any numbers after it are
        // ignored.
        if (plain == '\0')
            break;
        password += plain;
    }
    return password;
}

StoredPasswordForm StoredPasswordFormOf(const std::string& stored)
{
    // The hash test comes first, so a value it accepts is always verified and never decoded. An
    // empty value has no character outside digits and commas, so it counts as Encoded.
    if (platform::IsPasswordHash(stored))
        return StoredPasswordForm::Hashed;
    if (stored.find_first_not_of("0123456789,") == std::string::npos)
        return StoredPasswordForm::Encoded;
    return StoredPasswordForm::Unknown;
}

bool StoredPasswordMatches(const std::string& typed, const std::string& stored)
{
    switch (StoredPasswordFormOf(stored)) {
    case StoredPasswordForm::Hashed:
        return platform::VerifyPasswordHash(typed, stored);
    case StoredPasswordForm::Encoded:
        return DecodeStoredPassword(stored) == typed;
    case StoredPasswordForm::Unknown:
        break;
    }
    return false;
}
