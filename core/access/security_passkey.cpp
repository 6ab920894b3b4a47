/*
 * Checks a typed passkey against the stored one, or against the default while none is stored, and
 * keeps the on/off setting of the lock. The `require` methods go through `check`, so they share
 * one count of wrong answers. Preferences are fetched anew for each operation.
 */
#include "core/access/security_passkey.hpp"

#include <algorithm>

#include "core/common/command_error.hpp"
#include "core/common/password_hash.hpp"
#include "core/common/refuse.hpp"

namespace roomvale::access {
namespace {

constexpr std::string_view kPrefix = "pbkdf2$";
constexpr std::size_t kSaltDigits = 32;
constexpr std::size_t kHashDigits = 64;

bool is_lower_hex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string_view salt_part(std::string_view stored) {
  return stored.substr(kPrefix.size(), kSaltDigits);
}
std::string_view hash_part(std::string_view stored) {
  return stored.substr(kPrefix.size() + kSaltDigits + 1);
}

}  // namespace

// The length must come first, because the later tests index and cut the text: 7 + 32 + 1 + 64 =
// 104 characters, with the second '$' at index 39.
bool is_hashed_passkey(std::string_view stored) {
  return stored.size() == kPrefix.size() + kSaltDigits + 1 + kHashDigits &&
         stored.starts_with(kPrefix) && stored[kPrefix.size() + kSaltDigits] == '$' &&
         is_lower_hex(salt_part(stored)) && is_lower_hex(hash_part(stored));
}

std::string hashed_passkey(std::string_view passkey) {
  const std::string salt = make_salt();
  return std::string(kPrefix) + salt + "$" + hash_password(passkey, salt);
}

SecurityPasskey::SecurityPasskey(PrefsSource prefs, std::string default_passkey)
    : prefs_(std::move(prefs)), default_passkey_(std::move(default_passkey)) {}

// The stored value may be a salted hash or plain text; anything not exactly in the hashed form is
// compared as it stands.
bool SecurityPasskey::matches(std::string_view typed) const {
  const auto stored = prefs_().get(store::pref::kSecurityPasskey);
  if (!stored || stored->empty()) return constant_time_equals(typed, default_passkey_);
  if (is_hashed_passkey(*stored))
    return password_matches(typed, salt_part(*stored), hash_part(*stored));
  return constant_time_equals(typed, *stored);
}

bool SecurityPasskey::check(std::string_view typed) {
  // Comes before the comparison, so during the lock even the right passkey is refused.
  limiter_.refuse_while_locked();
  if (matches(typed)) {
    limiter_.count_success();
    return true;
  }
  limiter_.count_failure();
  return false;
}

void SecurityPasskey::set(std::string_view passkey) {
  auto prefs = prefs_();
  // Removing the entry brings the default passkey back into force.
  if (passkey.empty()) {
    prefs.remove(store::pref::kSecurityPasskey);
  } else {
    prefs.set(store::pref::kSecurityPasskey, hashed_passkey(passkey));
  }
}

bool SecurityPasskey::lock_enabled() const {
  // Only the text "false" turns the lock off; a missing setting counts as on.
  return prefs_().get(store::pref::kSecurityEnabled) != "false";
}

void SecurityPasskey::set_lock_enabled(bool enabled) {
  prefs_().set(store::pref::kSecurityEnabled, enabled ? "true" : "false");
}

void SecurityPasskey::require(std::string_view typed, const std::string& error_text) {
  if (!check(typed)) throw CommandError(ErrorKind::Denied, error_text);
}

void SecurityPasskey::require_if_locked(const std::optional<std::string>& typed,
                                        const std::string& error_text) {
  if (!lock_enabled()) return;
  // A passkey left out is checked as empty text, and counts as a wrong answer if it does not
  // match.
  require(typed.value_or(std::string()), error_text);
}

void check_passkey_text(std::string_view passkey) {
  // Empty text passes this digit test and is caught by the length test below.
  const bool digits =
      std::all_of(passkey.begin(), passkey.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || passkey.size() < 4 || passkey.size() > 8) refuse("Passkey must be 4 to 8 digits");
}

}  // namespace roomvale::access
