// Salted PBKDF2-SHA256 password hashes through Windows CNG, interchangeable with Python's.
#include "platform/crypto/PasswordHash.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Made with Python 3: "pbkdf2-sha256$%d$%s$%s" % (n, salt.hex(),
// hashlib.pbkdf2_hmac("sha256", password, salt, n).hex()).
const std::string kAdminHash =  // b"admin123", salt bytes 0 to 15
    "pbkdf2-sha256$100000$000102030405060708090a0b0c0d0e0f$"
    "f11cfeba98866961ca4903b25696fb7a85efea47c0b7b35525aaa0682ac7097f";
// Each value has four '$'-separated fields: scheme, iteration count, salt in hex (32 characters
// here, 16 bytes) and the hash in hex (64 characters, 32 bytes).
const std::string kChineseHash =  // "管理员2024" in GBK, 1000 iterations
    "pbkdf2-sha256$1000$edad84f745eaab1ae4a26e78bd7a3943$"
    "bae3630cc5bc86e42a302e061e409634a5134ba641325d80e23f7ccb1d569b43";
const std::string kEmptyHash =  // b""
    "pbkdf2-sha256$100000$d098d079364300e5bcd31dbb6a7a5600$"
    "4a61aa66ca72cd04485098c47f298725d47bcd7f389fb9fb6675064653d49461";

TEST(PasswordHash, AcceptsHashesMadeByPython)
{
    struct Case {
        std::string password, stored;
        bool accepted;
    };
    // Wrong passwords differ from the right one by a missing last character, a letter's case or a
    // last digit; for the empty password a single blank must fail.
    const Case cases[] = {
        {"admin123", kAdminHash, true},
        {"admin12", kAdminHash, false},
        {"Admin123", kAdminHash, false},
        {"管理员2024", kChineseHash, true},
        {"管理员2025", kChineseHash, false},
        {"", kEmptyHash, true},
        {" ", kEmptyHash, false},
    };
    // The password is streamed into a failure so that the failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(VerifyPasswordHash(c.password, c.stored), c.accepted) << c.password;
}

TEST(PasswordHash, NewHashesHaveTheFormatAndVerify)
{
    std::string first = HashPassword("超级管理员的密码");
    std::string second = HashPassword("超级管理员的密码");
    ASSERT_FALSE(first.empty());
    // Because the salt is fresh for each call, the same password gives two different strings that
    // still both verify.
    EXPECT_NE(first, second);  // a fresh salt each time
    EXPECT_EQ(first.rfind("pbkdf2-sha256$100000$", 0), 0u) << first;
    // The prefix has 21 characters, so the whole value is 21 + 32 + 1 + 64 = 118.
    EXPECT_EQ(first.size(), std::string("pbkdf2-sha256$100000$").size() + 32 + 1 + 64);
    // Only the prefix's letters, '$', digits and lowercase hex may appear; any uppercase hex digit
    // would fail this check.
    EXPECT_EQ(first.find_first_not_of("pbkdf2-sha256$0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(IsPasswordHash(first));
    EXPECT_TRUE(VerifyPasswordHash("超级管理员的密码", first));
    EXPECT_TRUE(VerifyPasswordHash("超级管理员的密码", second));
    EXPECT_FALSE(VerifyPasswordHash("超级管理员的密", first));

    // The second argument sets the iteration count, which is written into the prefix as "10".
    std::string quick = HashPassword("abc", 10);
    EXPECT_EQ(quick.rfind("pbkdf2-sha256$10$", 0), 0u);
    EXPECT_TRUE(VerifyPasswordHash("abc", quick));
}

TEST(PasswordHash, RefusesMalformedValues)
{
    const std::string hash64(64, 'a');
    // Each value is broken in one place: the scheme, the count (empty, zero, negative or above the
    // accepted limit), the salt (empty, odd length or not hex), the hash length, or an extra
    // trailing field.
    const std::string malformed[] = {
        "",
        "99,103,100",
        "pbkdf2-sha256$100000$0011$" + hash64.substr(2),        // hash too short
        "pbkdf2-sha1$100000$0011$" + hash64,                     // other scheme
        "pbkdf2-sha256$$0011$" + hash64,                         // no count
        "pbkdf2-sha256$0$0011$" + hash64,                        // zero count
        "pbkdf2-sha256$99999999$0011$" + hash64,                 // count beyond the limit
        "pbkdf2-sha256$-5$0011$" + hash64,
        "pbkdf2-sha256$100000$$" + hash64,                       // no salt
        "pbkdf2-sha256$100000$001$" + hash64,                    // odd salt
        "pbkdf2-sha256$100000$00zz$" + hash64,                   // not hex
        "pbkdf2-sha256$100000$0011$" + hash64 + "$",
    };
    for (const std::string& stored : malformed) {
        EXPECT_FALSE(IsPasswordHash(stored)) << stored;
        // Verification must refuse a malformed value even for the empty password.
        EXPECT_FALSE(VerifyPasswordHash("", stored)) << stored;
    }
    // A well-formed value passes, which shows the refusals above come from the broken fields.
    EXPECT_TRUE(IsPasswordHash(kAdminHash));
}

}  // namespace
