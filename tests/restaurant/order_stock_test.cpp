// What an order takes from the kitchen's stock and what voiding it puts back.
#include "core/restaurant/order_stock.hpp"

#include <gtest/gtest.h>

#include "core/restaurant/stock_postings.hpp"
#include "tests/restaurant/restaurant_test_env.hpp"

namespace roomvale::restaurant::testing {
namespace {

namespace key = store::key;

// Calls the stock functions directly, without placing an order. They answer new lists and write
// nothing themselves, so each test decides whether an answer is saved.
class OrderStockTest : public RestaurantTest {
 protected:
  // Deducts as an order placement would, committing what it answers.
  Deduction place(const StockRequirement& need, const OrderRef& order, const char* label) {
    // The deduction works from the stored lists as they are now, so a second call sees the levels
    // the first one left.
    Deduction d = deduct_for_order(list(key::kRestaurantStock), list(key::kRestaurantStockLogs),
                                   need, label, order, now());
    json::array transactions = list(key::kTransactions);
    put_in_front(transactions, d.voucher_lines);
    // Stock, logs and postings go in as one update, because a level without its log and voucher
    // lines could not be restored later.
    store_->batch_update({{key::kRestaurantStock, d.stock},
                          {key::kRestaurantStockLogs, d.logs},
                          {key::kTransactions, transactions}});
    return d;
  }
  double level(const json::object& item) {
    for (const auto& stored : list(key::kRestaurantStock))
      if (stored.at("id") == item.at("id")) return stored.at("currentStock").to_number<double>();
    // No level is negative, so -1 tells a missing item from one that has run out at 0.
    return -1;
  }
};

TEST_F(OrderStockTest, DeductionTakesWhatIsThereAndPostsOnlyForItemsWithALedger) {
  auto rice = stock_item("Rice", 2, 40);
  ok("restaurant_stock_move", {{"id", rice.at("id")},
                               {"type", "purchase"},
                               {"quantity", 1},
                               {"price", 45}});  // gives Rice its ledger, 3 kg held
  const auto ghee = stock_item("Ghee", 5, 500);  // never bought: no ledger
  const auto dry = stock_item("Saffron", nullptr, 900);
  // Ids are built from the clock, which stands still by itself. Moving it keeps the order's ids
  // apart from those of the purchase above.
  advance_ms(1000);

  // Rice asks for 4.5 with 3 held, so 3 are taken and the order is not refused. The unknown id is
  // passed over, and Saffron, with nothing held, gets no log.
  const auto d = place({{"rstk_vanished", 1},
                        {std::string(rice.at("id").as_string()), 4.5},
                        {std::string(dry.at("id").as_string()), 1},
                        {std::string(ghee.at("id").as_string()), 0.25}},
                       {"ord_1", "261214-HTL-0001-R"}, "Order 261214-HTL-0001-R");
  EXPECT_EQ(level(rice), 0);
  EXPECT_EQ(level(ghee), 4.75);
  EXPECT_EQ(level(dry), 0);

  const auto logs = list(key::kRestaurantStockLogs);
  EXPECT_EQ(logs.at(0).at("id"),
            json::value(std::to_string(now() + 2) + "-r"));  // ghee, taken second
  const auto& rice_log = logs.at(1).as_object();
  EXPECT_EQ(rice_log.at("id"), json::value(std::to_string(now() + 1) + "-r"));
  EXPECT_EQ(rice_log.at("type"), "consume");
  // The log holds the 3 that were taken, not the 4.5 asked for; a restore that used the larger
  // number would create stock.
  EXPECT_EQ(rice_log.at("quantity"), 3);
  EXPECT_EQ(rice_log.at("description"), "Restaurant: Order 261214-HTL-0001-R");
  EXPECT_EQ(rice_log.at("orderId"), "ord_1");
  EXPECT_EQ(rice_log.at("orderRef"), "261214-HTL-0001-R");

  // One pair for Rice. Ghee was taken as well, but without a ledger there is nothing to post
  // against.
  ASSERT_EQ(d.voucher_lines.size(), 2u);
  const auto& credit = d.voucher_lines[0].as_object();
  const auto& debit = d.voucher_lines[1].as_object();
  EXPECT_EQ(credit.at("id"), json::value(std::to_string(now() + 1) + "-cr"));
  // The local copy of Rice dates from before the purchase that gave it a ledger, so the id is read
  // from the store.
  EXPECT_EQ(credit.at("ledgerId"), list(key::kRestaurantStock).at(0).at("ledgerId"));
  EXPECT_EQ(credit.at("isDebit"), false);
  EXPECT_EQ(credit.at("amount"), 135);  // 3 kg at the last price 45
  EXPECT_EQ(credit.at("description"), "Restaurant: Order 261214-HTL-0001-R (consumed 3 kg)");
  EXPECT_EQ(debit.at("ledgerId"), "l7");
  EXPECT_EQ(debit.at("isDebit"), true);
  EXPECT_EQ(debit.at("category"), "Stock Consumption");
  EXPECT_EQ(debit.at("metadata").at("orderRef"), "261214-HTL-0001-R");
  // The debit comes second in the pair but stands first in the stored list, where the newest lines
  // are in front.
  EXPECT_EQ(list(key::kTransactions).at(0).at("id"), debit.at("id"));
}

TEST_F(OrderStockTest, RestorePutsBackWhatTheOrderTookAndDropsItsPostings) {
  auto rice = stock_item("Rice", 2, nullptr);
  ok("restaurant_stock_move",
     {{"id", rice.at("id")}, {"type", "purchase"}, {"quantity", 1}, {"price", 40}});
  const std::string rice_id(rice.at("id").as_string());
  advance_ms(10);
  // From 3 held, this takes 1.2 and the addition below 0.6, both under ord_1. Order ord_2 then
  // takes 0.5 and leaves 0.7.
  place({{rice_id, 1.2}}, {"ord_1", "R-1"}, "Order R-1");
  advance_ms(10);
  place({{rice_id, 0.6}}, {"ord_1", "R-1"}, "Tab R-1 (added)");
  advance_ms(10);
  place({{rice_id, 0.5}}, {"ord_2", "R-2"}, "Order R-2");
  EXPECT_EQ(level(rice), 0.7);
  const auto postings_before = list(key::kTransactions).size();

  advance_ms(10);
  // The restore only answers the changed lists; the update here is what saves them.
  store_->batch_update(restore_for_order(store_->document(), {"ord_1", "R-1"},
                                         "Reversal: voided order R-1", RestoreCause::kVoidOrRefund,
                                         now()));
  EXPECT_EQ(level(rice), 2.5);
  const auto log = list(key::kRestaurantStockLogs).at(0).as_object();
  EXPECT_EQ(log.at("id"), json::value(std::to_string(now()) + "-rev-" + rice_id));
  {
    // A deleted voucher line that voids the order names the item first.
    const auto deleted = restore_for_order(store_->document(), {"ord_2", "R-2"}, "x",
                                           RestoreCause::kDeletedLine, now());
    // This answer is looked at but not saved, so the postings of ord_2 are still there for the
    // loop at the end.
    EXPECT_EQ(deleted.at(key::kRestaurantStockLogs).at(0).at("id"),
              json::value(std::to_string(now()) + "-" + rice_id + "-rev"));
  }
  EXPECT_EQ(log.at("type"), "adjust");
  // One log covers both deductions of the order: 1.2 + 0.6 = 1.8, which lifts the level from 0.7
  // to 2.5.
  EXPECT_EQ(log.at("quantity"), 1.8);
  EXPECT_EQ(log.at("description"), "Reversal: voided order R-1");
  EXPECT_EQ(log.at("orderRef"), "R-1");
  // Two placements made one credit and one debit each, so four lines go.
  EXPECT_EQ(list(key::kTransactions).size(), postings_before - 4);
  // The purchase line has metadata but no orderId and must survive, so only lines that name an
  // order are checked.
  for (const auto& line : list(key::kTransactions)) {
    const auto* meta = line.as_object().if_contains("metadata");
    if (meta && meta->as_object().contains("orderId")) {
      EXPECT_EQ(meta->at("orderId"), "ord_2");
    }
  }
}

}  // namespace
}  // namespace roomvale::restaurant::testing
