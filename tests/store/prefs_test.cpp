/*
 * Drives the preference store through its file: values are set, replaced, removed, read from
 * damaged text and kept when a write fails. Separate PrefsStore objects share nothing but that
 * file, which is how a restart is imitated. The fixture gives each test an empty configuration
 * folder apart from config.json, so no preference exists at the start. The last test needs no
 * files and checks which keys the interface may use.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/common/command_error.hpp"
#include "core/store/prefs_store.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

using PrefsTest = StoreTest;

TEST_F(PrefsTest, LivesBesideTheBootstrapConfigAndSurvivesARestart) {
  auto prefs = PrefsStore::at_default_location();
  EXPECT_EQ(prefs.file(), config_dir() / "prefs.json");
  EXPECT_EQ(prefs.get(pref::kTheme), std::nullopt);

  prefs.set(pref::kTheme, "dark");
  prefs.set(pref::kSecurityEnabled, "false");
  prefs.set(pref::kTheme, "light");
  // A second object on the same path stands for the restarted program.
  const auto again = PrefsStore::at_default_location();
  EXPECT_EQ(again.get(pref::kTheme), "light");
  EXPECT_EQ(again.get(pref::kSecurityEnabled), "false");

  // The removal goes through a third object, so the next check passes only if prefs looks at the
  // file again and does not answer from memory.
  PrefsStore(again.file()).remove(pref::kTheme);
  EXPECT_EQ(prefs.get(pref::kTheme), std::nullopt);
  EXPECT_EQ(boost::json::parse(read_file(prefs.file())),
            (boost::json::object{{"qlt_security_enabled", "false"}}));
  for (const auto& entry : fs::directory_iterator(config_dir())) {
    EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << "no temporary file is left";
  }
}

TEST_F(PrefsTest, ADamagedFileReadsAsEmptyAndTheNextChangeRepairsIt) {
  auto prefs = PrefsStore::at_default_location();
  // Three kinds of damage: JSON that is cut off, a list where an object belongs, and a value that
  // is not text.
  for (const char* damaged : {"{\"rv-theme\": ", "[\"rv-theme\"]", "{\"rv-theme\": 5}"}) {
    write_file(prefs.file(), damaged);
    EXPECT_EQ(prefs.get(pref::kTheme), std::nullopt) << damaged;
  }
  prefs.set(pref::kSignedInUser, "u1");
  EXPECT_EQ(prefs.get(pref::kSignedInUser), "u1");
}

TEST_F(PrefsTest, AWriteThatCannotHappenNamesTheFileAndKeepsTheOldOne) {
  auto prefs = PrefsStore::at_default_location();
  prefs.set(pref::kTheme, "dark");
  // A folder where the temporary file would go.
  fs::create_directories(config_dir() / ("prefs.json." + std::to_string(::getpid()) + ".tmp") /
                         "x");
  try {
    prefs.set(pref::kTheme, "light");
    // ADD_FAILURE() does not leave the test, so the check of the old value below still runs.
    ADD_FAILURE() << "the write succeeded";
  } catch (const CommandError& e) {
    EXPECT_TRUE(
        std::string(e.what()).starts_with("Failed to write preferences " + prefs.file().string()))
        << e.what();
  }
  EXPECT_EQ(prefs.get(pref::kTheme), "dark");
}

TEST(InterfacePrefs, AreTheKeysTheViewsOwn) {
  // The match is exact: an empty key and the same name in capitals are both refused.
  EXPECT_TRUE(is_interface_pref("rv-theme"));
  for (const char* core_only : {"roomvale_uid", "qlt_messaging_settings_v1", "qlt_security_passkey",
                                "qlt_security_enabled", "", "RV-THEME", "anything"}) {
    EXPECT_FALSE(is_interface_pref(core_only)) << core_only;
  }
}

}  // namespace
}  // namespace roomvale::store::testing
