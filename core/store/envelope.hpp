#pragma once
#include <array>
#include <functional>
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
  // The same text handed to `sink` in consecutive chunks of about
  // `chunk_bytes` (the last one shorter), each produced in `buffer` while
  // the sink may still be busy with the one before at the system level:
  // a large document is sealed and written without an envelope-sized text.
  using ChunkSink = std::function<void(std::string_view chunk)>;
  void seal_stream(std::span<const std::string_view> pieces, std::string& buffer,
                   std::size_t chunk_bytes, const ChunkSink& sink);
  // Throws NotEncryptedError or EnvelopeError.
  std::string open(std::string_view envelope);
  // The same, leaving the document text in the storage of `text` (base64
  // decoded and decrypted where it lies), so a load needs one buffer.
  void open_in_place(std::string& text);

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
