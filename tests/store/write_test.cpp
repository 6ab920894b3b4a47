/*
 * Runs the store against a real data folder and checks that its memory, db.json and the backup
 * folder agree after each kind of write. The fixture gives every WriteTest a freshly initialized
 * store; the tests change it through saves, batches, counters, audit entries and restores, then
 * compare store->document() with the file read back. Failures are provoked on disk, by damaged
 * text or by files and folders put in the way. The backup clock and throttle are set through host
 * functions, outside the store, so tests that need an automatic backup reset the throttle first.
 * The KeyRules and BackupThrottle tests call plain functions on hand-made documents.
 */
#include <gtest/gtest.h>

#include <boost/json/array.hpp>
#include <limits>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/store/derived_cache.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/key_rules.hpp"
#include "core/store/records/default_records.hpp"
#include "core/store/store_errors.hpp"
#include "host/backup_store.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

// Uses each number as both id and number, so rooms({"101"}) is [{"id":"101","number":"101"}] and
// two lists are equal exactly when their numbers and order are.
json::array rooms(std::initializer_list<const char*> numbers) {
  json::array list;
  for (const char* number : numbers)
    list.push_back(json::object{{"id", number}, {"number", number}});
  return list;
}

class WriteTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    store = make_store();
    store->initialize();  // fresh install: db.json and one backup
  }

  // Sets raw values that no save operation would accept.
  void force(std::string_view key, json::value value) {
    // Goes through the general write, which has no per-key shape check, so counters can be given
    // text or null. The value is moved out inside the callback, which therefore must run only once
    // per call.
    store->write([&](const json::object&) {
      json::object set;
      set.emplace(key, std::move(value));
      return DataStore::Change{std::move(set), nullptr};
    });
  }

  std::unique_ptr<DataStore> store;
};

TEST_F(WriteTest, ASaveReplacesItsKeyAloneAndIsWhatTheNextRunLoads) {
  // A copy of the whole document, so the comparison below also catches a save that changes some
  // other key.
  const json::object before = store->document();
  store->save("rooms", rooms({"101", "102"}));

  json::object expected = before;
  expected["rooms"] = rooms({"101", "102"});
  EXPECT_EQ(store->document(), expected);
  EXPECT_EQ(db_document(), expected);
  // A second store on the same folder has none of the first one's memory, so this value can only
  // come from disk.
  EXPECT_EQ(make_store()->initialize().at("rooms"), expected.at("rooms"));
}

TEST(KeyRules, ReadsFallBackForFalseLikeValuesWhereTheDataApiSaysSo) {
  using Stored = std::optional<json::value>;  // nullopt: the key is not stored
  // The six states that count as false-like: absent, null, false, both zeros and the empty string.
  // An empty list or object is not among them.
  const std::vector<Stored> false_like = {std::nullopt,   json::value(nullptr), json::value(false),
                                          json::value(0), json::value(0.0),     json::value("")};
  struct Case {
    const char* key;
    std::vector<Stored> stored;  // each tried on its own
    std::optional<json::value>
        fallback;  // nullopt: the read answers the stored value (null when absent)
  };
  // Rows with false_like and a fallback replace all six states; those with nullopt pass them
  // through, so "rooms" stored as 0 reads as 0. The last three rows show that other values come
  // back untouched even in the wrong shape: "floors" stored as "text" stays "text".
  const Case cases[] = {
      {"floors", false_like, json::array()},
      {"users", false_like, json::array()},
      {"voidedBookings", false_like, json::array()},
      {"auditLogs", false_like, json::array()},
      {"closingStock", false_like, json::value(0)},
      {"bookingCounter", false_like, json::value(0)},
      {"backupSettings", false_like, default_backup_settings()},
      {"restaurantSettings", false_like, default_restaurant_settings()},
      {"rooms", false_like, std::nullopt},
      {"companyDetails", false_like, std::nullopt},
      {"restaurantCounter", false_like, std::nullopt},
      {"someLegacyKey", false_like, std::nullopt},
      {"floors", {json::array{1}, json::value("text"), json::value(true)}, std::nullopt},
      {"closingStock", {json::value(12.5), json::value("3")}, std::nullopt},
      {"backupSettings", {json::object{{"intervalMinutes", 5}}}, std::nullopt},
  };
  for (const auto& c : cases) {
    for (const auto& stored : c.stored) {
      json::object document{{"other", 1}};
      if (stored) document[c.key] = *stored;
      // An absent key without a fallback reads as null: "rooms" absent gives null, "rooms" stored
      // as false gives false, while "floors" gives [] for both.
      const json::value want = c.fallback ? *c.fallback : stored.value_or(nullptr);
      EXPECT_EQ(read_key(document, c.key), want)
          << c.key << " stored as " << (stored ? pretty(*stored) : "(absent)");
    }
  }
}

