/*
 * Checks the sealed text format in both directions: opening a fixed sample made elsewhere, and
 * sealing and reopening texts of several sizes. It then damages sealed text in different places
 * and expects an error for each, and separates text that fails to open from text that was never
 * sealed.
 */
#include "core/store/envelope.hpp"

#include <gtest/gtest.h>

#include "host/base64.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

// Made by node:crypto (PBKDF2-SHA-256 100000 × the default pass phrase and
// salt, AES-256-GCM, IV 00 01 … 0b), so the key derivation and layout are
// checked against an independent implementation.
constexpr const char* kNodeSealed =
    "ENC:AAECAwQFBgcICQoLWu0rO52jP1AV3/aqL356tjhVcetZfcL/EVxXK7U+5YsdqhPaZ6keE61Q5L9N/ISAuP172e7a"
    "SSBjzJu9HTRs7tRqxQ==";
// Holds characters that take several bytes in UTF-8, so sizes must be counted in bytes.
constexpr const char* kNodePlain = "{\n  \"hotel\": \"Sea Breeze\",\n  \"note\": \"wörld ₹\"\n}";

TEST(Envelope, OpensWhatAnIndependentImplementationSealed) {
  EXPECT_EQ(default_envelope()->open(kNodeSealed), kNodePlain);
}

TEST(Envelope, SealsWithAFreshIvAndTheDocumentedLayout) {
  for (const auto& text : {std::string(), std::string(kNodePlain), std::string(70000, 'x')}) {
    const auto first = default_envelope()->seal(text);
    const auto second = default_envelope()->seal(text);
    ASSERT_TRUE(first.starts_with("ENC:"));
    const auto raw = host::base64_decode(std::string_view(first).substr(4));
    // 12 bytes of IV and 16 of tag surround a ciphertext as long as the text, so an empty text
    // gives 28 bytes.
    EXPECT_EQ(raw.size(), 12 + text.size() + 16);
    // 16 base64 characters encode exactly the 12 IV bytes.
    EXPECT_NE(first.substr(4, 16), second.substr(4, 16)) << "the IV must differ per seal";
    EXPECT_EQ(default_envelope()->open(first), text);
    EXPECT_EQ(default_envelope()->open(second), text);
  }
}

TEST(Envelope, RefusesWhatItCannotAuthenticate) {
  const std::string sealed = default_envelope()->seal("{\"rooms\": []}");
  std::string raw = host::base64_decode(std::string_view(sealed).substr(4));
  // Flips the lowest bit of one byte in a copy. The text is 13 bytes long, so the ciphertext fills
  // bytes 12 to 24 and index 14 falls inside it.
  const auto tampered_at = [&](std::size_t index) {
    std::string copy = raw;
    copy[index] = static_cast<char>(copy[index] ^ 0x01);
    return "ENC:" + host::base64_encode(copy);
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"IV changed", tampered_at(0)},
      {"ciphertext changed", tampered_at(14)},
      {"tag changed", tampered_at(raw.size() - 1)},
      {"tag cut off", "ENC:" + host::base64_encode(raw.substr(0, raw.size() - 16))},
      {"shorter than IV and tag", "ENC:" + host::base64_encode(raw.substr(0, 27))},
      {"not base64", "ENC:!!!!"},
      {"empty payload", "ENC:"},
  };
  for (const auto& [what, text] : cases) {
    EXPECT_THROW(default_envelope()->open(text), EnvelopeError) << what;
  }
  EXPECT_THROW(foreign_envelope()->open(sealed), EnvelopeError) << "other pass phrase";
}

TEST(Envelope, TextWithoutThePrefixIsPlainJson) {
  EXPECT_THROW(default_envelope()->open("{\"dbVersion\": 1}"), NotEncryptedError);
  // The prefix is matched by case, so this counts as plain text and not as a damaged envelope.
  EXPECT_THROW(default_envelope()->open("enc:AAAA"), NotEncryptedError);
  EXPECT_EQ(open_or_plain(*default_envelope(), "{\"dbVersion\": 1}"), "{\"dbVersion\": 1}");
  EXPECT_EQ(open_or_plain(*default_envelope(), kNodeSealed), kNodePlain);
}

}  // namespace
}  // namespace roomvale::store::testing
