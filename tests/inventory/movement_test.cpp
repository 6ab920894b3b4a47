// Single and bulk movements: what each kind does to the item, the refusals,
// the logs and the voucher lines.
#include <filesystem>

#include "core/common/clock.hpp"
#include "core/store/records/json_fields.hpp"
#include "tests/inventory/inventory_test_env.hpp"

namespace roomvale::inventory::testing {
namespace {

namespace json = boost::json;

class MovementTest : public InventoryTest {};

// currentStock counts the units in the godowns plus those in use. Issuing 4 of 10 therefore leaves
// 6 + 4 = 10 and a transfer leaves 10 as well, while a purchase raises it to 14 and a consumption
// lowers it to 6.
TEST_F(MovementTest, EachKindMovesTheUnitsItNames) {
  struct Case {
    const char* kind;
    json::object extra;
    double main, second, in_use, current;
    const char* direction;
  };
  // Every row starts from 10 in Main Store, none in Godown 1, none in use.
  const Case cases[] = {
      {"purchase", {{"godownId", "gd_1"}}, 10, 4, 0, 14, "received"},
      {"consume", {}, 6, 0, 0, 6, "taken"},
      {"issue", {{"issuedTo", "Room 101"}}, 6, 0, 4, 10, "taken"},
      {"transfer", {{"toGodownId", "gd_1"}}, 6, 4, 0, 10, "taken"},
  };
  for (const auto& c : cases) {
    // Each kind gets its own item, so every row starts from the same figures. Being
    // non-consumable, the towels can be issued.
    const std::string id = add_item(std::string("Towel ") + c.kind, 10, 0, "non_consumable");
    const auto answer = move(id, c.kind, 4, c.extra);
    const json::object stored = item(id);
    EXPECT_EQ(held(id, "gd_main"), c.main) << c.kind;
    EXPECT_EQ(held(id, "gd_1"), c.second) << c.kind;
    EXPECT_EQ(store::number_or_zero(stored, "inUseCount"), c.in_use) << c.kind;
    EXPECT_EQ(store::number_or_zero(stored, "currentStock"), c.current) << c.kind;
    // The answer carries the item as it was stored, so a caller need not read it again.
    EXPECT_EQ(answer.at("item"), stored) << c.kind;
    const json::object log = answer.at("log").as_object();
    EXPECT_EQ(log.at("type"), c.direction) << c.kind;
    EXPECT_EQ(log.at("logType"), c.kind) << c.kind;
    EXPECT_EQ(log.at("quantity"), 4) << c.kind;
    // The new log goes to the front of the list.
    EXPECT_EQ(list("inventoryLogs").at(0), log) << c.kind;
  }
  // Newest first: the transfer, the transfer item's opening stock, the issue.
  const auto issue_log = list("inventoryLogs").at(2).as_object();
  EXPECT_EQ(issue_log.at("issuedTo"), "Room 101");
  EXPECT_EQ(list("inventoryLogs").at(0).at("toGodownId"), "gd_1");

  // Issued towels come back and retire from use.
  const std::string towel = add_item("Bath Towel", 10, 0, "non_consumable");
  move(towel, "issue", 4);
  // A retired unit leaves both the count in use and currentStock, 4 to 3 and 10 to 9, while the 6
  // in Main Store are not touched.
  move(towel, "retire", 1);
  EXPECT_EQ(store::number_or_zero(item(towel), "inUseCount"), 3);
  EXPECT_EQ(store::number_or_zero(item(towel), "currentStock"), 9);
  EXPECT_EQ(held(towel, "gd_main"), 6);
  // Fractions are allowed: 3 − 2.5 leaves 0.5 in use. These values are exact in binary, so they
  // can be compared with EXPECT_EQ.
  move(towel, "return", 2.5, {{"godownId", "gd_1"}});
  EXPECT_EQ(store::number_or_zero(item(towel), "inUseCount"), 0.5);
  EXPECT_EQ(held(towel, "gd_1"), 2.5);
}

TEST_F(MovementTest, RefusalsNameWhatIsThereAndChangeNothing) {
  const std::string soap = add_item("Hand Soap", 10);
  struct Case {
    const char* kind;
    double quantity;
    json::object extra;
    const char* text;
  };
  // Stock is checked in the godown the units leave, not over the whole item: taking 1 from Godown
  // 1 fails although Main Store holds 10. The test clock stands on 14 March 2026, so the 15th is
  // the first day refused as being after today.
  const Case cases[] = {
      {"consume", 12, {}, "Only 10 pcs available in this godown"},
      {"consume", 1, {{"godownId", "gd_1"}}, "Only 0 pcs available in this godown"},
      {"issue", 10.5, {}, "Only 10 pcs available in this godown"},
      {"return", 1, {}, "Only 0 pcs are in use"},
      {"retire", 1, {}, "Only 0 pcs are in use to retire"},
      {"transfer", 1, {{"toGodownId", "gd_main"}}, "Source and destination must be different"},
      {"transfer", 11, {}, "Only 10 pcs in source godown"},
      {"purchase", 0, {}, "Enter a valid quantity"},
      {"consume", -3, {}, "Enter a valid quantity"},
      {"purchase", 1, {{"date", "2026-03-15"}}, "The date cannot be after today"},
      {"purchase", 1, {{"date", "14/03/2026"}}, "Dates must be given as yyyy-MM-dd"},
      {"steal", 1, {}, "Unknown movement: steal"},
  };
  // Taken once before all the refusals, so the comparison at the end covers every one of them.
  const json::object before = stock_lists();
  for (const auto& c : cases) {
    // A copy, because the rows are const and the three common fields still have to be added.
    json::object args = c.extra;
    args["itemId"] = soap;
    args["kind"] = c.kind;
    args["quantity"] = c.quantity;
    EXPECT_EQ(refusal("inventory_move", args), c.text) << c.kind;
  }
  EXPECT_EQ(refusal("inventory_move", {{"itemId", "nope"}, {"kind", "purchase"}, {"quantity", 1}}),
            "Item not found");
  EXPECT_EQ(stock_lists(), before);
}

// A purchase posts one line and a consumption posts two, a credit on the item's ledger and a debit
// on "l7". Each amount is quantity × price in whole rupees, with the half rounded up: 3 × 33.5 =
// 100.5 becomes 101.
TEST_F(MovementTest, PurchaseAndConsumptionPostWholeRupeesAgainstTheItemsLedger) {
  const std::string soap = add_item("Hand Soap", 10);
  const std::string ledger(item(soap).at("ledgerId").as_string());
  ASSERT_FALSE(ledger.empty());

  const auto bought =
      move(soap, "purchase", 3, {{"price", 33.5}, {"godownId", "gd_1"}, {"date", "2026-03-10"}});
  const json::object log = bought.at("log").as_object();
  const json::object line = bought.at("transactions").at(0).as_object();
  // A movement dated by day alone is stored at noon local time; the log and its voucher line carry
  // the same moment.
  const std::string noon_on_the_10th =
      Clock::iso_utc(Clock::from_local({2026, 3, 10, 12, 0, 0, 0}));
  EXPECT_EQ(log.at("date"), json::value(noon_on_the_10th));
  EXPECT_EQ(log.at("price"), 33.5);
  // Ids are numbers kept as text. The line takes the number after its log's, so the two differ
  // although they were made together.
  EXPECT_EQ(line.at("id"),
            json::value(std::to_string(std::stoll(std::string(log.at("id").as_string())) + 1)));
  EXPECT_EQ(line.at("date"), json::value(noon_on_the_10th));
  EXPECT_EQ(line.at("amount"), 101);  // 100.5 in whole rupees
  EXPECT_EQ(line.at("voucherType"), "Payment");
  EXPECT_EQ(line.at("ledgerId"), json::value(ledger));
  EXPECT_EQ(line.at("paymentMode"), "Cash");
  EXPECT_EQ(line.at("isDebit"), true);
  EXPECT_EQ(line.at("description"), "Purchased 3 pcs of Hand Soap → Godown 1");
  EXPECT_EQ(line.at("metadata"), json::object({{"type", "inventory_purchase"},
                                               {"itemId", soap},
                                               {"item", "Hand Soap"},
                                               {"quantity", 3},
                                               {"unit", "pcs"},
                                               {"rate", 33.5},
                                               {"godownId", "gd_1"}}));
  // A purchase with a price sets the item's last price, which the consumption below relies on.
  EXPECT_EQ(item(soap).at("lastPrice"), 33.5);

  // No price is given, so the last one is used: 2 × 33.5 = 67 on both halves. No godown is given
  // either, so the units come out of Main Store.
  const auto used = move(soap, "consume", 2, {{"note", "Lobby"}});
  const json::array pair = used.at("transactions").as_array();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].at("ledgerId"), json::value(ledger));
  EXPECT_EQ(pair[0].at("isDebit"), false);
  EXPECT_EQ(pair[1].at("ledgerId"), "l7");
  EXPECT_EQ(pair[1].at("isDebit"), true);
  const std::string credit(pair[0].at("id").as_string()), debit(pair[1].at("id").as_string());
  EXPECT_EQ(credit.substr(credit.size() - 3), "-cr");
  // std::stoll stops at the first character that is not a digit, so it reads the credit's id
  // without its "-cr" ending. The debit has the next number and no ending.
  EXPECT_EQ(std::stoll(debit), std::stoll(credit) + 1);
  for (const auto& half : pair) {
    EXPECT_EQ(half.at("amount"), 67);
    EXPECT_EQ(half.at("description"), "Consumed 2 pcs of Hand Soap — Lobby");
    EXPECT_EQ(half.at("metadata").at("type"), "inventory_consume");
  }
  // One line from the purchase and two from the consumption.
  EXPECT_EQ(list("transactions").size(), 3u);

