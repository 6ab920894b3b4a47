#include "core/store/installation_settings.hpp"

#include <boost/json/parse.hpp>
#include <fstream>
#include <iterator>
#include <string_view>

#include "core/common/diagnostics.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::store {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr const char* kFileName = "roomvale-settings.json";

bool is_four_digits(const std::string& text) {
  if (text.size() != 4) return false;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

// The shell opens only https:// addresses on the web, and a plain http one
// would carry the guest's number and message unencrypted.
bool is_https_address(const std::string& text) {
  constexpr std::string_view kScheme = "https://";
  return text.size() > kScheme.size() && text.starts_with(kScheme);
}

// Replaces `target` with the member when it is a non-empty text that passes `accept`.
template <typename Accept>
void take_text(const json::object& file, const char* key, std::string& target, Accept accept) {
  const auto* value = file.if_contains(key);
  if (value == nullptr || !value->is_string()) return;
  std::string text(value->get_string());
  if (!text.empty() && accept(text)) target = std::move(text);
}

}  // namespace

InstallationSettings default_installation_settings() {
  return {"quiet-harbor-lantern-window-seven-maple-orchards", "sand-creek-bloom-9", "tulip", "2468",
          "https://wa.me/"};
}

InstallationSettings read_installation_settings(const fs::path& file) noexcept {
  InstallationSettings settings = default_installation_settings();
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return settings;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json::error_code ec;
    const json::value parsed = json::parse(text, ec);
    if (ec || !parsed.is_object()) {
      // Only the path: the file's content is secret.
      Diagnostics::write("[db-init] Installation settings " + file.string() +
                         " are damaged; using the defaults");
      return settings;
    }
    const auto& object = parsed.get_object();
    const auto any = [](const std::string&) { return true; };
    take_text(object, "databasePassPhrase", settings.database_pass_phrase, any);
    take_text(object, "databaseSalt", settings.database_salt, any);
    take_text(object, "factoryPassword", settings.factory_password, any);
    take_text(object, "defaultSecurityPasskey", settings.default_security_passkey, is_four_digits);
    take_text(object, "whatsappChatAddress", settings.whatsapp_chat_address, is_https_address);
  } catch (...) {
    return default_installation_settings();
  }
  return settings;
}

fs::path installation_settings_file() {
  // The data folder's default location is "data" in the executable's folder.
  return host::default_data_dir().parent_path() / kFileName;
}

const InstallationSettings& installation_settings() {
  static const InstallationSettings settings = [] {
    try {
      return read_installation_settings(installation_settings_file());
    } catch (...) {
      return default_installation_settings();
    }
  }();
  return settings;
}

}  // namespace roomvale::store
