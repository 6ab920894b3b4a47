#include "core/store/envelope.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <memory>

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

// Appends the standard base64 form of a byte stream to a text sized for it
// up front, in blocks of whole 3-byte groups.
class Base64Writer {
 public:
  // Writes after `prefix`. The text keeps its storage; only growth is
  // cleared, so a reused text is not filled twice.
  Base64Writer(std::string& text, std::string_view prefix, std::size_t total_bytes)
      : text_(text), at_(prefix.size()) {
    text_.resize(at_ + (total_bytes + 2) / 3 * 4);
    std::memcpy(text_.data(), prefix.data(), prefix.size());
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
    if (staged_ == stage_.size()) flush(staged_);
  }

  void finish() { flush(staged_); }

 private:
  void flush(std::size_t n) {
    // EVP_EncodeBlock ends its output with a NUL, which lands on the next
    // group or on the text's own terminator.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text_.data()) + at_,
                                        stage_.data(), static_cast<int>(n));
    at_ += static_cast<std::size_t>(written);
    staged_ = 0;
  }

  std::string& text_;
  std::size_t at_;
  std::array<unsigned char, 3 * 16384> stage_{};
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
  if (!has_envelope_prefix(text)) return text;
  return envelope.open(text);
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
    if (PKCS5_PBKDF2_HMAC(pass_phrase_.data(), static_cast<int>(pass_phrase_.size()),
                          bytes_of(salt_), static_cast<int>(salt_.size()), kIterations,
                          EVP_sha256(), static_cast<int>(key_.size()), key_.data()) != 1) {
      throw std::runtime_error("Key derivation failed");
    }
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
  std::string sealed;
  seal_into(pieces, sealed);
  return sealed;
}

void Envelope::seal_into(std::span<const std::string_view> pieces, std::string& sealed) {
  std::size_t text_bytes = 0;
  for (const auto piece : pieces) text_bytes += piece.size();
  Base64Writer out(sealed, kPrefix, kIvBytes + text_bytes + kTagBytes);

  unsigned char iv[kIvBytes];
  if (RAND_bytes(iv, static_cast<int>(kIvBytes)) != 1) {
    throw std::runtime_error("No random bytes for the initialisation vector");
  }
  out.put(iv, kIvBytes);
  GcmEncryptor encryptor(key(), iv);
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
  std::string raw;
  try {
    raw = host::base64_decode(envelope.substr(kPrefix.size()));
  } catch (const std::invalid_argument& e) {
    throw EnvelopeError(std::string("Malformed envelope: ") + e.what());
  }
  if (raw.size() < kIvBytes + kTagBytes) throw EnvelopeError("Malformed envelope: too short");

  const std::size_t cipher_bytes = raw.size() - kIvBytes - kTagBytes;
  std::string plain(cipher_bytes, '\0');
  auto ctx = new_context();
  int written = 0;
  const bool ok =
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key(), bytes_of(raw, 0)) == 1 &&
      update_in_slices(EVP_DecryptUpdate, ctx.get(),
                       std::string_view(raw).substr(kIvBytes, cipher_bytes), bytes_of(plain, 0)) &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                          bytes_of(raw, kIvBytes + cipher_bytes)) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), bytes_of(plain, cipher_bytes), &written) == 1;
  if (!ok) {
    OPENSSL_cleanse(plain.data(), plain.size());
    throw EnvelopeError("Authentication failed: wrong key or damaged file");
  }
  return plain;
}

}  // namespace roomvale::store
