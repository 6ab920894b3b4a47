/*
 * Calls the store and preference commands by name through a registry, as the command line or as
 * the web view, and checks the answers. One set of tests settles who may see which command and
 * which preference keys. The others follow a store through saving, numbering, backup and restore,
 * and through a recovered and a failed load. The data commands of one test act on the same store,
 * so the calls build on each other and their order matters.
 */
#include "core/store/store_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/json/array.hpp>

#include "core/app/app_commands.hpp"
#include "core/store/prefs_store.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;
using bridge::Answer;
using bridge::kCli;
using bridge::kWebView;

// Gives each test a store in its own folders with the commands registered on it. The store is not
// initialised here; a test that needs its data calls db_initialize first.
class StoreCommandsTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    store = make_store();
    add_store_commands(registry, *store);
  }
  Answer cli(const std::string& name, json::object args = {}) {
    return registry.call(name, args, kCli);
  }

  // Declared before the registry and so destroyed after it: the commands never outlive the store
  // they were registered with.
  std::unique_ptr<DataStore> store;
  bridge::Registry registry;
};

TEST_F(StoreCommandsTest, DataCommandsAreForTheCliAndPrefsForBoth) {
  const auto cli_names = registry.names(kCli);
  const auto view_names = registry.names(kWebView);
  for (const char* name :
       {"db_initialize", "db_reload", "db_get", "db_save", "db_batch_update",
        "db_next_booking_number", "db_set_booking_counter", "db_next_restaurant_number",
        "db_append_audit_log", "db_list_backups", "db_create_manual_backup", "db_restore_backup",
        "db_read_only_state", "db_recovery_info"}) {
    EXPECT_NE(std::find(cli_names.begin(), cli_names.end(), name), cli_names.end()) << name;
    EXPECT_EQ(std::find(view_names.begin(), view_names.end(), name), view_names.end()) << name;
  }
  for (const char* name : {"prefs_get", "prefs_set", "prefs_remove"}) {
    EXPECT_NE(std::find(cli_names.begin(), cli_names.end(), name), cli_names.end()) << name;
    EXPECT_NE(std::find(view_names.begin(), view_names.end(), name), view_names.end()) << name;
  }
  // To the web view a data command does not exist: the answer is an unknown command, not a denied
  // one.
  EXPECT_EQ(registry.call("db_get", json::object{{"key", "users"}}, kWebView).error,
            "Unknown command: db_get");
}

TEST_F(StoreCommandsTest, TheAppRegistersTheStoreCommands) {
  // A separate registry, because the fixture's own already holds these commands and would prove
  // nothing about the app.
  bridge::Registry app;
  app::add_app_commands(app);
  const auto names = app.names(kCli);
  EXPECT_NE(std::find(names.begin(), names.end(), "db_initialize"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "prefs_get"), names.end());
}

