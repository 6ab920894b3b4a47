/*
 * Checks what loading does with each kind of database file: missing, plain, sealed, damaged, from
 * another installation or from a newer version. The tests put files and backups in place, load
 * through initialize or reload, and then look at the returned document, the file, the backups and
 * the diagnostics. A file that cannot be used leads to a scan of the backups from newest to
 * oldest. If that scan finds a usable one, it is written back and a notice is kept for one
 * pick-up; otherwise the load throws and the store stays read-only until a later load succeeds.
 */
#include <gtest/gtest.h>

#include <boost/json/array.hpp>

#include "core/store/document_loader.hpp"
#include "core/store/records/document.hpp"
#include "core/store/store_errors.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

// A small stored document; `mark` tells its states apart.
json::object marked(int mark) {
  return {{"dbVersion", 1},
          {"rooms", json::array{json::object{{"id", "r1"}, {"number", "101"}}}},
          {"closingStock", mark},
          {"legacyField", "kept"}};
}

// Unsealed text, for files and backups that have no envelope.
std::string plain(const json::object& document) { return pretty(json::value(document)); }

// The envelope decides how the load goes: text sealed by the foreign one is well formed, but the
// store under test cannot open it.
std::string sealed(const json::object& document, const std::shared_ptr<Envelope>& envelope) {
  return envelope->seal(plain(document));
}

using LoadTest = StoreTest;

TEST_F(LoadTest, FreshInstallWritesTheDefaultDocumentUnchangedAndTheNextLoadNormalisesIt) {
  auto first = make_store();
  const json::object loaded = first->initialize();
  // The first load hands out the default document as it is, still without users. The admin user
  // appears when a second store loads and normalises that file.
  EXPECT_EQ(loaded, default_document());
  EXPECT_TRUE(read_db().starts_with("ENC:"));
  EXPECT_EQ(db_document(), default_document());
  EXPECT_EQ(backup_names().size(), 1u);
  EXPECT_EQ(first->read("users"), json::array());

  auto second = make_store();
  const auto& users = second->initialize().at("users").as_array();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].at("username"), "admin");
  EXPECT_EQ(db_document().at("users"), json::value(users)) << "normalised document written back";
}

TEST_F(LoadTest, PlainJsonIsReadAndWrittenBackSealed) {
  write_db(plain(marked(4)));
  auto store = make_store();
  const auto& document = store->initialize();
  EXPECT_EQ(document.at("closingStock"), 4);
  EXPECT_EQ(document.at("rooms"), marked(4).at("rooms"));
  EXPECT_EQ(document.at("legacyField"), "kept");
  // Loading alone seals the file; no save is needed.
  ASSERT_TRUE(read_db().starts_with("ENC:"));
  EXPECT_EQ(db_document(), document);
}

TEST_F(LoadTest, DbJsonOfAnotherInstallationIsReplacedByTheNewerOfTwoBackups) {
  write_db(sealed(marked(1), foreign_envelope()));
  // The number goes into the backup's file name, and the scan orders by it, so the one ending in
  // 200 is tried before the one ending in 100.
  write_backup(1'700'000'000'000'000'100, sealed(marked(2), default_envelope()));
  const auto newest =
      write_backup(1'700'000'000'000'000'200, sealed(marked(3), default_envelope()));

  auto store = make_store();
  EXPECT_EQ(store->initialize().at("closingStock"), 3);
  // A successful recovery leaves the store writable.
  EXPECT_FALSE(store->read_only_reason());
  EXPECT_EQ(db_document().at("closingStock"), 3) << "the recovered document is written back";

  EXPECT_EQ(store->take_recovery_notice(), recovery_notice(newest));
  EXPECT_EQ(store->take_recovery_notice(), std::nullopt) << "the notice is handed out once";
  // The check above compares the notice with the function that builds it, so the wording is tested
  // here on its own.
  EXPECT_NE(recovery_notice(newest).find("restored from backup \"" + newest + "\""),
            std::string::npos);

  const auto lines = diagnostics();
  EXPECT_NE(lines.find("[db-recovery] Main DB decrypt failed — scanning backups…"),
            std::string::npos);
  EXPECT_NE(lines.find("[db-recovery] Found valid backup: " + newest), std::string::npos);
}

