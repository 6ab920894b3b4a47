#include "core/store/envelope.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/common/pbkdf2.hpp"
#include "host/base64.hpp"

namespace roomvale::store {
namespace {

constexpr std::string_view kPrefix = "ENC:";
constexpr int kIterations = 100000;
constexpr std::size_t kIvBytes = 12;
constexpr std::size_t kTagBytes = 16;
// EVP updates take an int length; large documents go through in slices.
constexpr std::size_t kSlice = std::size_t{1} << 30;

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext new_context() {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("Cannot create cipher context");
  return ctx;
}

const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* bytes_of(std::string& text, std::size_t offset) {
  return reinterpret_cast<unsigned char*>(text.data()) + offset;
}

// Runs EVP_{En,De}cryptUpdate over `in` in slices, writing at `out`.
template <typename Update>
bool update_in_slices(Update update, EVP_CIPHER_CTX* ctx, std::string_view in, unsigned char* out) {
  std::size_t done = 0;
  while (done < in.size()) {
    const std::size_t n = std::min(kSlice, in.size() - done);
    int written = 0;
    if (update(ctx, out + done, &written, bytes_of(in.substr(done, n)), static_cast<int>(n)) != 1 ||
        static_cast<std::size_t>(written) != n) {
      return false;
    }
    done += n;
  }
  return true;
}

// Encodes a byte stream in base64 into chunks of text handed to a sink.
// Bytes are staged in a cache-sized block (whole 3-byte groups) and encoded
// from there into the chunk, so each byte is produced, encoded and written
// while it is still in cache.
class Base64Stream {
 public:
  // `total_bytes`: how many bytes the stream will carry, so that a small
  // text does not get a chunk of the full size.
  Base64Stream(std::string& chunk, std::size_t chunk_bytes, std::string_view prefix,
               std::size_t total_bytes, const Envelope::ChunkSink& sink)
      : chunk_(chunk), sink_(sink) {
    // Whole encoded blocks, plus room for the prefix.
    const std::size_t needed = (total_bytes + kStageBytes - 1) / kStageBytes;
    const std::size_t blocks =
        std::max<std::size_t>(1, std::min(chunk_bytes / kEncodedBlock, needed));
    if (chunk_.size() < blocks * kEncodedBlock + prefix.size()) {
      chunk_.resize(blocks * kEncodedBlock + prefix.size());
    }
    std::memcpy(chunk_.data(), prefix.data(), prefix.size());
    at_ = prefix.size();
    limit_ = blocks * kEncodedBlock;
  }

  void put(const unsigned char* bytes, std::size_t n) {
    while (n > 0) {
      const std::size_t take = std::min(n, free_space());
      std::memcpy(space(), bytes, take);
      added(take);
      bytes += take;
      n -= take;
    }
  }

  // Room for bytes produced in place (the ciphertext), then how many came.
  unsigned char* space() { return stage_.data() + staged_; }
  std::size_t free_space() const { return stage_.size() - staged_; }
  void added(std::size_t n) {
    staged_ += n;
    if (staged_ == stage_.size()) encode();
  }

  void finish() {
    encode();
    hand_over();
  }

 private:
  static constexpr std::size_t kStageBytes = 3 * 16384;
  static constexpr std::size_t kEncodedBlock = kStageBytes / 3 * 4;

  void encode() {
    if (at_ + host::base64_encoded_size(staged_) > chunk_.size()) hand_over();
    at_ = static_cast<std::size_t>(
        host::base64_encode_to(stage_.data(), staged_, chunk_.data() + at_) - chunk_.data());
    staged_ = 0;
    if (at_ >= limit_) hand_over();
  }

  // The sink may swap the storage of `chunk_` for another string of at
  // least its size and keep the chunk it was handed: every write here goes
  // through chunk_.data() afresh.
  void hand_over() {
    if (at_ == 0) return;
    sink_(std::string_view(chunk_.data(), at_));
    at_ = 0;
  }

