/*
 * Fixes the stored form of passwords: a salt of 32 and a hash of 64 lower-case hex digits, which
 * password_matches compares with a freshly typed password. Hashes already stored depend on the
 * reference values, so a change that breaks them would lock out existing passwords.
 */
#include "core/common/password_hash.hpp"

#include <gtest/gtest.h>

namespace roomvale {
namespace {

bool is_lower_hex(const std::string& text) {
  // Empty text passes too, so the callers check the length as well.
  return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Reference values computed independently (PBKDF2-HMAC-SHA-256, 100000
// rounds, salt taken as its text): they pin the salt-as-text rule, the
// iteration count and the key length.
TEST(PasswordHash, MatchesReferenceVectors) {
  EXPECT_EQ(hash_password("tulip", "0123456789abcdef0123456789abcdef"),
            "5125ffbca6a8ae69429faff49df1d10a0802bd5fa3a255c195c9f6d563ec282f");
  EXPECT_EQ(hash_password("पासवर्ड १", "ffffffffffffffff0000000000000000"),
            "d0f8916fdc95964ed5f49c4adf3ca8daebda71594c74468cfa2200989e673650");
}

TEST(PasswordHash, SaltsAreFreshLowerCaseHex) {
  const std::string first = make_salt();
  const std::string second = make_salt();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_TRUE(is_lower_hex(first)) << first;
  EXPECT_NE(first, second);
}

TEST(PasswordHash, MatchesOnlyTheSamePasswordUnderTheSameSalt) {
  const std::string salt = make_salt();
  const std::string hash = hash_password("front desk", salt);
  EXPECT_EQ(hash.size(), 64u);
  EXPECT_TRUE(is_lower_hex(hash));
  EXPECT_TRUE(password_matches("front desk", salt, hash));
  // One capital letter, another salt or a hash one digit short must each be enough to fail.
  EXPECT_FALSE(password_matches("Front desk", salt, hash));
  EXPECT_FALSE(password_matches("front desk", make_salt(), hash));
  EXPECT_FALSE(password_matches("front desk", salt, hash.substr(0, 63)));
}

}  // namespace
}  // namespace roomvale
