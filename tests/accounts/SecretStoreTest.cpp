// Secrets protected for the current Windows user and written as text.
#include "platform/crypto/SecretStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

TEST(SecretStore, RoundTripsAndHidesTheSecret)
{
    // The set covers text outside ASCII, an empty secret and a 300-character one.
    const std::string secrets[] = {"abc", "管理员a1", "", std::string(300, 'x')};
    for (const std::string& secret : secrets) {
        std::string stored = ProtectSecret(secret);
        ASSERT_TRUE(IsProtectedSecret(stored)) << stored;
        EXPECT_EQ(stored.rfind("dpapi:", 0), 0u);
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
        // The empty secret is skipped because find("") always returns 0.
        if (!secret.empty()) {
            EXPECT_EQ(stored.find(secret), std::string::npos);
        }
        std::optional<std::string> back = UnprotectSecret(stored);
        ASSERT_TRUE(back.has_value()) << secret;
        EXPECT_EQ(*back, secret);
    }
}

TEST(SecretStore, RefusesOtherAndDamagedValues)
{
    std::string stored = ProtectSecret("abc");
    ASSERT_FALSE(stored.empty());
    // One changed character of the encrypted data, just before the closing signature.
    std::string damaged = stored;
    // The character 40 from the end is swapped between 'A' and 'B', so it always differs from the
    // original.
    char& changed = damaged[damaged.size() - 40];
    changed = changed == 'A' ? 'B' : 'A';

    // The refused values are the prefix alone, the codec's encoded form, plain text, a non-text
    // body after the prefix and the damaged value.
    const std::string refused[] = {"", "dpapi:", "99,103,100", "abc", "dpapi:!!!!", damaged};
    for (const std::string& value : refused)
        EXPECT_FALSE(UnprotectSecret(value).has_value()) << value;
    EXPECT_FALSE(IsProtectedSecret("99,103,100"));
    EXPECT_FALSE(IsProtectedSecret(""));
}

}  // namespace
