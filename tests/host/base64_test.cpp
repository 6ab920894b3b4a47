/*
 * Tests the base64 encoder and decoder with fixed vectors, with OpenSSL as a reference and with
 * each other's output. Decoding is strict: text that is not fully padded, standard-alphabet base64
 * must end in std::invalid_argument, and a last table pins the wording and offset of the message.
 * Decoding into the buffer that holds the text is tested too, since an envelope's payload can be
 * decoded where it lies.
 */
#include "host/base64.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <stdexcept>

namespace roomvale::host {
namespace {

TEST(Base64Test, KnownVectorsBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE", "//4="},
      {std::string("\0\x01", 2), "AAE="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64_encode(bytes), text);
    EXPECT_EQ(base64_decode(text), bytes) << text;
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  // Dropping 0, 1 or 2 bytes leaves lengths of 256, 255 and 254, which are 1, 0 and 2 modulo 3, so
  // each padding form (two signs, none, one) is met.
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::string part = bytes.substr(cut);
    EXPECT_EQ(base64_decode(base64_encode(part)), part);
  }
}

TEST(Base64Test, RefusesAnythingButStrictPaddedText) {
  // In "Zh==" the h stands for 100001, and its low four bits belong to no byte; in "Zm9=" the 9
  // stands for 111101, with two such bits. Accepting them would let several texts decode to the
  // same bytes.
  const char* cases[] = {
      "Zm9v YmFy", " Zm9v", "Zm9v\n", "Zm9v!", "Zm9-",     "Zm9_",  // outside the alphabet
      "Zm9",       "Zg",    "Zg=",    "Zg===",                      // length
      "=Zg=",      "Zm=v",  "Z===",   "====",  "Zg==Zg==",          // padding out of place
      "Zh==",      "Zm9=",                                          // non-zero trailing bits
  };
  for (const char* text : cases) {
    EXPECT_THROW(base64_decode(text), std::invalid_argument) << text;
  }
}

// OpenSSL's encoder as the reference, over every tail length and a text
// large enough to cross many of the encoder's loops.
TEST(Base64Test, AgreesWithOpenSslAndDecodesInItsOwnStorage) {
  std::mt19937 random(11);
  for (const std::size_t size : {0, 1, 2, 3, 4, 5, 47, 48, 49, 1000, 65537, 1 << 20}) {
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    // EVP_EncodeBlock writes a terminating NUL after the text, hence the extra byte; the resize to
    // its return value drops it again. For size 1 that is 5 bytes of room and 4 characters kept.
    std::string reference(base64_encoded_size(size) + 1, '\0');
    reference.resize(static_cast<std::size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(reference.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(size))));
    const std::string encoded = base64_encode(bytes);
    ASSERT_EQ(encoded, reference) << size;

    // Decoded where it lies, behind a prefix as in an envelope.
    std::string text = "ENC:" + encoded;
    // The output starts four bytes before the input and grows by 3 bytes for each 4 characters
    // read, so writing does not overtake reading.
    const std::size_t n = base64_decode_to(std::string_view(text).substr(4),
                                           reinterpret_cast<unsigned char*>(text.data()));
    EXPECT_EQ(text.substr(0, n), bytes) << size;
  }
}

TEST(Base64Test, NamesWhereTheTextGoesWrong) {
  // Offsets count from zero. In "Zm9vY!==" the stray character is named rather than the padding
  // behind it, and a control character is given as hex instead of being printed.
  const std::pair<const char*, const char*> cases[] = {
      {"Zm9vYm!y", "invalid character '!' at offset 6"},
      {"Zm9v\nmFy", "invalid character byte 0x0a at offset 4"},
      {"Zm=vYmFy", "misplaced padding at offset 2"},
      {"Zm9vY!==", "invalid character '!' at offset 5"},
      {"Zh==", "non-zero trailing bits at offset 1"},
      {"Zm9", "length 3 is not a multiple of 4"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      base64_decode(text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), reason) << text;
    }
  }
}

}  // namespace
}  // namespace roomvale::host
