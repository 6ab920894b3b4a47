#pragma once
#include <filesystem>
#include <string>

namespace roomvale::store {

// Settings fixed per installation, read from "roomvale-settings.json" beside
// the executable. Every key is optional and falls back to its default:
//
//   {
//     "databasePassPhrase": "…",              // key derivation input for db.json and backups
//     "databaseSalt": "…",                    // key derivation salt
//     "factoryPassword": "…",                 // password of the first account
//     "defaultSecurityPasskey": "2468",       // four digits, used while no passkey is stored
//     "whatsappChatAddress": "https://wa.me/" // click-to-chat address, the number appended
//   }
//
// A value of the wrong type, an empty text, a passkey that is not four
// digits or a chat address that is not an https:// address falls back to
// the default of that key alone; a missing or damaged file gives all
// defaults. Changing the pass phrase or the salt makes the existing database
// file and backups unreadable. The pass phrase, salt, password and passkey
// are secrets: they are never written to the diagnostic console.
struct InstallationSettings {
  std::string database_pass_phrase;
  std::string database_salt;
  std::string factory_password;
  std::string default_security_passkey;
  std::string whatsapp_chat_address;
};

InstallationSettings default_installation_settings();

// Never fails: missing or damaged input gives the defaults.
InstallationSettings read_installation_settings(const std::filesystem::path& file) noexcept;

// "roomvale-settings.json" in the executable's folder.
std::filesystem::path installation_settings_file();

// The settings of this run, read once on first use.
const InstallationSettings& installation_settings();

}  // namespace roomvale::store
