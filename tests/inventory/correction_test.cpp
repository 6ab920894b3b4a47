// The stock correction of the edit dialog: the counted total in one godown,
// the adjust log and the ledger re-sync.
#include "core/store/records/json_fields.hpp"
#include "tests/inventory/inventory_test_env.hpp"

namespace roomvale::inventory::testing {
namespace {

namespace json = boost::json;

class CorrectionTest : public InventoryTest {
 protected:
  // The item's details together with a correction, as one update request. The name is saved along
  // with the rest, so a test on an item not called "Soap" has to pass its name or the item is
  // renamed.
  json::object update(const std::string& id, json::object correction, const char* name = "Soap") {
    return {{"id", id},
            {"name", name},
            {"category", "General"},
            {"itemType", "consumable"},
            {"unit", "pcs"},
            {"assetNature", "Current Asset"},
            {"minThreshold", 5},
            {"correction", std::move(correction)}};
  }
  // 10 in Main Store, 10 in Godown 1, bought at 10 and partly used.
  std::string twenty_soaps() {
    // This leaves three voucher lines: one for the purchase and two for the consumption. The
    // opening stock posts none.
    const std::string id = add_item("Soap", 10, 10);
    move(id, "purchase", 12, {{"godownId", "gd_1"}, {"price", 10}});
    move(id, "consume", 2, {{"godownId", "gd_1"}});
    return id;
  }
};

// Correcting 20 to 15 at 12.25 replaces the item's three lines with a single purchase of the whole
// new total: 15 × 12.25 = 183.75, posted as 184. The lines are matched by item id, since the twin
// has the same name and must keep its own.
TEST_F(CorrectionTest, ACountedTotalReplacesTheItemsLinesWithOnePurchase) {
  const std::string id = twenty_soaps();
  // Another item of the same name keeps its own lines.
  const std::string twin = add_item("Soap", 0);
  move(twin, "purchase", 1, {{"price", 30}});
  // Three lines of the first soap and one of the twin.
  ASSERT_EQ(list("transactions").size(), 4u);

  const auto saved = ok("inventory_item_update", update(id, {{"newTotal", 15}, {"price", 12.25}}));
  // The request names no godown, so the difference of 5 comes out of Main Store.
  EXPECT_EQ(held(id, "gd_main"), 5);
  EXPECT_EQ(held(id, "gd_1"), 10);
  EXPECT_EQ(saved.at("currentStock"), 15);
  EXPECT_EQ(saved.at("lastPrice"), 12.25);
  const json::object log = list("inventoryLogs").at(0).as_object();
  EXPECT_EQ(log.at("type"), "taken");
  EXPECT_EQ(log.at("logType"), "adjust");
  // The quantity is the size of the difference; its direction is in "type".
  EXPECT_EQ(log.at("quantity"), 5);
  EXPECT_EQ(log.at("description"), "Stock adjusted: 20 → 15 pcs");

  const json::array lines = list("transactions");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("voucherType"), "Purchase");
  // An ordinary purchase is posted as a "Payment" in "Cash"; the re-synced line differs in both
  // fields.
  EXPECT_EQ(lines[0].at("paymentMode"), "Journal");
  EXPECT_EQ(lines[0].at("amount"), 184);  // 183.75
  EXPECT_EQ(lines[0].at("description"), "Stock re-synced — Soap (20 → 15 pcs)");
  EXPECT_EQ(lines[0].at("metadata").at("quantity"), 15);
  EXPECT_EQ(lines[0].at("metadata").at("rate"), 12.25);
  EXPECT_EQ(lines[0].at("metadata").at("resynced"), true);
  EXPECT_EQ(lines[1].at("metadata").at("itemId"), json::value(twin));
  EXPECT_EQ(list("auditLogs").at(0).at("summary"),
            "Re-synced ledger for Soap (3 entries replaced with 1)");
}

TEST_F(CorrectionTest, UnitsInUseAreCutFirstAndGrowthLandsInTheChosenGodown) {
  const std::string towel = add_item("Towel", 10, 5, "non_consumable");
  move(towel, "issue", 6);
  struct Case {
    double total;
    const char* godown;
    double main, second, in_use;
  };
  // The rows build on each other, starting from 4 in Main Store and 6 in use. Going to 12 adds 2
  // to Godown 1. Going to 8 takes 4 from Main Store and leaves the 6 in use. A total of 4 is below
  // the number in use, so that count drops to 4 and Godown 1 is emptied.
  const Case cases[] = {{12, "gd_1", 4, 2, 6}, {8, "gd_main", 0, 2, 6}, {4, "gd_1", 0, 0, 4}};
  for (const auto& c : cases) {
    json::object args = update(towel, {{"newTotal", c.total}, {"godownId", c.godown}}, "Towel");
    // update() sends "consumable", so the towel's own type has to be put back.
    args["itemType"] = "non_consumable";
    const auto saved = ok("inventory_item_update", args);
    EXPECT_EQ(held(towel, "gd_main"), c.main) << c.total;
    EXPECT_EQ(held(towel, "gd_1"), c.second) << c.total;
    EXPECT_EQ(store::number_or_zero(saved.as_object(), "inUseCount"), c.in_use) << c.total;
    EXPECT_EQ(store::number_or_zero(saved.as_object(), "currentStock"), c.total) << c.total;
  }
}

TEST_F(CorrectionTest, TotalsAGodownCannotCoverAreRefused) {
  const std::string id = twenty_soaps();
  const json::object before = stock_lists();
  // 20 → 5 would need 15 out of a godown holding 10.
  for (const char* godown : {"gd_main", "gd_1"}) {
    // Both godowns hold 10, so the missing 5 could come from the other one, but the correction
    // draws on the chosen godown alone.
    EXPECT_EQ(refusal("inventory_item_update", update(id, {{"newTotal", 5}, {"godownId", godown}})),
              "Only 10 pcs available in this godown")
        << godown;
  }
  EXPECT_EQ(refusal("inventory_item_update", update(id, {{"newTotal", -1}})),
            "Enter a valid quantity");
  // The total of 25 is acceptable here, so the refusal can come from the price alone. The blank
  // name below is tried the same way.
  EXPECT_EQ(refusal("inventory_item_update", update(id, {{"newTotal", 25}, {"price", -2}})),
            "Enter a valid price");
  json::object blank = update(id, {{"newTotal", 25}});
  blank["name"] = "  ";
  EXPECT_EQ(refusal("inventory_item_update", blank), "Item name is required");
  EXPECT_EQ(stock_lists(), before);
}

TEST_F(CorrectionTest, AnUnchangedTotalSavesOnlyTheDetails) {
  const std::string id = twenty_soaps();
  const json::array lines = list("transactions");
  const auto saved =
      ok("inventory_item_update", update(id, {{"newTotal", 20}, {"price", 99}}, "Lux Soap"));
  EXPECT_EQ(saved.at("name"), "Lux Soap");
  // With the total unchanged the price of 99 is not taken over, and the item keeps 10.
  EXPECT_EQ(saved.at("lastPrice"), 10);
  // The posted lines are left as they were, still with the old name in them.
  EXPECT_EQ(list("transactions"), lines);
  EXPECT_EQ(list("auditLogs").at(0).at("summary"), "Item details updated — Lux Soap");
}

TEST_F(CorrectionTest, ThePreviewWordsTheDelta) {
  const std::string id = twenty_soaps();
  EXPECT_EQ(ok("inventory_correction_preview", {{"id", id}, {"newTotal", 20}}),
            json::object({{"current", "Current: 20 pcs"}, {"delta", nullptr}}));
  // Without a price the item's last price is used: 2.5 × 10 = 25.
  EXPECT_EQ(ok("inventory_correction_preview", {{"id", id}, {"newTotal", 22.5}}).at("delta"),
            "▲ Delta: +2.5 pcs · Finance adjustment: ₹25");
  // A price in the request takes precedence: 3 × 3 = 9. The amount has no sign, as the arrow and
  // the quantity show the direction.
  EXPECT_EQ(
      ok("inventory_correction_preview", {{"id", id}, {"newTotal", 17}, {"price", 3}}).at("delta"),
      "▼ Delta: -3 pcs · Finance adjustment: ₹9");
}

}  // namespace
}  // namespace roomvale::inventory::testing
