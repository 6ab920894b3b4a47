// Permission checks in the core: the gate of the registry and the storage
// folders' state-dependent rule.
#include "core/app/app_commands.hpp"
#include "core/store/records/document_keys.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

using PermissionsTest = AccessTest;

TEST_F(PermissionsTest, CommandsThatChangeDataAreRefusedWithoutThePermission) {
  // create_user leaves the first account signed in, so the first row below has to switch to its
  // own user.
  create_user("desk", "receptionist");
  create_user("desk lead", "receptionist", {"manage_users"});
  create_user("manager", "manager");
  create_user("deputy", "admin");
  struct Case {
    const char* username;
    const char* command;
    json::object args;
    const char* missing;  // null: allowed
  };
  // Custom permissions add to those of the role: both desk users are receptionists, but only the
  // one given manage_users may list users. The deputy rows show that the admin role covers the
  // backup settings but not the users.
  const std::vector<Case> cases = {
      {"desk", "users_list", {}, "manage_users"},
      {"desk", "backup_restore", {{"filename", "db_backup_1.json"}}, "manage_settings"},
      {"desk", "backups_list", {}, "view_admin"},
      {"desk", "passkey_set", {{"passkey", "1111"}}, "manage_settings"},
      {"desk", "security_lock_set", {{"enabled", false}}, "manage_settings"},
      {"desk lead", "users_list", {}, nullptr},
      {"manager", "backups_list", {}, nullptr},
      {"manager", "backup_create_manual", {}, "manage_settings"},
      {"deputy", "users_list", {}, "manage_users"},
      {"deputy", "backup_settings_save", {{"intervalMinutes", 5}, {"dailyTime", ""}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.username) + " " + c.command);
    // current_user() is null with nobody signed in, so that is tested before the name is read.
    // Rows of one user stand together, which keeps it to one sign-in for each user.
    if (sign_in_->current_user().is_null() ||
        sign_in_->current_user().at("username") != c.username) {
      ok("auth_login", {{"username", c.username}, {"password", "pass1234"}});
    }
    const auto answer = call(c.command, c.args);
    if (c.missing == nullptr) {
      EXPECT_TRUE(answer.ok) << answer.error;
    } else {
      // Denied is the kind for a missing permission. The message names the permission, for example
      // "(view_admin)" when desk asks for the backups.
      EXPECT_EQ(answer.kind, ErrorKind::Denied);
      EXPECT_EQ(answer.error,
                "You do not have permission to do this (" + std::string(c.missing) + ")");
    }
  }
}

TEST_F(PermissionsTest, NobodySignedInHoldsNoPermission) {
  // SetUp signs nobody in, so these calls reach the gate without a user.
  for (const char* command : {"users_list", "backups_list", "backup_create_manual"}) {
    EXPECT_EQ(call(command).kind, ErrorKind::Denied) << command;
  }
}

// The app's own registry on the process's services: the only test here that
// uses them, after pointing them at this test's folders.
TEST_F(PermissionsTest, StorageFoldersAreOpenUntilConfiguredThenNeedManageSettings) {
  bridge::Registry app;
  app::add_app_commands(app);
  // Returns the answer unchecked, because the test needs both accepted and refused calls.
  const auto set_config = [&](const fs::path& folder) {
    return app.call(
        "set_config",
        {{"dataPath", (folder / "data").string()}, {"backupPath", (folder / "backups").string()}},
        bridge::kWebView);
  };
  // Without this file the app reports itself as not configured, the state in which set_config is
  // open to a caller who has not signed in.
  fs::remove(config_dir() / "config.json");
  ASSERT_EQ(app.call("get_config", json::object(), bridge::kWebView).result.at("is_configured"),
            false);
  EXPECT_TRUE(set_config(root() / "first").ok);

  // The call above has configured the app, so the same caller, still not signed in, is now
  // refused.
  const auto refused = set_config(root() / "second");
  EXPECT_EQ(refused.kind, ErrorKind::Denied);
  EXPECT_EQ(refused.error, "You do not have permission to do this (manage_settings)");

  // ASSERT stops the test here, since the sign-in further down needs the account that these two
  // calls bring about.
  ASSERT_TRUE(app.call("store_initialize", json::object(), bridge::kWebView).ok);
  ASSERT_TRUE(
      app.call("store_initialize", json::object(), bridge::kWebView).ok);  // adds the first account
  ASSERT_TRUE(app.call("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}},
                       bridge::kWebView)
                  .ok);
  const auto allowed = set_config(root() / "second");
  EXPECT_TRUE(allowed.ok) << allowed.error;
  // The argument is called dataPath but the answer data_path. Its value is the data subfolder that
  // the lambda passed, not the folder above it.
  EXPECT_EQ(app.call("get_config", json::object(), bridge::kWebView).result.at("data_path"),
            json::value((root() / "second" / "data").string()));
  // The services belong to the process and outlive this test, so the session must not be left open
  // for a later one.
  app.call("auth_logout", json::object(), bridge::kWebView);
}

}  // namespace
}  // namespace roomvale::access::testing