  // No price: the stock comes in, the price stays, nothing is posted.
  const auto unpriced = move(soap, "purchase", 5);
  // The answer has an empty array here, not a missing field.
  EXPECT_EQ(unpriced.at("transactions"), json::array());
  EXPECT_EQ(item(soap).at("lastPrice"), 33.5);
  // Issues, returns, transfers and retirements post nothing either.
  EXPECT_EQ(move(soap, "transfer", 1).at("transactions"), json::array());
  EXPECT_EQ(list("transactions").size(), 3u);
}

TEST_F(MovementTest, WithoutAnyGodownStockLandsInTheMainStoreId) {
  // The default godowns can be deleted because nothing has been stocked yet.
  ok("godown_delete", {{"id", "gd_main"}});
  ok("godown_delete", {{"id", "gd_1"}});
  const std::string soap = add_item("Hand Soap", 0);
  // "gd_main" serves as the place for stock even when no godown record has that id. The
  // consumption below finds the units there again: 2 − 1 = 1.
  EXPECT_EQ(move(soap, "purchase", 2).at("log").at("godownId"), "gd_main");
  move(soap, "consume", 1);
  EXPECT_EQ(item(soap).at("godownStock"), json::object({{"gd_main", 1}}));
}

TEST_F(MovementTest, BulkConsumptionTakesWhatTheGodownHoldsAndBulkPurchasePostsPerLedger) {
  const std::string soap = add_item("Hand Soap", 10, 4);
  const std::string towel = add_item("Bath Towel", 0, 0, "non_consumable");
  const std::string mop = add_item("Mop", 0);
  // A single movement of 12 out of 10 is refused; here the row is cut to the 10 there are. The
  // towel has no stock and the mop's quantity is not a number, so neither is moved.
  ok("inventory_bulk_move", {{"kind", "consume"},
                             {"rows",
                              {{{"itemId", soap}, {"quantity", 12}},
                               {{"itemId", towel}, {"quantity", 3}},
                               {{"itemId", mop}, {"quantity", "x"}}}}});
  EXPECT_EQ(held(soap, "gd_main"), 0);
  EXPECT_EQ(store::number_or_zero(item(soap), "currentStock"), 0);
  const json::object taken = list("inventoryLogs").at(0).as_object();
  EXPECT_EQ(taken.at("quantity"), 10);
  EXPECT_EQ(taken.at("description"), "Bulk consume");
  const json::array lines = list("transactions");
  ASSERT_EQ(lines.size(), 2u);
  // 10 units actually taken × 4 = 40, on each half of the pair.
  EXPECT_EQ(lines[0].at("amount"), 40);
  EXPECT_EQ(lines[0].at("description"), "Bulk consume: 10 pcs of Hand Soap");
  // The audit keeps what was entered; the towel, with nothing there, was skipped.
  const json::array audit = list("auditLogs");
  // Worked out from the 12 entered, not the 10 taken: 12 × 4 = 48. The summary of the whole call
  // is newer than the entry of its item and so comes first.
  EXPECT_EQ(audit.at(0).at("summary"), "Bulk consume on 1 item(s) — total ₹48");
  EXPECT_EQ(audit.at(1).at("summary"), "Bulk consume: Hand Soap × 12 @ ₹4");

  // Without a ledger the towel's purchase is not posted; the mop's is.
  json::array items = list("inventory");
  for (auto& entry : items)
    if (entry.at("id") == json::value(towel)) entry.as_object()["ledgerId"] = "";
  // The loop changed a copy of the list; the blank ledger takes effect with this save.
  store_->save("inventory", items);

  const auto bought =
      ok("inventory_bulk_move", {{"kind", "purchase"},
                                 {"date", "2026-03-01"},
                                 {"godownId", "gd_1"},
                                 {"rows",
                                  {{{"itemId", towel}, {"quantity", 2}, {"price", 100}},
                                   {{"itemId", mop}, {"quantity", 1.5}, {"price", 99}},
                                   {{"itemId", soap}, {"quantity", 0}}}}});
  // The towel and the mop. The soap's row has a quantity of 0 and is left out.
  EXPECT_EQ(bought, json::object({{"updated", 2}}));
  // The towel's stock still comes in, although its purchase has no ledger to be posted to.
  EXPECT_EQ(held(towel, "gd_1"), 2);
  EXPECT_EQ(item(mop).at("lastPrice"), 99);
  const json::array after = list("transactions");
  // The two lines of the consumption and one new line, the mop's: 1.5 × 99 = 148.5, posted as 149.
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].at("amount"), 149);  // 148.5
  EXPECT_EQ(after[0].at("metadata").at("itemId"), json::value(mop));
  const std::string noon = Clock::iso_utc(Clock::from_local({2026, 3, 1, 12, 0, 0, 0}));
  EXPECT_EQ(after[0].at("date"), json::value(noon));
  EXPECT_EQ(list("inventoryLogs").at(0).at("date"), json::value(noon));

  // A negative quantity drops the row, as 0 does, and a call with no row left is refused as a
  // whole.
  EXPECT_EQ(refusal("inventory_bulk_move",
                    {{"kind", "purchase"}, {"rows", {{{"itemId", soap}, {"quantity", -1}}}}}),
            "Enter quantity for at least one item");
}

