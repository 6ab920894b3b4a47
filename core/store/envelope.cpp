#include "core/store/envelope.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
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
  std::string raw(kIvBytes + text.size() + kTagBytes, '\0');
  if (RAND_bytes(bytes_of(raw, 0), static_cast<int>(kIvBytes)) != 1) {
    throw std::runtime_error("No random bytes for the initialisation vector");
  }
  auto ctx = new_context();
  int written = 0;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key(), bytes_of(raw, 0)) != 1 ||
      !update_in_slices(EVP_EncryptUpdate, ctx.get(), text, bytes_of(raw, kIvBytes)) ||
      EVP_EncryptFinal_ex(ctx.get(), bytes_of(raw, kIvBytes + text.size()), &written) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          bytes_of(raw, kIvBytes + text.size())) != 1) {
    throw std::runtime_error("Encryption failed");
  }
  std::string sealed(kPrefix);
  sealed += host::base64_encode(raw);
  return sealed;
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
