// The start-up sequence's commands: loading the store and the company
// identity, with their first-run permission rules.
#include "core/store/records/document_keys.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

using StartupCommandsTest = AccessTest;

// The open door closes with the first load that succeeds, not with the first sign-in: the second
// call is denied although nobody has signed in yet.
TEST_F(StartupCommandsTest, ReloadingIsOpenOnlyUntilTheFirstSuccessfulLoad) {
  // The first-run storage screen reloads before anyone can sign in.
  EXPECT_EQ(ok("store_reload"), json::object({{"readOnly", false}, {"readOnlyReason", nullptr}}));
  EXPECT_EQ(call("store_reload").kind, ErrorKind::Denied);
  sign_in_as("receptionist");
  EXPECT_EQ(call("store_reload").error, "You do not have permission to do this (manage_settings)");
  sign_in_as_admin();
  EXPECT_TRUE(call("store_reload").ok);
  EXPECT_TRUE(call("store_initialize").ok);  // the start-up sequence itself needs nothing
}

TEST_F(StartupCommandsTest, AFailedLoadIsReportedAndLeavesReloadingOpen) {
  // With a backup at hand an unreadable database is restored, as the recovery test shows. Removing
  // them all leaves the load nothing to fall back on, so it has to fail.
  fs::remove_all(backup_dir());
  write_sealed_db(json::object{{"dbVersion", 1}}, store::testing::foreign_envelope());
  const auto failed = call("store_initialize");
  EXPECT_EQ(failed.kind, ErrorKind::Failed);
  EXPECT_TRUE(failed.error.starts_with("Database file exists but could not be decrypted"))
      << failed.error;

  fs::remove(db_file());  // moved aside by the user
  // Still nobody is signed in. The failed load did not count as the first one, so the user can
  // retry after moving the file away.
  EXPECT_EQ(ok("store_reload").at("readOnly"), false);
}

// Reading the notice clears it, so a second reader gets null, the same answer as when nothing was
// recovered.
TEST_F(StartupCommandsTest, TheRecoveryNoticeIsHandedOutOnce) {
  EXPECT_EQ(ok("store_recovery_info"), nullptr);
  write_db("{ this is not JSON");
  ok("store_initialize");
  const auto info = ok("store_recovery_info");
  EXPECT_EQ(info.at("recovered"), true);
  EXPECT_TRUE(info.at("message").as_string().starts_with(
      "Database automatically restored from backup \"db_backup_"));
  EXPECT_EQ(ok("store_recovery_info"), nullptr);
}

TEST_F(StartupCommandsTest, TheFirstIdentityNeedsNoSignInAndIsCleanedLikeTheForm) {
  EXPECT_EQ(ok("company_details_get"), nullptr);
  // The phone keeps its digits and then the first ten: 91987654321099 becomes 9198765432, country
  // code included. The gstn loses its hyphen, is put in capitals and is cut to 15 characters,
  // which drops "XYZ". Name and address keep their text, line break included.
  const json::object typed{{"name", "Sea View Residency"},
                           {"phone", "+91 98-765 43210 99"},
                           {"address", "1 Beach Road\nKochi"},
                           {"gstn", "22aaaaa-0000a1z5xyz"}};
  const json::object expected{{"name", "Sea View Residency"},
                              {"phone", "9198765432"},
                              {"address", "1 Beach Road\nKochi"},
                              {"gstn", "22AAAAA0000A1Z5"}};
  EXPECT_EQ(ok("company_identity_save", typed), expected);
  EXPECT_EQ(ok("company_details_get"), expected);

  // Once the hotel has an identity, changing it is an administrator's action.
  EXPECT_EQ(call("company_identity_save", typed).kind, ErrorKind::Denied);
  sign_in_as("admin");
  json::object renamed = typed;
  renamed["name"] = "Sea View";
  EXPECT_EQ(ok("company_identity_save", renamed).at("name"), "Sea View");
}

// Each row spoils one field of a complete form. Blanks count as empty, and the phone is judged
// after cleaning, so "--" is as good as nothing. The gstn is empty in the base form because it is
// optional.
TEST_F(StartupCommandsTest, TheIdentityNeedsANamePhoneAndAddress) {
  const json::object full{
      {"name", "Sea View"}, {"phone", "9876543210"}, {"address", "Kochi"}, {"gstn", ""}};
  struct Case {
    const char* field;
    const char* typed;
  };
  for (const auto& c : {Case{"name", ""}, Case{"name", "   "}, Case{"phone", ""},
                        Case{"phone", "--"},  // nothing left once cleaned
                        Case{"address", ""}, Case{"address", "\n  "}}) {
    json::object typed = full;
    typed[c.field] = c.typed;
    const auto answer = call("company_identity_save", typed);
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << c.field << " '" << c.typed << "'";
    EXPECT_EQ(answer.error, "Please fill in all required fields");
  }
  // Not one of the refused forms may have left a partial identity behind.
  EXPECT_EQ(store_->read(store::key::kCompanyDetails), nullptr);
}

TEST_F(StartupCommandsTest, BackupsAreListedTakenAndRestoredByAdministrators) {
  sign_in_as("admin");
  const std::string taken(ok("backup_create_manual").as_string());
  const auto listed = ok("backups_list").as_array();
  ASSERT_FALSE(listed.empty());
  // The list runs from newest to oldest, so the backup just taken comes first.
  EXPECT_EQ(listed[0], json::value(taken));

  // Saved after the backup, so the restore must take it away again; the null below proves that the
  // old state came back.
  ok("company_identity_save", {{"name", "Later"}, {"phone", "1"}, {"address", "x"}, {"gstn", ""}});
  ok("backup_restore", {{"filename", taken}});
  EXPECT_EQ(ok("company_details_get"), nullptr);
  // The prefix is right but the ending is not .json, and the name is refused for that.
  EXPECT_EQ(call("backup_restore", {{"filename", "db_backup_1.txt"}}).error,
            "Unexpected backup filename");
}

}  // namespace
}  // namespace roomvale::access::testing