TEST_F(WriteTest, AFailedWriteLeavesMemoryAndFilesAsTheyWere) {
  store->save("rooms", rooms({"101"}));
  const json::object before = store->document();
  const std::string db_before = read_db();
  const auto backups_before = backup_names();

  // db.tmp cannot be created while a folder of that name is in the way.
  fs::create_directories(data_dir() / "db.tmp" / "blocker");
  // One entry for each way into the write path, since each prepares its change differently but
  // must leave nothing behind when the file step fails. The lambdas run only in the loop below.
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"save", [&] { store->save("rooms", rooms({"201"})); }},
      {"batch",
       [&] {
         store->batch_update({{"rooms", rooms({"301"})}, {"closingStock", 9}});
       }},
      {"new key",
       [&] {
         store->write([](const json::object&) {
           return DataStore::Change{{{"rooms", rooms({"401"})}, {"brandNewKey", 1}}, nullptr};
         });
       }},
      {"counter", [&] { store->draw_booking_number(); }},
      {"audit",
       [&] {
         store->append_audit_log({{"category", "system"}, {"action", "other"}, {"summary", "x"}});
       }},
  };
  for (const auto& [what, write] : writes) {
    const auto error = error_of<std::exception>(write);
    // Only the start of the message is compared. It also proves that the write failed at the tmp
    // file and was not refused earlier for another reason.
    EXPECT_TRUE(error.starts_with("Failed to create tmp file ")) << what << ": " << error;
    // Memory must not run ahead of the file: a change kept here would be written out by the next
    // successful save.
    EXPECT_EQ(store->document(), before) << what;
    EXPECT_EQ(read_db(), db_before) << what;
    EXPECT_EQ(backup_names(), backups_before) << what;
  }

  fs::remove_all(data_dir() / "db.tmp");
  // The same store must work again once the folder is gone. The check for brandNewKey shows that
  // the failed change did not ride along with this save.
  store->save("rooms", rooms({"501"}));
  EXPECT_EQ(db_document().at("rooms"), rooms({"501"}));
  EXPECT_FALSE(db_document().contains("brandNewKey"));
}

TEST_F(WriteTest, CountersAreDrawnInsideTheWriteAndFormattedWithTheHotelInitials) {
  // The drawn number contains a date, so the zone is pinned to keep it independent of the machine.
  // tzset makes the C library take up the changed variable.
  set_env("TZ", "UTC");
  ::tzset();
  Clock::set_source_for_tests([] { return std::int64_t{1772712000000}; });  // 2026-03-05 12:00 UTC
  store->save("companyDetails", json::object{{"name", "Hotel Sea Breeze Palace"}});
  // The counter holds the last number given out, not the next one: 41 stored means 42 is drawn
  // first.
  force("bookingCounter", 41);

  const auto first = store->draw_booking_number();
  const auto second = store->draw_booking_number();
  EXPECT_EQ(first.serial, 42);
  // Date as yymmdd, the initials of the four words of the hotel name, then the serial padded to
  // four digits.
  EXPECT_EQ(first.number, "260305-HSBP-0042");
  EXPECT_EQ(second.serial, 43);
  EXPECT_EQ(db_document().at("bookingCounter"), 43);

  // The restaurant counter runs on its own: it starts at 1 although bookings have reached 43, and
  // its numbers end in -R.
  EXPECT_EQ(store->draw_restaurant_number().number, "260305-HSBP-0001-R");
  EXPECT_EQ(store->draw_restaurant_number().number, "260305-HSBP-0002-R");
  EXPECT_EQ(db_document().at("restaurantCounter"), 2);

  // The stored value is turned into a whole number not below zero, then raised by one: "12" gives
  // 13, 7.9 is cut to 7 and gives 8, and -5 counts as 0 and gives 1. Text that is no number, null
  // and a list also count as 0.
  const std::pair<json::value, double> stored_then_next[] = {
      {"12", 13}, {"abc", 1}, {-5, 1}, {7.9, 8}, {nullptr, 1}, {json::array(), 1}};
  for (const auto& [stored, next] : stored_then_next) {
    force("bookingCounter", stored);
    EXPECT_EQ(store->draw_booking_number().serial, next) << pretty(stored);
  }
}

