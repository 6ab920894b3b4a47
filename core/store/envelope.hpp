#pragma once
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace roomvale::store {

// Raised by Envelope::open for a text without the "ENC:" prefix: a plain-JSON
// database file, which callers read as it is.
class NotEncryptedError : public std::runtime_error {
 public:
  NotEncryptedError() : std::runtime_error("not_encrypted") {}
};

// Any other failure to open an envelope: bad base64, too short, wrong key or
// a tampered text.
class EnvelopeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The encrypted form of the database document, in db.json and every backup:
// "ENC:" + base64(12-byte IV ‖ AES-256-GCM ciphertext ‖ 16-byte tag), no
// additional authenticated data. The key is PBKDF2-HMAC-SHA-256 of the pass
// phrase and salt (100000 iterations), derived on first use and kept for the
// life of the object; it never leaves it.
class Envelope {
 public:
  Envelope(std::string pass_phrase, std::string salt);
  ~Envelope();
  Envelope(const Envelope&) = delete;
  Envelope& operator=(const Envelope&) = delete;

  // A fresh random IV every call. The text may come in pieces (sealed as
  // their concatenation), so that a large document needs no joined copy.
  std::string seal(std::string_view text);
  std::string seal(std::span<const std::string_view> pieces);
  // The same into `out`, reusing its storage: saves of a large document
  // then touch no fresh memory.
  void seal_into(std::span<const std::string_view> pieces, std::string& out);
  // Throws NotEncryptedError or EnvelopeError.
  std::string open(std::string_view envelope);

 private:
  const unsigned char* key();

  std::string pass_phrase_;
  std::string salt_;
  std::array<unsigned char, 32> key_{};
  bool derived_ = false;
};

bool has_envelope_prefix(std::string_view text);

// The document text inside `text`: opened when it is an envelope, as it is
// when it is plain JSON. Throws what Envelope::open throws for a bad envelope.
std::string open_or_plain(Envelope& envelope, std::string text);

}  // namespace roomvale::store