  std::string& chunk_;
  const Envelope::ChunkSink& sink_;
  std::size_t at_ = 0;
  std::size_t limit_ = 0;
  std::array<unsigned char, kStageBytes> stage_{};
  std::size_t staged_ = 0;
};

// AES-256-GCM, without additional authenticated data.
class GcmEncryptor {
 public:
  GcmEncryptor(const unsigned char* key, const unsigned char* iv) : ctx_(new_context()) {
    if (EVP_EncryptInit_ex(ctx_.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1) {
      throw std::runtime_error("Encryption failed");
    }
  }

  // GCM is a stream mode: `out` receives exactly `n` bytes.
  void update(std::string_view in, unsigned char* out) {
    int written = 0;
    if (EVP_EncryptUpdate(ctx_.get(), out, &written, bytes_of(in), static_cast<int>(in.size())) !=
            1 ||
        static_cast<std::size_t>(written) != in.size()) {
      throw std::runtime_error("Encryption failed");
    }
  }

  void finish(unsigned char* tag) {
    unsigned char tail[16];
    int written = 0;
    if (EVP_EncryptFinal_ex(ctx_.get(), tail, &written) != 1 || written != 0 ||
        EVP_CIPHER_CTX_ctrl(ctx_.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag) !=
            1) {
      throw std::runtime_error("Encryption failed");
    }
  }

 private:
  CipherContext ctx_;
};

}  // namespace

bool has_envelope_prefix(std::string_view text) { return text.starts_with(kPrefix); }

std::string open_or_plain(Envelope& envelope, std::string text) {
  if (has_envelope_prefix(text)) envelope.open_in_place(text);
  return text;
}

Envelope::Envelope(std::string pass_phrase, std::string salt)
    : pass_phrase_(std::move(pass_phrase)), salt_(std::move(salt)) {}

Envelope::~Envelope() {
  OPENSSL_cleanse(key_.data(), key_.size());
  OPENSSL_cleanse(pass_phrase_.data(), pass_phrase_.size());
  OPENSSL_cleanse(salt_.data(), salt_.size());
}

const unsigned char* Envelope::key() {
  if (!derived_) {
    auto key = pbkdf2_sha256(pass_phrase_, salt_, kIterations);
    static_assert(key.size() == sizeof key_);
    std::memcpy(key_.data(), key.data(), key.size());
    OPENSSL_cleanse(key.data(), key.size());
    derived_ = true;
    OPENSSL_cleanse(pass_phrase_.data(), pass_phrase_.size());
    pass_phrase_.clear();
  }
  return key_.data();
}

std::string Envelope::seal(std::string_view text) {
  return seal(std::span<const std::string_view>(&text, 1));
}

std::string Envelope::seal(std::span<const std::string_view> pieces) {
  std::string sealed, buffer;
  seal_stream(pieces, buffer, std::size_t{1} << 20,
              [&sealed](std::string_view chunk) { sealed.append(chunk); });
  return sealed;
}

void Envelope::seal_stream(std::span<const std::string_view> pieces, std::string& buffer,
                           std::size_t chunk_bytes, const ChunkSink& sink) {
  unsigned char iv[kIvBytes];
  if (RAND_bytes(iv, static_cast<int>(kIvBytes)) != 1) {
    throw std::runtime_error("No random bytes for the initialisation vector");
  }
  std::size_t text_bytes = 0;
  for (const auto piece : pieces) text_bytes += piece.size();
  GcmEncryptor encryptor(key(), iv);
  Base64Stream out(buffer, chunk_bytes, kPrefix, kIvBytes + text_bytes + kTagBytes, sink);
  out.put(iv, kIvBytes);
  // Encrypted straight into the encoder's block, which stays in cache.
  for (const auto piece : pieces) {
    for (std::size_t done = 0; done < piece.size();) {
      const std::size_t n = std::min(out.free_space(), piece.size() - done);
      encryptor.update(piece.substr(done, n), out.space());
      out.added(n);
      done += n;
    }
  }
  unsigned char tag[kTagBytes];
  encryptor.finish(tag);
  out.put(tag, kTagBytes);
  out.finish();
}

std::string Envelope::open(std::string_view envelope) {
  if (!has_envelope_prefix(envelope)) throw NotEncryptedError();
  std::string text(envelope);
  open_in_place(text);
  return text;
}

void Envelope::open_in_place(std::string& text) {
  if (!has_envelope_prefix(text)) throw NotEncryptedError();
  auto* const raw = bytes_of(text, 0);
  std::size_t raw_bytes = 0;
  try {
    // The bytes land at the start of the text, behind the characters still
    // to be read.
    raw_bytes = host::base64_decode_to(std::string_view(text).substr(kPrefix.size()), raw);
  } catch (const std::invalid_argument& e) {
    throw EnvelopeError(std::string("Malformed envelope: ") + e.what());
  }
  if (raw_bytes < kIvBytes + kTagBytes) throw EnvelopeError("Malformed envelope: too short");

  const std::size_t cipher_bytes = raw_bytes - kIvBytes - kTagBytes;
  unsigned char iv[kIvBytes], tag[kTagBytes];
  std::memcpy(iv, raw, kIvBytes);
  std::memcpy(tag, raw + kIvBytes + cipher_bytes, kTagBytes);
  // The ciphertext moves to the front, then is decrypted where it lies
  // (GCM allows the output to be the input).
  std::memmove(raw, raw + kIvBytes, cipher_bytes);
  auto ctx = new_context();
  int written = 0;
  const bool ok =
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key(), iv) == 1 &&
      update_in_slices(EVP_DecryptUpdate, ctx.get(), std::string_view(text.data(), cipher_bytes),
                       raw) &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), raw + cipher_bytes, &written) == 1;
  text.resize(cipher_bytes);
  if (!ok) {
    OPENSSL_cleanse(text.data(), text.size());
    text.clear();
    throw EnvelopeError("Authentication failed: wrong key or damaged file");
  }
}

}  // namespace roomvale::store
