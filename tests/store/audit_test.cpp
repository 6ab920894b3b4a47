/*
 * Checks how audit entries reach the auditLogs list of the stored document, first through the
 * store's own append and then through the logger that wraps it. The fixture pins the clock and
 * initialises a store; the tests then append and read the list back from the stored document. That
 * list runs newest first, so index 0 is the latest append. The store raises an error for an entry
 * it refuses, while the logger turns the failures tried here into diagnostics lines.
 */
#include <gtest/gtest.h>

#include <boost/json/array.hpp>
#include <regex>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/store_errors.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

class AuditTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Pinned before the store is made, so times taken while loading and appending are known:
    // 1700000000123 ms is 2023-11-14T22:13:20.123Z.
    Clock::set_source_for_tests([] { return std::int64_t{1700000000123}; });
    store = make_store();
    store->initialize();
  }
  // Returns a copy, so a list taken earlier does not change with later appends.
  json::array stored_logs() { return db_document().at("auditLogs").as_array(); }

  std::unique_ptr<DataStore> store;
};

TEST_F(AuditTest, AnEntryIsStampedAndPutFirst) {
  store->append_audit_log({{"category", "booking"}, {"action", "create"}, {"summary", "first"}});
  // The fields come in a scrambled order, with an id and an unknown key, to show that the store
  // picks the order, makes the id and drops what it does not know.
  const auto entry = store->append_audit_log({{"summary", "New booking B1 — Asha"},
                                              {"action", "create"},
                                              {"category", "booking"},
                                              {"entityId", "B1"},
                                              {"amount", 1500},
                                              {"metadata", {{"rooms", json::array{"101", "102"}}}},
                                              {"id", "caller's id is not kept"},
                                              {"colour", "dropped"}});
  const std::string id(entry.at("id").as_string());
  EXPECT_TRUE(std::regex_match(id, std::regex("a_1700000000123_[0-9a-z]{7}"))) << id;
  EXPECT_EQ(entry.at("timestamp"), "2023-11-14T22:13:20.123Z");
  // Boost.JSON compares objects without regard to member order, so the order needs a check of its
  // own.
  std::vector<std::string> keys;
  for (const auto& member : entry) keys.emplace_back(member.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "timestamp", "category", "action", "summary",
                                            "entityId", "amount", "metadata"}));

  const auto logs = stored_logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0], entry);
  EXPECT_EQ(logs[1].at("summary"), "first");
  // Under the pinned clock the time part of both ids is the same; the seven-character tail has to
  // tell them apart.
  EXPECT_NE(logs[0].at("id"), logs[1].at("id"));
}

TEST_F(AuditTest, TheTrailKeepsTheNewestTenThousand) {
  json::array full;
  for (int i = 0; i < 10000; ++i) full.push_back(json::object{{"id", "old_" + std::to_string(i)}});
  // Puts the full list in place with one write instead of 10000 appends.
  store->write([&](const json::object&) {
    return DataStore::Change{{{"auditLogs", full}}, nullptr};
  });
  store->append_audit_log({{"category", "system"}, {"action", "other"}, {"summary", "10001st"}});
  const auto logs = stored_logs();
  ASSERT_EQ(logs.size(), 10000u);
  EXPECT_EQ(logs[0].at("summary"), "10001st");
  // The append moves each old entry down by one: old_0 goes to index 1, old_9998 to 9999, and
  // old_9999 falls off the end.
  EXPECT_EQ(logs[1].at("id"), "old_0");
  EXPECT_EQ(logs[9999].at("id"), "old_9998");
}

TEST_F(AuditTest, MalformedEntriesAreRefusedBeforeAnythingIsWritten) {
  const std::string db_before = read_db();
  const json::object base{{"category", "system"}, {"action", "other"}, {"summary", "s"}};
  // Copies the valid entry and sets one field, so a case can fail for that field alone. It
  // replaces a required field such as category and adds an optional one such as amount.
  const auto with = [&](const char* key, json::value value) {
    json::object entry = base;
    entry[key] = std::move(value);
    return entry;
  };
  json::object no_summary = base;
  no_summary.erase("summary");
  const std::pair<json::object, const char*> cases[] = {
      {no_summary, "Audit entry needs the text field summary"},
      {with("category", 3), "Audit entry field category must be a text"},
      {with("action", nullptr), "Audit entry field action must be a text"},
      {with("amount", "150"), "Audit entry field amount must be a number"},
      {with("entityId", 42), "Audit entry field entityId must be a text"},
      {with("metadata", json::array{1}), "Audit entry field metadata must be an object"},
      {with("performedBy", "admin"), "Audit entry field performedBy must be an object"},
  };
  for (const auto& [entry, message] : cases) {
    try {
      store->append_audit_log(entry);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid);
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Sealing takes a fresh IV each time, so even a rewrite of the same content would change this
  // text.
  EXPECT_EQ(read_db(), db_before);
}

TEST_F(AuditTest, TheLoggerStampsTheSignedInUserThroughItsSeam) {
  AuditLogger logger(*store);
  logger.system("config", "nobody signed in");
  json::value user =
      json::object{{"id", "u1"},        {"username", "asha"},  {"displayName", "Asha"},
                   {"role", "manager"}, {"passwordHash", "x"}, {"salt", "y"}};
  // The lambda holds a reference, so user must outlive the logger's calls.
  logger.set_current_user([&user] { return user; });
  logger.booking("create", "with a user", {"B7", 2500.0, json::object{{"status", "advance"}}});

  const auto logs = stored_logs();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_FALSE(logs[1].as_object().contains("performedBy"));
  // An exact match: a copied passwordHash or salt would fail it.
  EXPECT_EQ(logs[0].at("performedBy"),
            (json::object{
                {"id", "u1"}, {"displayName", "Asha"}, {"username", "asha"}, {"role", "manager"}}));
  EXPECT_EQ(logs[0].at("entityId"), "B7");
  EXPECT_EQ(logs[0].at("amount"), 2500);
  EXPECT_EQ(logs[0].at("metadata"), (json::object{{"status", "advance"}}));
}

TEST_F(AuditTest, ShorthandsFixTheCategory) {
  AuditLogger logger(*store);
  logger.booking("create", "1");
  logger.transaction("update", "2");
  logger.ledger("create", "3");
  logger.inventory("delete", "4");
  logger.customer("update", "5");
  logger.system("restore", "6");
  std::vector<std::string> categories;
  // Read newest first, so the expected list is the calls above in reverse.
  for (const auto& entry : stored_logs()) categories.emplace_back(entry.at("category").as_string());
  EXPECT_EQ(categories, (std::vector<std::string>{"system", "customer", "inventory", "ledger",
                                                  "transaction", "booking"}));
}

TEST_F(AuditTest, AFailureToRecordNeverReachesTheCaller) {
  AuditLogger logger(*store);
  logger.set_current_user([]() -> json::value { throw std::runtime_error("session lost"); });
  EXPECT_NO_THROW(logger.system("other", "seam fails"));
  EXPECT_NE(diagnostics().find("[audit] failed to log: session lost"), std::string::npos);

  // Clears the throwing seam, so that the next failure can come from the store.
  logger.set_current_user({});
  write_db("{ damaged");
  fs::remove_all(backup_dir());  // nothing to recover from
  // The failed reload is what turns the store read-only for the next call.
  EXPECT_THROW(store->reload(), DBLoadError);
  EXPECT_NO_THROW(logger.system("other", "store is read-only"));
  EXPECT_NE(diagnostics().find("[audit] failed to log: Database is read-only: parse_failed"),
            std::string::npos);
}

}  // namespace
}  // namespace roomvale::store::testing
