#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace roomvale::store {

// Keys of the interface's persistent key-value store.
namespace pref {
inline constexpr std::string_view kSignedInUser = "roomvale_uid";
inline constexpr std::string_view kTheme = "rv-theme";
inline constexpr std::string_view kMessagingSettings = "qlt_messaging_settings_v1";
inline constexpr std::string_view kSecurityPasskey = "qlt_security_passkey";
inline constexpr std::string_view kSecurityEnabled = "qlt_security_enabled";
}  // namespace pref

// Keys the views own and may read and change over the bridge; the others
// (session, messaging settings, passkey, lock switch) are the core's alone —
// the messaging settings have their own commands, saving them needs
// manage_settings.
bool is_interface_pref(std::string_view key);

// A small persistent map of texts in a JSON object file ("prefs.json" beside
// the bootstrap config). Each change rewrites the file atomically (temporary
// file, fsync, rename); each read reads the file, so the window and the CLI
// see each other's changes. A missing or damaged file reads as empty.
class PrefsStore {
 public:
  explicit PrefsStore(std::filesystem::path file);
  // host::config_dir() / "prefs.json"; throws the host's error when no
  // configuration folder can be named.
  static PrefsStore at_default_location();

  std::optional<std::string> get(std::string_view key) const;
  // Throw CommandError (failed) naming the file when it cannot be written.
  void set(std::string_view key, std::string_view value);
  void remove(std::string_view key);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace roomvale::store