TEST_F(StoreCommandsTest, CommandsAnswerWhatTheDataApiAnswers) {
  // ASSERT, since everything after this depends on a loaded store.
  ASSERT_TRUE(cli("db_initialize").ok);
  EXPECT_EQ(cli("db_get", {{"key", "restaurantSettings"}}).result.at("defaultPrintFormat"),
            "half_a4");
  EXPECT_EQ(cli("db_get", {{"key", "nothingStoredHere"}}).result, nullptr);

  EXPECT_TRUE(cli("db_save", {{"key", "companyDetails"}, {"value", {{"name", "Sea View"}}}}).ok);
  // The fraction is dropped: 7.9 counts as 7, so the next number drawn is 8.
  EXPECT_TRUE(cli("db_save", {{"key", "bookingCounter"}, {"value", 7.9}}).ok);
  const auto drawn = cli("db_next_booking_number").result.as_object();
  EXPECT_EQ(drawn.at("serial"), 8);
  // Only the ending is compared, because the number begins with the current date. SV comes from
  // the name saved above.
  EXPECT_TRUE(std::string(drawn.at("number").as_string()).ends_with("-SV-0008"));
  // A number given as text is accepted, and a negative counter becomes 0.
  EXPECT_EQ(cli("db_set_booking_counter", {{"value", "-4"}}).result, 0);

  // A value of the wrong type is answered as Invalid, with a message that names the key.
  const auto refused = cli("db_save", {{"key", "rooms"}, {"value", "none"}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  EXPECT_EQ(refused.error, "rooms must be a list");

  EXPECT_TRUE(
      cli("db_batch_update", {{"values", {{"closingStock", 12}, {"rooms", json::array()}}}}).ok);
  EXPECT_EQ(cli("db_get", {{"key", "closingStock"}}).result, 12);
  const auto entry =
      cli("db_append_audit_log",
          {{"entry", {{"category", "system"}, {"action", "other"}, {"summary", "s"}}}});
  // The new entry stands first in the log, and the command returns it as it was stored.
  EXPECT_EQ(cli("db_get", {{"key", "auditLogs"}}).result.as_array().front(), entry.result);

  const auto backup = cli("db_create_manual_backup").result;
  ASSERT_TRUE(backup.is_string());
  EXPECT_EQ(cli("db_list_backups").result.as_array().front(), backup);
  // The backup was taken while the value was 12, so after this change to 99 only a working restore
  // can bring 12 back.
  EXPECT_TRUE(cli("db_save", {{"key", "closingStock"}, {"value", 99}}).ok);
  EXPECT_TRUE(cli("db_restore_backup", {{"filename", backup}}).ok);
  EXPECT_EQ(cli("db_get", {{"key", "closingStock"}}).result, 12);
  EXPECT_EQ(cli("db_read_only_state").result, nullptr);
  EXPECT_EQ(cli("db_recovery_info").result, nullptr);
}

TEST_F(StoreCommandsTest, LoadFailuresShowInTheStateCommands) {
  // The default envelope cannot open this file, which leaves the backup as the only source of a
  // document.
  write_db(foreign_envelope()->seal("{}"));
  write_backup(100, default_envelope()->seal("{\"closingStock\": 3}"));
  ASSERT_TRUE(cli("db_initialize").ok);
  const auto info = cli("db_recovery_info").result;
  EXPECT_EQ(info.at("recovered"), true);
  EXPECT_NE(std::string(info.at("message").as_string()).find("db_backup_100.json"),
            std::string::npos);
  // The notice is handed out once; a second call finds none.
  EXPECT_EQ(cli("db_recovery_info").result, nullptr);

  write_db("not json");
  // Without backups there is nothing to fall back on, so the reload has to fail.
  fs::remove_all(backup_dir());
  const auto failed = cli("db_reload");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.kind, ErrorKind::Failed);
  EXPECT_EQ(cli("db_read_only_state").result, (json::object{{"reason", "parse_failed"}}));
  // After a failed load reading still gives an answer, while drawing a number, which would have to
  // be saved, is refused.
  EXPECT_EQ(cli("db_get", {{"key", "users"}}).result, json::array());
  EXPECT_EQ(cli("db_next_restaurant_number").error, "Database is read-only: parse_failed");
}

TEST_F(StoreCommandsTest, TheViewsReachOnlyTheirOwnPrefs) {
  // Both callers meet the same limits: the command line gets no further into the preferences than
  // the views do.
  for (const auto from : {kWebView, kCli}) {
    EXPECT_TRUE(
        registry.call("prefs_set", json::object{{"key", "rv-theme"}, {"value", "dark"}}, from).ok);
    EXPECT_EQ(registry.call("prefs_get", json::object{{"key", "rv-theme"}}, from).result, "dark");
    EXPECT_TRUE(registry.call("prefs_remove", json::object{{"key", "rv-theme"}}, from).ok);
    EXPECT_EQ(registry.call("prefs_get", json::object{{"key", "rv-theme"}}, from).result, nullptr);
    for (const char* name : {"prefs_get", "prefs_remove"}) {
      const auto refused = registry.call(name, json::object{{"key", "qlt_security_passkey"}}, from);
      EXPECT_FALSE(refused.ok);
      EXPECT_EQ(refused.kind, ErrorKind::Denied);
      EXPECT_EQ(refused.error,
                "This setting is not available to the interface: qlt_security_passkey");
    }
    const auto refused =
        registry.call("prefs_set", json::object{{"key", "roomvale_uid"}, {"value", "u1"}}, from);
    EXPECT_EQ(refused.kind, ErrorKind::Denied);
  }
  // The file may or may not exist by now. Either is fine as long as the refused key was not
  // written to it.
  EXPECT_FALSE(fs::exists(config_dir() / "prefs.json") &&
               read_file(config_dir() / "prefs.json").find("roomvale_uid") != std::string::npos);
}

}  // namespace
}  // namespace roomvale::store::testing
