// The "Audit Trail": the log list as shown, and log deletion with the
// passkey, undoing exactly what each kind of movement did.
#include "core/common/clock.hpp"
#include "core/store/records/json_fields.hpp"
#include "tests/inventory/inventory_test_env.hpp"

namespace roomvale::inventory::testing {
namespace {

namespace json = boost::json;

class LogTest : public InventoryTest {
 protected:
  // Logs are kept newest first, so this has to be called right after the movement in question. It
  // throws when there are no logs.
  std::string newest_log_id() {
    return std::string(list("inventoryLogs").at(0).at("id").as_string());
  }
  // Uses call() and not ok(), so that a test can look at refusals as well as successes.
  bridge::Answer delete_log(const std::string& id,
                            const char* passkey = access::testing::kDefaultPasskey) {
    return call("inventory_log_delete", {{"id", id}, {"passkey", passkey}});
  }
  // main, godown 1, in use, currentStock
  std::vector<double> quantities(const std::string& id) {
    const json::object stored = item(id);
    return {held(id, "gd_main"), held(id, "gd_1"), store::number_or_zero(stored, "inUseCount"),
            store::number_or_zero(stored, "currentStock")};
  }
};

TEST_F(LogTest, EntriesAreWordedForTheTrail) {
  const std::string towel = add_item("Towel", 10, 0, "non_consumable", {{"category", "Linen"}});
  advance_ms(60'000);
  move(towel, "issue", 4, {{"issuedTo", "Room 101"}});
  advance_ms(60'000);
  move(towel, "transfer", 2.5, {{"toGodownId", "gd_gone"}, {"note", "to annex"}});
  json::array logs = list("inventoryLogs");
  // An entry with no date, logType or godown, whose item does not exist. It is added at the end,
  // in the oldest place, and shows up below as entries[3], where each gap has its substitute:
  // "N/A", "—", and "consume" derived from "taken".
  logs.emplace_back(
      json::object{{"id", "x"}, {"itemId", "gone"}, {"type", "taken"}, {"quantity", 1}});
  store_->save("inventoryLogs", logs);

  const auto listed = ok("inventory_logs_list");
  EXPECT_EQ(listed.at("total"), 4);
  const json::array entries = listed.at("entries").as_array();
  ASSERT_EQ(entries.size(), 4u);
  // The clock has not been advanced since the transfer, so now() still gives its time. Hour and
  // minute are computed in local time, not written out.
  const LocalDateTime at = Clock::to_local(now());
  char when[32];
  std::snprintf(when, sizeof when, "14 Mar, %02d:%02d", at.hour, at.minute);
  EXPECT_EQ(entries[0].at("when"), json::value(when));
  EXPECT_EQ(entries[0].at("movement"), "transfer");
  // The sign is the minus character U+2212, not a hyphen. A transfer counts as taken from its
  // source godown, hence the minus.
  EXPECT_EQ(entries[0].at("qtyText"), "\u22122.5 pcs");
  // A godown on record is shown by name; "gd_gone" is not on record and is shown by its id.
  EXPECT_EQ(entries[0].at("godownText"), "Main Store → gd_gone");
  EXPECT_EQ(entries[0].at("memo"), "to annex");
  EXPECT_EQ(entries[1].at("movement"), "issue → Room 101");
  // The issue was given no note.
  EXPECT_EQ(entries[1].at("memo"), "—");
  EXPECT_EQ(entries[2].at("qtyText"), "+10 pcs");
  EXPECT_EQ(entries[2].at("itemName"), "Towel");
  EXPECT_EQ(entries[2].at("itemCategory"), "Linen");
  EXPECT_EQ(entries[3].at("when"), "N/A");
  EXPECT_EQ(entries[3].at("itemName"), "—");
  EXPECT_EQ(entries[3].at("movement"), "consume");
  EXPECT_EQ(entries[3].at("godownText"), "—");
}

TEST_F(LogTest, ADateRangeKeepsWholeLocalDays) {
  const std::string soap = add_item("Soap", 10, 0, "consumable", {{"openingDate", "2026-03-01"}});
  move(soap, "consume", 1, {{"date", "2026-03-13"}});
  move(soap, "consume", 1);
  struct Case {
    const char* from;
    const char* to;
    std::size_t shown;
  };
  // There is one log each on 1, 13 and 14 March. Both ends of the range are included, so the same
  // day twice gives that whole day, and an empty end leaves the range open: from 2 March on there
  // are 2.
  const Case cases[] = {{"2026-03-13", "2026-03-13", 1},
                        {"2026-03-02", "", 2},
                        {"", "2026-03-01", 1},
                        {"2026-03-15", "", 0}};
  for (const auto& c : cases) {
    const auto listed = ok("inventory_logs_list", {{"from", c.from}, {"to", c.to}});
    EXPECT_EQ(listed.at("entries").as_array().size(), c.shown) << c.from << ".." << c.to;
    // The total counts all logs, whatever the range shows.
    EXPECT_EQ(listed.at("total"), 3);
  }
  // A movement after a listing is in the next one.
  move(soap, "consume", 1, {{"date", "2026-03-13"}});
  EXPECT_EQ(ok("inventory_logs_list", {{"from", "2026-03-13"}, {"to", "2026-03-13"}})
                .at("entries")
                .as_array()
                .size(),
            2u);
  EXPECT_EQ(refusal("inventory_logs_list", {{"from", "13.03.2026"}}),
            "Dates must be given as yyyy-MM-dd");
}

TEST_F(LogTest, DeletingALogUndoesItsMovement) {
  struct Case {
    const char* kind;
    json::object extra;
  };
  // Each from 10 in Main Store, 2 in Godown 1 and 3 in use.
  const Case cases[] = {
      {"purchase", {{"price", 5}}},       {"consume", {}},  {"issue", {}},
      {"return", {{"godownId", "gd_1"}}}, {"transfer", {}}, {"retire", {}},
  };
  for (const auto& c : cases) {
    // A new item for each kind, so one round cannot affect the next. 15 units, less 2 transferred
    // and 3 issued, leave the 10, 2 and 3 named above.
    const std::string id = add_item(std::string("Sheet ") + c.kind, 15, 0, "non_consumable");
    move(id, "transfer", 2, {{"toGodownId", "gd_1"}});
    move(id, "issue", 3);
    const auto before = quantities(id);
    move(id, c.kind, 2, c.extra);
    // Had the movement changed nothing, the check after the deletion would pass without proving an
    // undo.
    ASSERT_NE(quantities(id), before) << c.kind;
    const std::string log = newest_log_id();
    EXPECT_TRUE(delete_log(log).ok) << c.kind;
    EXPECT_EQ(quantities(id), before) << c.kind;
    EXPECT_EQ(record("inventoryLogs", log), json::object()) << c.kind;
  }

  // A correction is undone like the purchase or consumption it amounts to.
  const std::string soap = add_item("Soap", 10);
  ok("inventory_item_update", {{"id", soap},
                               {"name", "Soap"},
                               {"category", "General"},
                               {"itemType", "consumable"},
                               {"unit", "pcs"},
                               {"assetNature", "Current Asset"},
                               {"minThreshold", 5},
                               {"correction", {{"newTotal", 7}}}});
  // Taken after the correction, so the comparison below covers the deletion alone.
  const auto lines = list("transactions");
  ASSERT_TRUE(delete_log(newest_log_id()).ok);
  // The correction from 10 to 7 took 3 units out of Main Store; deleting its log puts them back.
  EXPECT_EQ(quantities(soap), (std::vector<double>{10, 0, 0, 10}));
  EXPECT_EQ(list("transactions"), lines);  // voucher lines stay
}

// The steps leave 5 units in Godown 1 and nothing elsewhere: 4 issued and returned, 10
// transferred, 5 consumed. Undoing the issue would need 4 in use, and undoing the transfer would
// need 10 in Godown 1.
TEST_F(LogTest, UnitsThatMovedOnCannotBeTakenBack) {
  const std::string towel = add_item("Towel", 10, 0, "non_consumable");
  move(towel, "issue", 4);
  const std::string issued = newest_log_id();
  move(towel, "return", 4);
  move(towel, "transfer", 10, {{"toGodownId", "gd_1"}});
  const std::string moved = newest_log_id();
  move(towel, "consume", 5, {{"godownId", "gd_1"}});
  const json::object before = stock_lists();
  EXPECT_EQ(delete_log(issued).error, "Only 0 pcs are in use");
  EXPECT_EQ(delete_log(moved).error, "Only 5 pcs available in this godown");
  EXPECT_EQ(stock_lists(), before);

  // Purchases keep the plain rule: taken back as far as there is stock.
  const std::string opening(list("inventoryLogs").back().at("id").as_string());
  ASSERT_TRUE(delete_log(opening).ok);
  // Taking back 10 stops at 0 for each figure: Main Store was already at 0 and currentStock goes
  // from 5 to 0. Godown 1 is not part of that log and keeps its 5.
  EXPECT_EQ(quantities(towel), (std::vector<double>{0, 5, 0, 0}));
}

TEST_F(LogTest, ThePasskeyIsAlwaysAskedAndWrongAnswersCount) {
  const std::string soap = add_item("Soap", 10);
  const std::string log = newest_log_id();
  // Switching the lock off does not spare the deletion its passkey.
  ok("security_lock_set", {{"enabled", false}});
  const json::object before = stock_lists();
  const auto wrong = delete_log(log, "0000");
  EXPECT_EQ(wrong.kind, ErrorKind::Denied);
  EXPECT_EQ(wrong.error, "Incorrect passkey");
  EXPECT_EQ(stock_lists(), before);
  // With the wrong answer above this makes five, and after these the right passkey is refused as
  // well.
  for (int i = 0; i < 4; ++i) delete_log(log, "0000");
  // Locked out now: even the right passkey waits.
  EXPECT_EQ(delete_log(log).kind, ErrorKind::Denied);
  // After 31 seconds the lockout is over, and the same call with the right passkey succeeds.
  advance_ms(31'000);
  EXPECT_TRUE(delete_log(log).ok);
  EXPECT_EQ(quantities(soap), (std::vector<double>{0, 0, 0, 0}));

  // A log whose item is gone is just removed.
  json::array logs = list("inventoryLogs");
  // The log says 2 were received, but there is no item to take them from.
  logs.emplace_back(
      json::object{{"id", "orphan"}, {"itemId", "gone"}, {"type", "received"}, {"quantity", 2}});
  store_->save("inventoryLogs", logs);
  EXPECT_TRUE(delete_log("orphan").ok);
  EXPECT_EQ(record("inventoryLogs", "orphan"), json::object());
  // The first deletion removed the record, so a second one finds nothing.
  EXPECT_EQ(delete_log("orphan").error, "Log not found");
}

}  // namespace
}  // namespace roomvale::inventory::testing
