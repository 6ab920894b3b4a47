// The Stock tab's commands: items, movements with their postings, the list
// answer, permissions, and the category and unit lists.
#include <gtest/gtest.h>

#include "tests/restaurant/restaurant_test_env.hpp"

namespace roomvale::restaurant::testing {
namespace {

namespace key = store::key;

// Drives the Stock tab through its commands as the signed-in administrator, then reads the stored
// lists to see what each command wrote.
class StockCommandsTest : public RestaurantTest {
 protected:
  // Only the id is taken from the item, so an older copy can be passed again and the movement
  // still starts from the stored level. A null price means the item's last price. The answer is
  // the item after the movement.
  json::object move(const json::object& item, const char* type, json::value quantity,
                    json::value price = nullptr, const char* note = "") {
    return ok("restaurant_stock_move", {{"id", item.at("id")},
                                        {"type", type},
                                        {"quantity", quantity},
                                        {"price", price},
                                        {"note", note}})
        .as_object();
  }
};

TEST_F(StockCommandsTest, NewItemTakesDefaultsAndLogsItsOpeningStockWithoutPosting) {
  // The item below has a price, so 2.5 at 320 could have been posted as 800. Comparing the whole
  // list shows that opening stock never becomes a voucher line.
  const auto transactions_before = list(key::kTransactions);
  const auto saved = ok("restaurant_stock_save", {{"id", ""},
                                                  {"name", "  Paneer "},
                                                  {"category", " "},
                                                  {"unit", ""},
                                                  {"lastPrice", 320},
                                                  {"minThreshold", nullptr},
                                                  {"openingStock", 2.5}})
                         .as_object();
  // The part after the prefix is made by the command, so only the prefix can be compared.
  EXPECT_EQ(saved.at("id").as_string().subview(0, 5), "rstk_");
  EXPECT_EQ(saved.at("name"), "Paneer");
  EXPECT_EQ(saved.at("category"), "General");
  EXPECT_EQ(saved.at("unit"), "pcs");
  EXPECT_EQ(saved.at("currentStock"), 2.5);
  EXPECT_EQ(saved.at("minThreshold"), 0);
  EXPECT_EQ(saved.at("isActive"), true);
  // New items go to the end of the stock list, whereas logs and transactions have the newest
  // first.
  EXPECT_EQ(list(key::kRestaurantStock).back(), saved);

  const auto logs = list(key::kRestaurantStockLogs);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(logs[0].at("id").as_string().ends_with("-open")) << logs[0].at("id");
  // Opening stock is logged under the type purchase. Only the id suffix and the description tell
  // it from a real buy.
  EXPECT_EQ(logs[0].at("type"), "purchase");
  EXPECT_EQ(logs[0].at("quantity"), 2.5);
  EXPECT_EQ(logs[0].at("price"), 320);
  EXPECT_EQ(logs[0].at("description"), "Opening stock");
  EXPECT_EQ(list(key::kTransactions), transactions_before);
  EXPECT_EQ(newest_audit().at("summary"), "Restaurant stock created: Paneer");
  EXPECT_EQ(newest_audit().at("category"), "inventory");

  // Editing keeps the level, ignores a typed opening stock, and brings a
  // disabled item back.
  ok("restaurant_stock_disable", {{"id", saved.at("id")}});
  EXPECT_EQ(newest_audit().at("summary"), "Restaurant stock disabled: Paneer");
  const auto edited = ok("restaurant_stock_save", {{"id", saved.at("id")},
                                                   {"name", "Paneer block"},
                                                   {"category", "Dairy"},
                                                   {"unit", "kg"},
                                                   {"lastPrice", 300},
                                                   {"minThreshold", 1},
                                                   {"openingStock", 9}})
                          .as_object();
  // The level stays at 2.5 although the edit sent 9. After the first save, levels change through
  // movements, which leave a log.
  EXPECT_EQ(edited.at("currentStock"), 2.5);
  EXPECT_EQ(edited.at("isActive"), true);
  EXPECT_EQ(list(key::kRestaurantStock).size(), 1u);
  // Still one log, so the ignored opening stock left no trace of a movement that did not happen.
  EXPECT_EQ(list(key::kRestaurantStockLogs).size(), 1u);
  EXPECT_EQ(newest_audit().at("action"), "update");
}

TEST_F(StockCommandsTest, ItemSaveRefusesBadInputAndChangesNothing) {
  // A valid item: blank texts and nulls are accepted and replaced by defaults. Each case below
  // spoils one field, so its message can come from nothing else.
  const auto base = json::object{{"id", ""},
                                 {"name", "Rice"},
                                 {"category", ""},
                                 {"unit", ""},
                                 {"lastPrice", nullptr},
                                 {"minThreshold", nullptr},
                                 {"openingStock", nullptr}};
  // Works on a copy of the base, so one case's bad value does not carry over into the next.
  const auto with = [&](const char* field, json::value value) {
    json::object args = base;
    args[field] = std::move(value);
    return args;
  };
  // An unknown id is refused rather than saved as a new item; only an empty id creates one. The
  // price given as the text "40" is refused for its kind and is not converted.
  const struct {
    json::object args;
    const char* error;
  } cases[] = {
      {with("name", "   "), "Item name is required"},
      {with("openingStock", -1), "Enter a valid quantity"},
      {with("minThreshold", -0.5), "Enter a valid quantity"},
      {with("lastPrice", -3), "Enter a valid price"},
      {with("id", "rstk_nowhere"), "Stock item not found"},
      {with("lastPrice", "40"), "argument 'lastPrice' must be a number or null"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal("restaurant_stock_save", c.args), c.error);
}

TEST_F(StockCommandsTest, MovementsFollowTheirRulesAndRefusalsChangeNothing) {
  // Purchase adds, consume subtracts and adjust sets: 12 counted on 7 held gives 12, not 19. Using
  // exactly the 7 held is allowed and 7.5 is not.
  const struct {
    const char* type;
    double quantity;
    json::value price;
    double level;       // expected currentStock afterwards, from 7 at price 40
    double last_price;  // expected lastPrice afterwards
    const char* error;  // or nullptr
  } cases[] = {
      {"purchase", 3, 45, 10, 45, nullptr},
      {"purchase", 0.5, nullptr, 7.5, 40, nullptr},  // no price: the last one
      {"consume", 7, nullptr, 0, 40, nullptr},
      {"consume", 7.5, nullptr, 7, 40, "Only 7 kg in stock"},
      {"adjust", 12, nullptr, 12, 40, nullptr},
      {"adjust", 0, nullptr, 7, 40, "Enter a valid quantity"},
      {"consume", -1, nullptr, 7, 40, "Enter a valid quantity"},
      {"purchase", 1, -2, 7, 40, "Enter a valid price"},
      {"spoil", 1, nullptr, 7, 40, "Unknown movement type: spoil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.quantity));
    // Every row gets its own item with 7 held at price 40, so the expected numbers do not depend
    // on the order of the rows.
    const auto item =
        stock_item(std::string("Onion ") + c.type + std::to_string(c.quantity), 7, 40);
    const json::object args{{"id", item.at("id")},
                            {"type", c.type},
                            {"quantity", c.quantity},
                            {"price", c.price},
                            {"note", ""}};
    if (c.error) {
      // The level and price of a refused row are not compared one by one; the helper checks that
      // the whole stored file is unchanged.
      EXPECT_EQ(refusal("restaurant_stock_move", args), c.error);
      continue;
    }
    const auto moved = ok("restaurant_stock_move", args).as_object();
    // A level may be stored as an integer or as a double, and converting it lets both compare with
    // the table's doubles.
    EXPECT_EQ(moved.at("currentStock").to_number<double>(), c.level);
    EXPECT_EQ(moved.at("lastPrice").to_number<double>(), c.last_price);
    const auto log = list(key::kRestaurantStockLogs).at(0).as_object();
    EXPECT_EQ(log.at("type"), c.type);
    // For an adjustment this is the counted quantity, 12, not the difference of 5 from the level
    // before.
    EXPECT_EQ(log.at("quantity").to_number<double>(), c.quantity);
    // A purchase logs its price even when none was typed and the last one was used. The other
    // types have no price key at all, not a null one.
    EXPECT_EQ(log.contains("price"), std::string(c.type) == "purchase");
  }
}

TEST_F(StockCommandsTest, QuantitiesStayFreeOfBinaryDrift) {
  auto item = stock_item("Salt", 5);
  // The comparison below is exact. Plain double arithmetic would go 4.8, 4.6, 4.3999999999999995,
  // so each step has to be rounded back to a decimal value.
  for (int i = 0; i < 3; ++i) item = move(item, "consume", 0.2);
  EXPECT_EQ(item.at("currentStock"), 4.4);
  item = move(item, "purchase", 0.1);
  item = move(item, "purchase", 0.2);
  // 0.1 and 0.2 do not add up exactly in binary either; 4.4 has to become 4.7 with nothing left
  // over.
  EXPECT_EQ(item.at("currentStock"), 4.7);
  EXPECT_EQ(newest_audit().at("summary"), "Restaurant stock purchase: Salt +0.2 kg");
}

TEST_F(StockCommandsTest, FirstPricedBuyMakesTheLedgerAndPaysCashInWholeRupees) {
  const auto item = stock_item("Tomato");
  // Counted after the item is saved, so the one ledger more found below is due to the purchase,
  // not to creating the item.
  const auto ledgers_before = list(key::kLedgers).size();
  const auto transactions_before = list(key::kTransactions).size();

  const auto bought = move(item, "purchase", 2.5, 45);
  const auto ledgers = list(key::kLedgers);
  ASSERT_EQ(ledgers.size(), ledgers_before + 1);
  const auto& ledger = ledgers.back().as_object();
  const std::string ledger_id(ledger.at("id").as_string());
  ASSERT_TRUE(ledger_id.ends_with("_rstk_lg")) << ledger_id;
  // The suffix "_rstk_lg" is 8 characters long; what stands before it is the time stamp that the
  // voucher line's id must share.
  const std::string ms = ledger_id.substr(0, ledger_id.size() - 8);  // the purchase's stamp
  EXPECT_EQ(ledger.at("name"), "Restaurant: Tomato");
  EXPECT_EQ(ledger.at("groupId"), "11");
  EXPECT_EQ(bought.at("ledgerId"), ledger.at("id"));
  // The stored item must hold the ledger id as well as the answer, or the next purchase would make
  // a second ledger.
  EXPECT_EQ(list(key::kRestaurantStock).back().at("ledgerId"), ledger.at("id"));

  const auto transactions = list(key::kTransactions);
  ASSERT_EQ(transactions.size(), transactions_before + 1);
  const auto& line = transactions[0].as_object();
  EXPECT_EQ(line.at("id"), json::value(ms + "-rstkbuy"));
  // 2.5 × 45 = 112.5, and the half rounds up.
  EXPECT_EQ(line.at("amount"), 113);  // 112.5 by the one rounding rule
  EXPECT_EQ(line.at("voucherType"), "Payment");
  EXPECT_EQ(line.at("type"), "Asset");
  // One line is enough for a purchase: the payment mode stands for the cash side, so the debit on
  // the stock ledger has no separate credit line.
  EXPECT_EQ(line.at("paymentMode"), "Cash");
  EXPECT_EQ(line.at("isDebit"), true);
  EXPECT_EQ(line.at("category"), "Tomato");
  EXPECT_EQ(line.at("description"), "Restaurant: purchased 2.5 kg of Tomato");
  // The metadata keeps the exact quantity and rate, from which the rounded amount can be worked
  // out again.
  EXPECT_EQ(line.at("metadata"), json::object({{"type", "restaurant_stock_purchase"},
                                               {"itemId", item.at("id")},
                                               {"item", "Tomato"},
                                               {"quantity", 2.5},
                                               {"rate", 45}}));
  const auto audit = newest_audit();
  EXPECT_EQ(audit.at("action"), "create");
  EXPECT_EQ(audit.at("summary"), "Restaurant stock purchase: Tomato +2.5 kg");
  // The audit entry carries the rounded amount that was posted, not 112.5.
  EXPECT_EQ(audit.at("amount"), 113);

  // Later buys reuse the ledger; an unpriced one and Use post nothing.
  advance_ms(5);
  // No price is given, so the last one applies: 10 × 45 = 450. The note takes the place of the
  // made-up description.
  move(bought, "purchase", 10, nullptr, "weekly");
  EXPECT_EQ(list(key::kLedgers).size(), ledgers_before + 1);
  EXPECT_EQ(list(key::kTransactions)[0].at("amount"), 450);
  EXPECT_EQ(list(key::kTransactions)[0].at("description"), "weekly");
  // A price of 0 is not the same as null: it does not fall back to 45, so the purchase is worth
  // nothing and no line is made.
  move(bought, "purchase", 1, 0);
  move(bought, "consume", 1);
  // Two lines for four movements: the first buy and the weekly one.
  EXPECT_EQ(list(key::kTransactions).size(), transactions_before + 2);
}

TEST_F(StockCommandsTest, StockLedgerGoesUnderTheGroupNamedStockInHand) {
  // Group 11 is where the ledger goes in the test above. Here it loses its name and another group
  // bears the name, so a lookup by the fixed id would still answer 11 and fail.
  json::array groups = list(key::kLedgerGroups);
  for (auto& group : groups)
    if (group.at("id") == "11") group.as_object()["name"] = "Closing goods";
  groups.push_back(
      json::object{{"id", "g_kitchen"}, {"name", "Stock-in-hand"}, {"nature", "Asset"}});
  store_->save(key::kLedgerGroups, groups);

  // The first priced purchase makes the ledger, so the groups have to be saved before it.
  move(stock_item("Milk"), "purchase", 2, 30);
  EXPECT_EQ(list(key::kLedgers).back().at("groupId"), "g_kitchen");
}

TEST_F(StockCommandsTest, ListAnswersLowFlagsAndTheFiftyNewestMovements) {
  stock_item("Ghee", nullptr);  // threshold 1, nothing held
  // Fields left out count like nulls: the item starts with nothing held, in the default category
  // and unit.
  ok("restaurant_stock_save", {{"id", ""}, {"name", "Zero"}, {"minThreshold", 0}});
  const auto full = stock_item("Flour", 60);
  // 55 × 0.5 takes 27.5 of the 60, which leaves 32.5, well above the threshold of 1.
  for (int i = 0; i < 55; ++i) move(full, "consume", 0.5);

  const auto answer = ok("restaurant_stock_list").as_object();
  const auto& items = answer.at("items").as_array();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].at("low"), true);
  // An item is low when its level is at the threshold, not only below it.
  EXPECT_EQ(items[1].at("low"), true);  // 0 held at threshold 0
  EXPECT_EQ(items[2].at("low"), false);
  // The count covers all movements, not just the 50 sent: 55 uses and Flour's opening stock. The
  // two items without opening stock have no log.
  EXPECT_EQ(answer.at("logCount"), 56);
  ASSERT_EQ(answer.at("logs").as_array().size(), 50u);
  EXPECT_EQ(answer.at("logs").at(0), list(key::kRestaurantStockLogs).at(0));
  EXPECT_EQ(answer.at("activeCount"), 3);
  EXPECT_EQ(answer.at("categories").at(0).at("name"), "Vegetables");
  EXPECT_EQ(answer.at("units").at(6).at("name"), "bunch");
  // Ghee and Flour; the item saved without a category or unit counts under the defaults instead.
  EXPECT_EQ(answer.at("categoryCounts").at("Vegetables"), 2);
  EXPECT_EQ(answer.at("unitCounts").at("kg"), 2);
}

TEST_F(StockCommandsTest, ReadsNeedViewAndChangesNeedEdit) {
  // Made while the administrator is still signed in, since the roles below may not create items.
  const auto item = stock_item("Sugar", 4);
  sign_in_as("receptionist");
  // The kind matters: the helper expects Invalid unless told otherwise, and a missing permission
  // has to answer Denied.
  refusal("restaurant_stock_list", {}, ErrorKind::Denied);
  sign_in_as("accountant", {"view_restaurant"});
  EXPECT_TRUE(call("restaurant_stock_list").ok);
  // The view permission let the list through just above, yet a movement needs the edit permission,
  // which the message names.
  EXPECT_EQ(
      refusal("restaurant_stock_move",
              {{"id", item.at("id")}, {"type", "consume"}, {"quantity", 1}}, ErrorKind::Denied),
      "You do not have permission to do this (edit_restaurant)");
  refusal("restaurant_stock_unit_add", {{"name", "tin"}}, ErrorKind::Denied);
}

TEST_F(StockCommandsTest, UnitsAndCategoriesAreNamesTheItemsHoldAsText) {
  const auto tin = ok("restaurant_stock_unit_add", {{"name", " tin "}}).as_object();
  EXPECT_EQ(tin.at("name"), "tin");
  // Seven units are there from the start, so a new one is placed eighth.
  EXPECT_EQ(tin.at("sortOrder"), 8);
  EXPECT_EQ(tin.at("id").as_string().subview(0, 3), "su_");
  EXPECT_EQ(newest_audit().at("summary"), "Stock unit added: tin");
  // Names are compared without regard to case, so "KG" clashes with the existing "kg".
  EXPECT_EQ(refusal("restaurant_stock_unit_add", {{"name", "KG"}}), "Already exists");
  EXPECT_EQ(refusal("restaurant_stock_category_add", {{"name", "dairy"}}), "Already exists");

  // Disabled before the rename, because a disabled item can be brought back and must not return
  // with a unit name that no longer exists.
  const auto oil = stock_item("Oil", 3, nullptr, "tin");
  ok("restaurant_stock_disable", {{"id", oil.at("id")}});
  // The answer is the whole list in order, so the eighth unit stands at index 7.
  const auto renamed = ok("restaurant_stock_unit_rename", {{"id", tin.at("id")}, {"name", "can"}});
  EXPECT_EQ(renamed.at(7).at("name"), "can");
  // Items hold the unit's name and not its id, so a rename has to rewrite the text in each item
  // that uses it.
  EXPECT_EQ(list(key::kRestaurantStock).back().at("unit"), "can");  // disabled items too
  EXPECT_EQ(newest_audit().at("summary"), "Stock unit renamed: \"tin\" → \"can\"");
  // A blank or unchanged name writes nothing.
  const std::string before = read_db();
  ok("restaurant_stock_unit_rename", {{"id", "su_kg"}, {"name", " kg "}});
  ok("restaurant_stock_unit_rename", {{"id", "su_kg"}, {"name", ""}});
  // The whole file is compared, so not even an audit entry may be written for these two.
  EXPECT_EQ(read_db(), before);

  ok("restaurant_stock_unit_delete", {{"id", tin.at("id")}});
  // Deleting a unit takes it off the list only; items that use it keep the text.
  EXPECT_EQ(list(key::kRestaurantStock).back().at("unit"), "can");
  EXPECT_EQ(newest_audit().at("summary"), "Stock unit deleted: can");
  // Oil is counted although it is disabled.
  EXPECT_EQ(newest_audit().at("metadata").at("itemsAffected"), 1);

  const auto moved =
      ok("restaurant_stock_category_move", {{"id", "sc_meat"}, {"direction", "up"}}).as_array();
  // The moved category changes places with the one above it.
  EXPECT_EQ(moved.at(0).at("id"), "sc_meat");
  EXPECT_EQ(moved.at(1).at("id"), "sc_veg");
  // All places are numbered afresh from 1, without gaps, and the answer is the list as stored.
  for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_EQ(moved[i].at("sortOrder"), i + 1);
  EXPECT_EQ(list(key::kStockCategories), moved);
}

}  // namespace
}  // namespace roomvale::restaurant::testing