TEST_F(WriteTest, SetBookingCounterStoresAWholeNumberNotBelowZero) {
  // Fractions are cut off, numeric text is read, and negative or unusable values become 0; true is
  // not taken as 1. The result is the last number used, so storing 7 makes the next draw 8.
  const std::pair<json::value, json::value> given_then_stored[] = {
      {7.9, 7}, {-3, 0}, {"12", 12}, {"x", 0}, {nullptr, 0}, {true, 0}, {999999999, 999999999}};
  for (const auto& [given, stored] : given_then_stored) {
    store->set_booking_counter(given);
    EXPECT_EQ(db_document().at("bookingCounter"), stored) << pretty(given);
  }
}

TEST(BackupThrottle, ComesFromTheIntervalInMinutes) {
  const auto with = [](json::value interval) {
    return json::object{{"backupSettings", json::object{{"intervalMinutes", std::move(interval)}}}};
  };
  // Minutes times 60, cut to whole seconds: 0.5 gives 30, and 0.001 is 0.06 s and gives 0. A
  // missing, null or unreadable interval falls back to 60 s, whereas zero and negative ones give
  // 0. A product too large for the type stops at its maximum and does not wrap round.
  const std::pair<json::object, std::uint64_t> cases[] = {
      {with(5), 300},
      {with(0.5), 30},
      {with(nullptr), 60},
      {json::object{{"backupSettings", json::object{}}}, 60},
      {json::object{{"backupSettings", nullptr}}, 60},
      {json::object{}, 60},
      {with(0), 0},
      {with(-2), 0},
      {with(0.001), 0},
      {with("2"), 120},
      {with("soon"), 60},
      {with(1e30), std::numeric_limits<std::uint64_t>::max()},
  };
  for (const auto& [document, seconds] : cases) {
    EXPECT_EQ(backup_throttle_seconds(document), seconds) << pretty(json::value(document));
  }
}

TEST_F(WriteTest, AutomaticBackupsFollowTheThrottleAndManualOnesBypassIt) {
  std::uint64_t now = 1'800'000'000'000'000'000;
  // The clock counts nanoseconds and reads the local variable by reference, so each += below moves
  // time for the store.
  host::set_backup_clock([&now] { return now; });
  // Forgets the backup made during SetUp; the next save then makes one at once and starts the
  // window measured below.
  host::reset_backup_throttle();
  store->save("backupSettings", json::object{{"intervalMinutes", 0.5}});  // throttle 30 s
  // One backup from initialize and one from the save above.
  ASSERT_EQ(backup_names().size(), 2u);

  now += 10'000'000'000;  // +10 s
  store->save("rooms", rooms({"101"}));
  EXPECT_EQ(backup_names().size(), 2u) << "inside the throttle window";

  const auto manual = store->create_manual_backup();
  // Stops the test here if no name came back, because the next lines dereference it.
  ASSERT_TRUE(manual);
  EXPECT_EQ(backup_names().size(), 3u);
  EXPECT_EQ(read_file(backup_dir() / *manual), read_db()) << "the backup holds the db.json text";

  // 10 s + 21 s = 31 s since the automatic backup, just past the 30 s throttle, but only 21 s
  // since the manual one. A fourth backup therefore shows that a manual backup does not restart
  // the window.
  now += 21'000'000'000;  // 31 s after the automatic backup
  store->save("rooms", rooms({"102"}));
  EXPECT_EQ(backup_names().size(), 4u);
}

TEST_F(WriteTest, AFailedAutomaticBackupDoesNotStopTheMainWrite) {
  // No folder can be created below a plain file, so the backup path configured next is bound to
  // fail.
  write_file(root() / "afile", "a file where a folder should be");
  fs::remove_all(backup_dir());
  // Keeps data_path on the current folder, so that only the backups are led astray and the main
  // write can still succeed.
  write_file(config_dir() / "config.json", "{\"data_path\": \"" + data_dir().string() +
                                               "\", \"backup_path\": \"" +
                                               (root() / "afile" / "backups").string() + "\"}");
  write_file(data_dir() / "backups", "also in the way");  // the fallback backup folder
  // Without this the backup from SetUp could keep the save inside the throttle window; no backup
  // would be tried and no message logged.
  host::reset_backup_throttle();

  store->save("rooms", rooms({"101"}));
  EXPECT_EQ(db_document().at("rooms"), rooms({"101"}));
  EXPECT_NE(diagnostics().find("[backup] Backup creation failed (continuing with main write): "),
            std::string::npos);
  EXPECT_THROW(store->create_manual_backup(), std::exception) << "a manual backup reports it";
}

