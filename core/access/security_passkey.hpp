#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/access/attempt_limiter.hpp"
#include "core/store/prefs_store.hpp"

namespace roomvale::access {

// The installation's access code for protected actions, and the
// "Authorization Lock" switch, both in the interface's key-value store.
//
// Stored form of a set passkey: "pbkdf2$<salt>$<hash>" (the password
// hashing of user accounts). A value of any other form was left in clear by
// an earlier installation: it is compared as it is, and replaced by its
// hash the next time the passkey is set. Nothing stored, or an empty value,
// means the installation's default passkey.
//
// Wrong answers are limited like sign-in: five in a row lock checking for
// 30 seconds (kind denied), so a four-digit code cannot be tried through.
class SecurityPasskey {
 public:
  using PrefsSource = std::function<store::PrefsStore()>;

  SecurityPasskey(PrefsSource prefs, std::string default_passkey);

  // Whether `typed` is the passkey. Throws the lock-out texts (denied).
  bool check(std::string_view typed);
  // Empty: back to the default passkey.
  void set(std::string_view passkey);

  // On unless the stored switch is exactly "false".
  bool lock_enabled() const;
  void set_lock_enabled(bool enabled);

  // For actions that always ask: throws CommandError(denied, error_text)
  // unless `typed` is the passkey.
  void require(std::string_view typed, const std::string& error_text);
  // For actions where the lock decides: with the lock off nothing is asked;
  // with it on, a missing or wrong passkey is refused with `error_text`.
  void require_if_locked(const std::optional<std::string>& typed, const std::string& error_text);

 private:
  bool matches(std::string_view typed) const;

  PrefsSource prefs_;
  std::string default_passkey_;
  AttemptLimiter limiter_{ErrorKind::Denied};
};

// True for the hashed form this program stores.
bool is_hashed_passkey(std::string_view stored);

// A passkey the owner chooses: 4 to 8 digits, else refused (invalid) with
// "Passkey must be 4 to 8 digits".
void check_passkey_text(std::string_view passkey);
// The hashed form of `passkey` under a fresh salt.
std::string hashed_passkey(std::string_view passkey);

}  // namespace roomvale::access