TEST_F(MovementTest, AFailedWriteChangesNothingInMemoryOrOnDisk) {
  const std::string soap = add_item("Hand Soap", 10, 5);
  const json::object before = stock_lists();
  const std::string disk_before = read_db();
  // A directory now stands under the name "db.tmp", so no file can be written there. The snapshots
  // of memory and disk were taken before this.
  std::filesystem::create_directories(data_dir() / "db.tmp");  // the write cannot land

  const auto answer = call("inventory_move",
                           {{"itemId", soap}, {"kind", "purchase"}, {"quantity", 2}, {"price", 7}});
  EXPECT_FALSE(answer.ok);
  // Failed and not Invalid: the request itself was in order, and the saving went wrong.
  EXPECT_EQ(answer.kind, ErrorKind::Failed);
  // A correction is tried too, as it changes the item, its logs and its voucher lines in one go.
  EXPECT_FALSE(call("inventory_item_update", {{"id", soap},
                                              {"name", "Hand Soap"},
                                              {"category", "General"},
                                              {"itemType", "consumable"},
                                              {"unit", "pcs"},
                                              {"assetNature", "Current Asset"},
                                              {"minThreshold", 5},
                                              {"correction", {{"newTotal", 3}}}})
                   .ok);
  // The lists come from the store in memory, so they would show a change kept there although it
  // never reached the disk.
  EXPECT_EQ(stock_lists(), before);
  EXPECT_EQ(read_db(), disk_before);
}

}  // namespace
}  // namespace roomvale::inventory::testing
