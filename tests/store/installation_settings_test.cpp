/*
 * Checks where the installation settings file lives and how it is read. A table of file contents
 * is written one by one to a scratch file and the result compared with the defaults, field by
 * field. A missing or unreadable file gives the defaults, and a bad value costs only its own key.
 * The last test looks at the diagnostics instead of the result.
 */
#include "core/store/installation_settings.hpp"

#include <gtest/gtest.h>

#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

using InstallationSettingsTest = StoreTest;

TEST_F(InstallationSettingsTest, LiveBesideTheExecutable) {
  EXPECT_EQ(installation_settings_file(), root() / "exe" / "roomvale-settings.json");
}

TEST_F(InstallationSettingsTest, EachKeyFallsBackToItsDefaultOnItsOwn) {
  const auto defaults = default_installation_settings();
  EXPECT_EQ(defaults.database_pass_phrase, "quiet-harbor-lantern-window-seven-maple-orchards");
  EXPECT_EQ(defaults.database_salt, "sand-creek-bloom-9");
  EXPECT_EQ(defaults.factory_password, "tulip");
  ASSERT_EQ(defaults.default_security_passkey.size(), 4u);
  EXPECT_EQ(defaults.whatsapp_chat_address, "https://wa.me/");

  struct Case {
    const char* what;
    const char* file;  // nullptr: no file at all
    InstallationSettings expected;
  };
  // Expected values start from the defaults and change just where the file holds a usable value.
  // For example, "12a4" has the right length but contains a letter, so the passkey falls back
  // while "lotus" from the same file is kept.
  const Case cases[] = {
      {"no file", nullptr, defaults},
      {"not JSON", "{\"databaseSalt\": ", defaults},
      {"not an object", "[\"x\"]", defaults},
      {"all keys",
       R"({"databasePassPhrase": "p", "databaseSalt": "s", "factoryPassword": "f", "defaultSecurityPasskey": "0042", "whatsappChatAddress": "https://chat.example.in/"})",
       {"p", "s", "f", "0042", "https://chat.example.in/"}},
      {"some keys",
       R"({"databaseSalt": "pepper"})",
       {defaults.database_pass_phrase, "pepper", defaults.factory_password,
        defaults.default_security_passkey, defaults.whatsapp_chat_address}},
      {"wrong types and empty texts",
       R"({"databasePassPhrase": 7, "databaseSalt": "", "factoryPassword": null, "defaultSecurityPasskey": 1234, "whatsappChatAddress": 5})",
       defaults},
      {"passkey not four digits",
       R"({"defaultSecurityPasskey": "12a4", "factoryPassword": "lotus"})",
       {defaults.database_pass_phrase, defaults.database_salt, "lotus",
        defaults.default_security_passkey, defaults.whatsapp_chat_address}},
      {"passkey too long", R"({"defaultSecurityPasskey": "12345"})", defaults},
      {"chat address not https", R"({"whatsappChatAddress": "http://wa.me/"})", defaults},
      {"chat address only the scheme", R"({"whatsappChatAddress": "https://"})", defaults},
  };
  for (const auto& c : cases) {
    const auto file = root() / "settings.json";
    // Clears the file of the case before; without this a case with no file could read old content.
    // Removing a file that does not exist is no error.
    fs::remove(file);
    if (c.file) write_file(file, c.file);
    const auto got = read_installation_settings(file);
    // Compared one at a time so that a failure names the field as well as the case.
    EXPECT_EQ(got.database_pass_phrase, c.expected.database_pass_phrase) << c.what;
    EXPECT_EQ(got.database_salt, c.expected.database_salt) << c.what;
    EXPECT_EQ(got.factory_password, c.expected.factory_password) << c.what;
    EXPECT_EQ(got.default_security_passkey, c.expected.default_security_passkey) << c.what;
    EXPECT_EQ(got.whatsapp_chat_address, c.expected.whatsapp_chat_address) << c.what;
  }
}

TEST_F(InstallationSettingsTest, ADamagedFileNeverLeaksItsContent) {
  // The text breaks off after the value, so parsing fails when the pass phrase has already been
  // read and could end up in an error message.
  write_file(root() / "settings.json", "{\"databasePassPhrase\": \"hunter2-secret\",");
  read_installation_settings(root() / "settings.json");
  // Looks for a part of the value, so that a shortened quote is found too.
  EXPECT_EQ(diagnostics().find("hunter2"), std::string::npos);
}

}  // namespace
}  // namespace roomvale::store::testing