TEST_F(WriteTest, SavesAreRefusedForKeysWithoutASaveOperationOrOfTheWrongShape) {
  const std::string db_before = read_db();
  // The first five keys have no plain save at all, counters and the audit log among them, since
  // they change through their own calls. The others are savable but given the wrong shape. In the
  // last row rooms is valid and floors is not, and the whole batch must be refused.
  const std::pair<json::object, std::string> cases[] = {
      {{{"auditLogs", json::array()}}, "No save operation for the key auditLogs"},
      {{{"dbVersion", 2}}, "No save operation for the key dbVersion"},
      {{{"bookingCounter", 5}}, "No save operation for the key bookingCounter"},
      {{{"restaurantCounter", 5}}, "No save operation for the key restaurantCounter"},
      {{{"madeUpKey", 1}}, "No save operation for the key madeUpKey"},
      {{{"rooms", 5}}, "rooms must be a list"},
      {{{"users", nullptr}}, "users must be a list"},
      {{{"companyDetails", json::array()}}, "companyDetails must be an object or null"},
      {{{"closingStock", "12"}}, "closingStock must be a number"},
      {{{"rooms", rooms({"101"})}, {"floors", "none"}}, "floors must be a list"},
  };
  for (const auto& [values, message] : cases) {
    try {
      // A single key goes through save and several through batch_update, so both entry points are
      // held to the same messages.
      values.size() == 1 ? store->save(values.begin()->key(), values.begin()->value())
                         : store->batch_update(values);
      ADD_FAILURE() << "accepted " << message;
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid);
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  EXPECT_EQ(read_db(), db_before);
  // Still the empty list of a fresh install: the valid half of the mixed batch was not applied.
  EXPECT_EQ(store->read("rooms"), json::array());
}

TEST_F(WriteTest, ReadOnlyRefusesEveryWriteAndTouchesNoFile) {
  store->save("rooms", rooms({"101"}));
  const auto backup = store->create_manual_backup();
  ASSERT_TRUE(backup);
  // Keeps the text of a genuine backup in memory, because the backup folder is deleted before the
  // reload.
  const std::string good_backup = read_file(backup_dir() / *backup);
  write_db("{ damaged");
  // With db.json damaged and no backups left, reload has no good copy to turn to. It throws and
  // leaves the store read-only, which the rest of the test relies on.
  fs::remove_all(backup_dir());
  EXPECT_THROW(store->reload(), DBLoadError);
  fs::create_directories(backup_dir());
  write_file(backup_dir() / "db_backup_7.json", good_backup);  // usable, yet refused

  const auto backups_before = backup_names();
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"save", [&] { store->save("rooms", json::array()); }},
      {"batch",
       [&] {
         store->batch_update({{"closingStock", 1}});
       }},
      {"booking number", [&] { store->draw_booking_number(); }},
      {"restaurant number", [&] { store->draw_restaurant_number(); }},
      {"counter", [&] { store->set_booking_counter(3); }},
      {"audit",
       [&] {
         store->append_audit_log({{"category", "system"}, {"action", "other"}, {"summary", "x"}});
       }},
      {"manual backup", [&] { store->create_manual_backup(); }},
      {"restore", [&] { store->restore_backup("db_backup_7.json"); }},
  };
  for (const auto& [what, write] : writes) {
    // The reason in the message, parse_failed, comes from the reload above. Restore and manual
    // backup are refused like any other write.
    EXPECT_EQ(error_of<DBReadOnlyError>(write), "Database is read-only: parse_failed") << what;
  }
  EXPECT_EQ(read_db(), "{ damaged");
  EXPECT_EQ(backup_names(), backups_before);
}

