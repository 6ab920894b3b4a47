// Items and godowns: adding with a ledger and opening stock, deletion with
// its postings, bulk edit and delete, godowns, the overview figures and who
// may change what.
#include "core/common/clock.hpp"
#include "core/store/records/json_fields.hpp"
#include "tests/inventory/inventory_test_env.hpp"

namespace roomvale::inventory::testing {
namespace {

namespace json = boost::json;

class CatalogueTest : public InventoryTest {};

// The opening stock of 4 at 150 goes into the new ledger's opening balance as 600, so no voucher
// line is posted for it. The ledger is found or made by the item's name, which is why the second
// towel ends up on the same one.
TEST_F(CatalogueTest, AddingMakesTheLedgerOnceAndLogsTheOpeningStock) {
  const std::string towel =
      add_item("Bath Towel", 4, 150, "non_consumable",
               {{"godownId", "gd_1"}, {"openingDate", "2026-03-02"}, {"minThreshold", 0}});
  const json::object stored = item(towel);
  // A threshold of 0 given on adding is stored as 5. Compare the bulk edit below, where "-4" is
  // stored as 0.
  EXPECT_EQ(stored.at("minThreshold"), 5);
  EXPECT_EQ(stored.at("godownStock"), json::object({{"gd_1", 4}}));
  EXPECT_EQ(stored.at("currentStock"), 4);
  const json::object ledger = record("ledgers", std::string(stored.at("ledgerId").as_string()));
  EXPECT_EQ(ledger.at("name"), "Bath Towel");
  EXPECT_EQ(ledger.at("groupId"), "11");  // Stock-in-hand
  EXPECT_EQ(ledger.at("openingBalance"), 600);
  const json::object log = list("inventoryLogs").at(0).as_object();
  EXPECT_EQ(log.at("description"), "Opening stock");
  // A date given as a plain day is stored as noon local time of that day, written in UTC.
  EXPECT_EQ(log.at("date"),
            json::value(Clock::iso_utc(Clock::from_local({2026, 3, 2, 12, 0, 0, 0}))));
  EXPECT_EQ(list("transactions"), json::array());

  // A second item of that name shares the ledger and leaves its balance.
  const std::string again = add_item("Bath Towel", 10, 10);
  EXPECT_EQ(item(again).at("ledgerId"), stored.at("ledgerId"));
  // The whole record is compared: the second towel's 10 × 10 = 100 must not be added to the 600
  // already there.
  EXPECT_EQ(record("ledgers", std::string(stored.at("ledgerId").as_string())), ledger);
  // Fixed assets go to their own group; an empty opening leaves no log.
  const std::string fridge =
      add_item("Fridge", 0, 0, "consumable", {{"assetNature", "Fixed Asset"}});
  EXPECT_EQ(record("ledgers", std::string(item(fridge).at("ledgerId").as_string())).at("groupId"),
            "7");
  // The two towels' opening stocks. The fridge came with 0 units and wrote no log.
  EXPECT_EQ(list("inventoryLogs").size(), 2u);

  EXPECT_EQ(refusal("inventory_item_add", {{"name", "X"},
                                           {"category", "General"},
                                           {"itemType", "durable"},
                                           {"unit", "pcs"},
                                           {"assetNature", "Current Asset"}}),
            "Item type must be consumable or non_consumable");
}

// Five lines exist before the deletion: the soap's purchase, its consumption pair, the twin's
// purchase and the old line. The soap's purchase and the old line go, while the consumption pair
// stays although it belongs to the deleted item.
TEST_F(CatalogueTest, DeletingRemovesOnlyThisItemsPurchasesAndASharedLedgerStays) {
  const std::string soap = add_item("Soap", 10, 10);
  const std::string twin = add_item("Soap", 0);
  move(soap, "purchase", 2, {{"price", 10}});
  move(soap, "consume", 1);
  move(twin, "purchase", 3, {{"price", 10}});
  json::array lines = list("transactions");
  // An older line without itemId is matched by the name.
  lines.emplace_back(json::object{{"id", "old"},
                                  {"amount", 5},
                                  {"metadata", {{"type", "inventory_adjust"}, {"item", "Soap"}}}});
  // list() answers a copy, so the added line counts only once it is saved back.
  store_->save("transactions", lines);
  const std::string ledger(item(soap).at("ledgerId").as_string());

  ok("inventory_item_delete", {{"id", soap}});
  EXPECT_EQ(item(soap), json::object());
  for (const auto& log : list("inventoryLogs")) EXPECT_EQ(log.at("itemId"), json::value(twin));
  const json::array left = list("transactions");
  ASSERT_EQ(left.size(), 3u);  // the twin's purchase and the consumption pair
  EXPECT_EQ(left[0].at("metadata").at("itemId"), json::value(twin));
  EXPECT_EQ(left[1].at("metadata").at("type"), "inventory_consume");
  // The twin has the same name and so the same ledger, which must outlive the soap.
  EXPECT_NE(record("ledgers", ledger), json::object());
  EXPECT_EQ(list("auditLogs").at(0).at("summary"), "Deleted inventory item — Soap");
  // 10 opening + 2 purchased − 1 consumed = 11, the stock just before the deletion.
  EXPECT_EQ(list("auditLogs").at(0).at("metadata").at("lastStock"), 11);

  // Once nothing names it any more, the ledger goes with the last item.
  store_->save("transactions", json::array());
  // The lines were emptied first because the consumption pair left by the soap would still be
  // posted to this ledger.
  ok("inventory_item_delete", {{"id", twin}});
  EXPECT_EQ(record("ledgers", ledger), json::object());
  EXPECT_EQ(refusal("inventory_item_delete", {{"id", twin}}), "Item not found");
}

TEST_F(CatalogueTest, BulkEditAndDelete) {
  const std::string a = add_item("Soap", 1);
  const std::string b = add_item("Shampoo", 2);
  const std::string c = add_item("Mop", 3);
  // Blanks in the category and an empty threshold both count as not filled in, so nothing is left
  // to update.
  EXPECT_EQ(refusal("inventory_bulk_edit", {{"ids", {a}}, {"category", " "}, {"minThreshold", ""}}),
            "Enter at least one field to update");
  EXPECT_EQ(ok("inventory_bulk_edit",
               {{"ids", {a, b}}, {"category", " Toiletries "}, {"minThreshold", "-4"}}),
            json::object({{"updated", 2}}));
  EXPECT_EQ(item(a).at("category"), "Toiletries");
  // The threshold comes as text; a negative number is raised to 0 rather than refused.
  EXPECT_EQ(item(b).at("minThreshold"), 0);
  EXPECT_EQ(item(c).at("category"), "General");
  EXPECT_EQ(list("auditLogs").at(0).at("summary"), "Bulk-edited 2 inventory item(s)");

  EXPECT_EQ(ok("inventory_bulk_delete", {{"ids", {a, c}}}), json::object({{"deleted", 2}}));
  EXPECT_EQ(list("inventory").size(), 1u);
  // Each item had one opening log. Those of the soap and the mop went with their items, the
  // shampoo's stays.
  EXPECT_EQ(list("inventoryLogs").size(), 1u);
  // Audit entries are newest first, so the mop, the last id in the request, comes before the soap.
  EXPECT_EQ(list("auditLogs").at(0).at("summary"), "Bulk delete: Mop");
  EXPECT_EQ(list("auditLogs").at(1).at("summary"), "Bulk delete: Soap");
}

TEST_F(CatalogueTest, GodownsAreSavedAndOnlyEmptyOnesDeleted) {
  const auto cold = ok("godown_save", {{"name", "  Cold Storage "}, {"description", "Kitchen"}});
  const std::string id(cold.at("id").as_string());
  EXPECT_EQ(id.substr(0, 3), "gd_");
  // Godowns are kept in the order they were added, unlike logs and items: the new one follows the
  // two default godowns.
  EXPECT_EQ(list("godowns").at(2), cold);
  EXPECT_EQ(cold.at("name"), "Cold Storage");
  // With an id the command edits that record; without one it makes a new godown. An unknown id is
  // refused below and does not create a record.
  ok("godown_save", {{"id", id}, {"name", "Freezer"}});
  EXPECT_EQ(record("godowns", id).at("name"), "Freezer");
  EXPECT_EQ(refusal("godown_save", {{"name", "   "}}), "Godown name is required");
  EXPECT_EQ(refusal("godown_save", {{"id", "gd_x"}, {"name", "X"}}), "Godown not found");

  const std::string fish = add_item("Fish", 2, 0, "consumable", {{"godownId", id}});
  EXPECT_EQ(refusal("godown_delete", {{"id", id}}),
            "Cannot delete godown with stock. Transfer stock first.");
  move(fish, "consume", 2, {{"godownId", id}});
  ok("godown_delete", {{"id", id}});
  EXPECT_EQ(list("godowns").size(), 2u);
  // The item keeps the emptied godown's id with a quantity of 0, even after the godown is deleted.
  // What blocks a deletion is therefore the quantity held, not the presence of the key.
  EXPECT_EQ(item(fish).at("godownStock"), json::object({{id, 0}}));
}

// The bed sheet ends with 10 in Main Store, 4 in Godown 1 and 6 in use: 10 opening + 10 purchased,
// then 4 transferred and 6 issued. The purchase names no price, so the item's price stays 100.
TEST_F(CatalogueTest, OverviewFiguresAndFilters) {
  const std::string linen = add_item("Bed Sheet", 10, 100, "non_consumable", {{"minThreshold", 3}});
  move(linen, "purchase", 10);
  move(linen, "transfer", 4, {{"toGodownId", "gd_1"}});
  move(linen, "issue", 6);
  const std::string soap = add_item("Hand Soap", 5, 2, "consumable", {{"minThreshold", 5}});
  const std::string empty = add_item("Mop", 0);

  const auto all = ok("inventory_overview");
  // Valuation is 14 bed sheets in store × 100 + 5 soaps × 2 = 1410. The soap and the mop make up
  // "lowOrOut", and the bed sheet alone is healthy.
  EXPECT_EQ(all.at("cards"), json::object({{"totalValuation", 1410},
                                           {"skus", 3},
                                           {"healthy", 1},
                                           {"lowOrOut", 2},
                                           {"godowns", 2},
                                           {"inUse", 6},
                                           {"nonConsumableSkus", 1}}));
  const json::array items = all.at("items").as_array();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].at("id"), json::value(empty));  // newest first
  const json::object& sheet = items[2].as_object();
  EXPECT_EQ(sheet.at("inStore"), 14);
  EXPECT_EQ(sheet.at("totalOwned"), 20);
  // Value covers the 14 units in store; the 6 in use count towards "totalOwned" but not here.
  EXPECT_EQ(sheet.at("value"), 1400);
  EXPECT_EQ(sheet.at("level"), "ok");
  // The soap holds 5 with a threshold of 5: reaching the threshold is already low.
  EXPECT_EQ(items[1].at("low"), true);
  EXPECT_EQ(items[1].at("level"), "low");
  EXPECT_EQ(items[0].at("level"), "out");
  // Main Store holds 10 bed sheets and 5 soaps, so 10 × 100 + 5 × 2 = 1010. The mop has no units
  // there and is not among its 2 SKUs.
  EXPECT_EQ(all.at("godowns").at(0),
            json::object({{"id", "gd_main"},
                          {"name", "Main Store"},
                          {"description", "Primary storage — default location for all stock"},
                          {"skus", 2},
                          {"qty", 15},
                          {"value", 1010}}));