TEST_F(LoadTest, RecoveryScanSkipsUnusableBackupsNewestFirst) {
  // Six backups are tried from 600 down. The first four fail for different reasons: newer version,
  // foreign seal, no JSON, and JSON that is no object. 200 is usable and gives mark 7; 100 would
  // be usable too, but must not be reached.
  write_db("{\"rooms\": [");
  write_backup(600, sealed({{"dbVersion", 3}}, default_envelope()));
  write_backup(500, sealed(marked(9), foreign_envelope()));
  write_backup(400, "not json at all");
  write_backup(300, "[\"a list, not a document\"]");
  write_backup(200, plain(marked(7)));  // plain JSON backups are accepted
  write_backup(100, sealed(marked(5), default_envelope()));

  auto store = make_store();
  EXPECT_EQ(store->initialize().at("closingStock"), 7);
  EXPECT_EQ(store->take_recovery_notice(), recovery_notice("db_backup_200.json"));

  const auto lines = diagnostics();
  // The lines ending in "failed: " leave out the detail that follows, which depends on the parser.
  for (const char* expected : {
           "[db-recovery] Main DB JSON parse failed — scanning backups…",
           "[db-recovery] Backup db_backup_600.json is from a newer DB version — skipping",
           "[db-recovery] Backup db_backup_500.json could not be decrypted — skipping",
           "[db-recovery] Backup db_backup_400.json failed: ",
           "[db-recovery] Backup db_backup_300.json failed: ",
           "[db-recovery] Found valid backup: db_backup_200.json",
       }) {
    EXPECT_NE(lines.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(lines.find("db_backup_100.json"), std::string::npos)
      << "the scan stops at the first usable one";
}

TEST_F(LoadTest, DbJsonThatIsNotUtf8IsRecoveredLikeOneThatFailsToParse) {
  // Without the ENC: prefix this is taken as plain text, so the bad bytes count as a parse failure
  // and not as a decrypt failure.
  write_db("\xFF\xFEgarbage");
  const auto newest = write_backup(100, sealed(marked(5), default_envelope()));

  auto store = make_store();
  EXPECT_EQ(store->initialize().at("closingStock"), 5);
  EXPECT_FALSE(store->read_only_reason());
  EXPECT_EQ(store->take_recovery_notice(), recovery_notice(newest));
  EXPECT_NE(diagnostics().find("[db-recovery] Main DB JSON parse failed — scanning backups…"),
            std::string::npos);
}

TEST_F(LoadTest, TheScanReportsWhyItFoundNothing) {
  // With no backup on disk there is nothing to scan. The second half adds one that cannot be
  // opened, which must give a different message.
  write_db(sealed(marked(1), foreign_envelope()));
  auto store = make_store();
  EXPECT_THROW(store->initialize(), DBLoadError);
  EXPECT_NE(diagnostics().find("[db-recovery] No backups available for recovery"),
            std::string::npos);

  write_backup(100, sealed(marked(2), foreign_envelope()));
  // A store that is already read-only still goes through the whole load and scan again.
  EXPECT_THROW(store->reload(), DBLoadError);
  EXPECT_NE(diagnostics().find("[db-recovery] All backups exhausted — no valid recovery found"),
            std::string::npos);
}

// One unusable file and what its load must report. kind is carried by the exception, while reason
// is what the store keeps and repeats when it refuses a write. The message is split in two because
// the parser's own detail stands between the parts.
struct FailedLoad {
  const char* what;
  std::string db_text;
  const char* kind;
  const char* reason;
  std::string message_start;
  std::string message_end;
};

TEST_F(LoadTest, AFileThatCannotBeLoadedMakesTheStoreReadOnlyAndIsNeverOverwritten) {
  const std::string parse_start = "Database file is corrupt (invalid JSON): ";
  const std::string parse_end =
      ". No valid backup was found. Restore from a backup or move db.json aside to start fresh.";
  const std::string decrypt_message =
      "Database file exists but could not be decrypted, and no valid backup was found. This "
      "usually means the file was created by a different installation. Restore from a backup "
      "(Admin → Backups) or move db.json out of the data folder to start fresh.";
  // Takes the version as text, since it must appear as the file has it: "1.5" is also newer than 1
  // and must not be rounded.
  const auto version_message = [](const char* v) {
    return std::string("Database was saved by a newer version of the app (v") + v +
           ", this app supports v1). Please upgrade Roomvale or restore from a compatible backup.";
  };
  const FailedLoad cases[] = {
      {"not JSON", "{\"rooms\": [", "parse", "parse_failed", parse_start, parse_end},
      {"empty file after a power loss", "", "parse", "parse_failed", parse_start, parse_end},
      {"bytes that are not UTF-8", "{\"rooms\": \"\xFF\xFE\"}", "parse", "parse_failed",
       parse_start, parse_end},
      {"JSON but not an object", "[1, 2]", "parse", "parse_failed", parse_start, parse_end},
      {"sealed text that is not JSON", default_envelope()->seal("{oops"), "parse", "parse_failed",
       parse_start, parse_end},
      {"another installation's file", sealed(marked(1), foreign_envelope()), "decrypt",
       "decrypt_failed", decrypt_message, ""},
      {"damaged envelope", "ENC:AAAA", "decrypt", "decrypt_failed", decrypt_message, ""},
      {"newer version", sealed({{"dbVersion", 2}}, default_envelope()), "version",
       "version_too_new", version_message("2"), ""},
      {"newer fractional version, plain", "{\"dbVersion\": 1.5}", "version", "version_too_new",
       version_message("1.5"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders go before each case, so that a backup from an earlier one cannot rescue the
    // load.
    fs::remove_all(data_dir());
    fs::remove_all(backup_dir());
    write_db(c.db_text);
    // A new store for each case, so no read-only state is carried over.
    auto store = make_store();
    try {
      store->initialize();
      ADD_FAILURE() << "load succeeded";
    } catch (const DBLoadError& e) {
      EXPECT_EQ(e.load_kind(), c.kind);
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with(c.message_start)) << message;
      EXPECT_TRUE(message.ends_with(c.message_end)) << message;
    }
    EXPECT_EQ(store->read_only_reason(), c.reason);
    // Reads keep working on the default document, while the save below must throw.
    EXPECT_EQ(store->read("users"), json::array()) << "reads answer the defaults";
    EXPECT_EQ(store->document(), default_document());
    EXPECT_EQ(error_of<DBReadOnlyError>([&] { store->save("rooms", json::array{1}); }),
              std::string("Database is read-only: ") + c.reason);
    // Compares the raw text, so even sealing the same content again would show up.
    EXPECT_EQ(read_db(), c.db_text) << "the damaged file is untouched";
    EXPECT_TRUE(backup_names().empty()) << "nothing reached the backup store";
  }
}

TEST_F(LoadTest, AFixedFileEndsTheReadOnlyStateOnReload) {
  write_db("garbage");
  auto store = make_store();
  EXPECT_THROW(store->initialize(), DBLoadError);
  ASSERT_EQ(store->read_only_reason(), "parse_failed");

  // The file is replaced behind the store's back, as a user repairing it would do. The reload has
  // to clear the reason before the save below can pass.
  write_sealed_db(marked(6));
  EXPECT_EQ(store->reload().at("closingStock"), 6);
  EXPECT_FALSE(store->read_only_reason());
  store->save("closingStock", 8);
  EXPECT_EQ(db_document().at("closingStock"), 8);
}

TEST_F(LoadTest, AReadFailureOtherThanAMissingFileIsRaisedUnchanged) {
  // Creates a directory at the path of db.json itself, so reading fails although something is
  // there.
  fs::create_directories(db_file() / "in-the-way");
  auto store = make_store();
  const auto error = error_of<std::exception>([&] { store->initialize(); });
  EXPECT_TRUE(error.starts_with("Failed to read " + db_file().string() + ": ")) << error;
  // The failure says nothing about the content, so the store is not marked read-only.
  EXPECT_FALSE(store->read_only_reason());
  // Had this been taken for a missing file, a fresh install would have been written and left a
  // backup.
  EXPECT_TRUE(backup_names().empty());
}

}  // namespace
}  // namespace roomvale::store::testing