TEST_F(WriteTest, RestoreReplacesTheWholeDocumentWithTheBackupsNormalised) {
  store->save("rooms", rooms({"101"}));
  const auto backup = store->create_manual_backup();
  ASSERT_TRUE(backup);
  // Changes one key the backup holds and fills another after it was made, so the restore must both
  // bring back and remove data.
  store->batch_update(
      {{"rooms", rooms({"201"})}, {"customers", json::array{json::object{{"id", "c1"}}}}});

  store->restore_backup(*backup);
  EXPECT_EQ(store->read("rooms"), rooms({"101"}));
  EXPECT_EQ(store->read("customers"), json::array());
  EXPECT_EQ(db_document(), store->document());

  // A bare plain-JSON backup is laid onto the defaults and normalised.
  write_file(backup_dir() / "db_backup_5.json", R"({"rooms": [{"id": "9"}], "oldKey": true})");
  store->restore_backup("db_backup_5.json");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  // The room keeps just its id; no number is added.
  EXPECT_EQ(store->read("rooms"), (json::array{json::object{{"id", "9"}}}));
  // The backup names no version, so this 1 comes from the defaults, while the unknown oldKey is
  // carried over.
  EXPECT_EQ(store->document().at("dbVersion"), 1);
  EXPECT_EQ(store->document().at("oldKey"), true);
  EXPECT_EQ(store->read("users").as_array().size(), 1u) << "the first account is created";
}

TEST_F(WriteTest, ARestoreThatCannotBeUsedChangesNothing) {
  store->save("rooms", rooms({"101"}));
  const json::object before = store->document();
  const std::string db_before = read_db();
  // Three files that exist but fail at different stages: sealed by another envelope, opened but
  // with too new a version, and cut off in the middle of the JSON.
  write_file(backup_dir() / "db_backup_1.json", foreign_envelope()->seal("{\"dbVersion\": 1}"));
  write_file(backup_dir() / "db_backup_2.json", default_envelope()->seal("{\"dbVersion\": 2}"));
  write_file(backup_dir() / "db_backup_3.json", "{\"rooms\": ");
  // The cut-off text is 10 characters long, hence position 10. db_backup_4.json is never written,
  // and db.json is refused for its name alone.
  const std::pair<const char*, const char*> cases[] = {
      {"db_backup_1.json",
       "Backup decryption failed — file may be corrupt or from a different installation"},
      {"db_backup_2.json",
       "Backup uses DB version 2 but this app only supports up to 1. Please update the app before "
       "restoring."},
      {"db_backup_3.json", "incomplete JSON at position 10"},
      {"db_backup_4.json", "Backup not found: db_backup_4.json"},
      {"db.json", "Unexpected backup filename"},
  };
  for (const auto& [name, message] : cases) {
    EXPECT_EQ(error_of<std::exception>([&] { store->restore_backup(name); }), message) << name;
  }
  EXPECT_EQ(store->document(), before);
  EXPECT_EQ(read_db(), db_before);
}

// An index built from the rooms is rebuilt after any change that may have
// touched them (a write naming the key, a failed write, a reload) and only then.
TEST_F(WriteTest, DerivedValuesAreRebuiltWhenTheirKeysMayHaveChanged) {
  store->save("rooms", rooms({"101"}));
  // Watches the single key "rooms"; the second template argument is the number of keys watched.
  DerivedCache<std::size_t, 1> room_count({"rooms"});
  int builds = 0;
  const auto count = [&] {
    return room_count.get(*store, [&](const json::object& document) {
      ++builds;
      return document.at("rooms").as_array().size();
    });
  };
  EXPECT_EQ(count(), 1u);
  store->save("closingStock", 5);
  store->append_audit_log({{"category", "system"}, {"action", "other"}, {"summary", "x"}});
  EXPECT_EQ(count(), 1u);
  // The second count was answered from the cache, although two writes had gone through in between.
  EXPECT_EQ(builds, 1) << "other keys changed only";

  store->save("rooms", rooms({"101", "102"}));
  EXPECT_EQ(count(), 2u);
  fs::create_directories(data_dir() / "db.tmp" / "blocker");
  // The failed save names rooms, so the cache may not trust its value. The rebuild must find the
  // two rooms still in memory, not the three refused.
  EXPECT_THROW(store->save("rooms", rooms({"1", "2", "3"})), std::exception);
  EXPECT_EQ(count(), 2u);
  fs::remove_all(data_dir() / "db.tmp");
  store->reload();
  EXPECT_EQ(count(), 2u);
  // First use, save, failed save and reload make four builds, even though the last two yield the
  // same count.
  EXPECT_EQ(builds, 4) << "the save, the failed save and the reload each rebuild";
}

}  // namespace
}  // namespace roomvale::store::testing