  struct Case {
    json::object filter;
    std::vector<std::string> ids;
  };
  // "low" leaves out items with no stock, although the card counts both together. The search
  // ignores case and matches part of a name, and an empty search filters nothing. Expected ids are
  // listed newest first.
  const Case cases[] = {
      {{{"level", "low"}}, {soap}},
      {{{"level", "out"}}, {empty}},
      {{{"itemType", "non_consumable"}}, {linen}},
      {{{"search", "SOAP"}}, {soap}},
      {{{"category", "General"}, {"search", ""}}, {empty, soap, linen}},
  };
  for (const auto& c : cases) {
    const auto shown = ok("inventory_overview", c.filter);
    std::vector<std::string> ids;
    for (const auto& entry : shown.at("items").as_array())
      ids.emplace_back(entry.at("id").as_string());
    EXPECT_EQ(ids, c.ids) << json::serialize(c.filter);
    // The cards describe the whole stock, so a filter must not change them.
    EXPECT_EQ(shown.at("cards"), all.at("cards"));
  }
}

TEST_F(CatalogueTest, AManagerSeesTheStockButChangesNothing) {
  const std::string soap = add_item("Soap", 4);
  sign_in_as("manager");
  EXPECT_EQ(ok("inventory_overview").at("items").as_array().size(), 1u);
  EXPECT_EQ(ok("inventory_logs_list").at("total"), 1);
  // stock_lists() reads the store directly and not through a command, so it works whatever the
  // signed-in role may do.
  const json::object before = stock_lists();
  EXPECT_EQ(refusal("inventory_move", {{"itemId", soap}, {"kind", "consume"}, {"quantity", 1}},
                    ErrorKind::Denied),
            "You do not have permission to do this (edit_inventory)");
  // The text is not compared here, but refusal() itself checks that the call failed and that the
  // kind is Denied.
  refusal("godown_save", {{"name", "Annex"}}, ErrorKind::Denied);
  refusal("inventory_item_delete", {{"id", soap}}, ErrorKind::Denied);
  EXPECT_EQ(stock_lists(), before);
}

}  // namespace
}  // namespace roomvale::inventory::testing
