// The stored-password codec (RC4 keystream of the empty key) and the choice between its form
// and the salted hash.
#include "accounts/StoredPassword.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Made with Python: hashlib.pbkdf2_hmac("sha256", b"admin123", bytes(range(16)), 100000).
const std::string kAdminHash =
    "pbkdf2-sha256$100000$000102030405060708090a0b0c0d0e0f$"
    "f11cfeba98866961ca4903b25696fb7a85efea47c0b7b35525aaa0682ac7097f";

TEST(StoredPassword, Encodes)
{
    struct Case {
        std::string password, expected;
    };
    // Encoding XORs each byte with the keystream 2, 5, 7: 'a' 97 ^ 2 = 99, 'b' 98 ^ 5 = 103, 'c'
    // 99 ^ 7 = 100. An empty password yields an empty string with no commas.
    const Case cases[] = {
        {"abc", "99,103,100"},
        {"", ""},
        {std::string(3, '\0'), "2,5,7"},  // the keystream itself
        {"管理员a1", "187,217,199,224,217,166,126,25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeStoredPassword(c.password), c.expected) << c.password;
}

TEST(StoredPassword, Decodes)
{
    struct Case {
        std::string stored, expected;
    };
    // Worked cases: 355 keeps its low 8 bits, 355 − 256 = 99, and 99 ^ 2 = 'a'. In "99,5,100" the
    // second byte is 5 ^ 5 = 0, and "2" gives 2 ^ 2 = 0, so the result is empty.
    const Case cases[] = {
        {"99,103,100", "abc"},
        {" 99 ,103 , 100 ", "abc"},
        {"　99　,　103,100　", "abc"},  // full-width blanks
        {"355,103,100", "abc"},           // low 8 bits
        {"99.9,103,100", "abc"},          // cut toward zero
        {"-1", "\xFD"},                   // 255 ^ 2
        {"99,x,100", "a\x05" "c"},        // not a number reads 0
        {"99,5,100", "a"},                // ends at the first zero byte
        {"2", ""},
        {"", ""},
        {"187,217,199,224,217,166,126,25", "管理员a1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeStoredPassword(c.stored), c.expected) << c.stored;
}

TEST(StoredPassword, EachCallStartsTheKeystreamAgain)
{
    // Equal outputs for two calls show that no keystream position is carried from one call to the
    // next.
    EXPECT_EQ(EncodeStoredPassword("abc"), EncodeStoredPassword("abc"));
    EXPECT_EQ(DecodeStoredPassword("99,103,100"), DecodeStoredPassword("99,103,100"));
}

TEST(StoredPassword, LongPasswordRoundTrips)
{
    std::string password;
    // i % 255 + 1 runs 1 to 255 and then wraps, so the password has no zero byte that would end
    // decoding early; 300 bytes give 299 commas.
    for (int i = 0; i < 300; ++i)
        password += static_cast<char>(i % 255 + 1);  // every byte value but zero
    std::string stored = EncodeStoredPassword(password);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 299);
    EXPECT_EQ(DecodeStoredPassword(stored), password);
}

TEST(StoredPassword, TellsTheFormOfAStoredValue)
{
    struct Case {
        std::string stored;
        StoredPasswordForm form;
    };
    // The empty string counts as encoded, and a value with the hash prefix but bad fields is
    // Unknown, not Hashed.
    const Case cases[] = {
        {"", StoredPasswordForm::Encoded},
        {"99,103,100", StoredPasswordForm::Encoded},
        {kAdminHash, StoredPasswordForm::Hashed},
        {"abc", StoredPasswordForm::Unknown},
        {"pbkdf2-sha256$100000$00$abcd", StoredPasswordForm::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.form, StoredPasswordFormOf(c.stored)) << c.stored;
}

TEST(StoredPassword, MatchesEitherForm)
{
    struct Case {
        std::string typed, stored;
        bool matches;
    };
    // A stored value of Unknown form such as "abc" never matches, not even the same typed text.
    const Case cases[] = {
        {"abc", "99,103,100", true},
        {"ABC", "99,103,100", false},
        {"", "", true},
        {"abc", "", false},
        {"admin123", kAdminHash, true},
        {"admin124", kAdminHash, false},
        {"abc", "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredPasswordMatches(c.typed, c.stored), c.matches)
            << c.typed << " / " << c.stored;
}

}  // namespace
