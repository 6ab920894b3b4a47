// Deleting postings, with the stock or restaurant event behind them undone
// in the same write.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <filesystem>

#include "tests/daybook/daybook_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

// Soap: 10 in store (8 in the main godown, 2 in the annexe). A purchase of 5
// into the main godown and a consumption of 3 from it, each with its log.
constexpr const char* kItems = R"([
  {"id":"inv_soap","name":"Soap","unit":"pcs","currentStock":10,"ledgerId":"l_soap",
   "godownStock":{"gd_main":8,"gd_annexe":2}}])";
// log_far and log_use differ only in id and date: same item, type, quantity and godown. A search
// that took the first matching log would remove log_far, so the stored order makes the choice by
// date visible.
constexpr const char* kLogs = R"([
  {"id":"log_far","itemId":"inv_soap","type":"taken","logType":"consume","quantity":3,
   "godownId":"gd_main","date":"2026-01-01T10:00:00.000Z"},
  {"id":"log_use","itemId":"inv_soap","type":"taken","logType":"consume","quantity":3,
   "godownId":"gd_main","date":"2026-03-12T10:00:00.000Z"},
  {"id":"log_buy","itemId":"inv_soap","type":"received","logType":"purchase","quantity":5,
   "godownId":"gd_main","date":"2026-03-11T10:00:00.000Z"}])";
// use-cr and use-dr are the two sides of one consumption and carry the same metadata, so either
// line alone holds enough to undo it. The purchase is a single line, and plain has metadata that
// names a booking and no item.
constexpr const char* kStockPostings = R"([
  {"id":"use-cr","date":"2026-03-12T10:00:00.000Z","voucherType":"Journal","type":"Asset",
   "ledgerId":"l_soap","category":"Soap","amount":60,"description":"Consumed 3 pcs of Soap",
   "paymentMode":"Journal","isDebit":false,
   "metadata":{"type":"inventory_consume","itemId":"inv_soap","item":"Soap","quantity":3,"unit":"pcs","godownId":"gd_main"}},
  {"id":"use-dr","date":"2026-03-12T10:00:00.000Z","voucherType":"Journal","type":"Expense",
   "ledgerId":"l7","category":"Stock Consumption","amount":60,"description":"Consumed 3 pcs of Soap",
   "paymentMode":"Journal","isDebit":true,
   "metadata":{"type":"inventory_consume","itemId":"inv_soap","item":"Soap","quantity":3,"unit":"pcs","godownId":"gd_main"}},
  {"id":"buy","date":"2026-03-11T10:00:00.000Z","voucherType":"Payment","type":"Asset",
   "ledgerId":"l_soap","category":"Soap","amount":100,"description":"Purchased",
   "paymentMode":"Cash","isDebit":true,
   "metadata":{"type":"inventory_purchase","itemId":"inv_soap","item":"Soap","quantity":5,"unit":"pcs","godownId":"gd_main"}},
  {"id":"plain","date":"2026-03-10T10:00:00.000Z","voucherType":"Receipt","type":"Income",
   "ledgerId":"l3","category":"Advance","amount":500,"description":"","paymentMode":"Cash",
   "isDebit":false,"metadata":{"type":"advance_received","bookingId":"BK-1"}}])";

// Every test starts from the three lists above. A test that needs other stock, or runs several
// cases, stores the lists again itself.
class DayBookDeletionTest : public DayBookTest {
 protected:
  void SetUp() override {
    DayBookTest::SetUp();
    store_list("inventory", kItems);
    store_list("inventoryLogs", kLogs);
    store_postings(kStockPostings);
  }

  // Reads the store afresh at each call, so it shows the state after the last command. It throws
  // if the inventory is empty, so don't call it once a test has emptied that list.
  json::object soap() { return stored("inventory").at(0).as_object(); }
  // Keeps the stored order, so comparisons check both which logs are left and that their order is
  // unchanged.
  std::vector<std::string> log_ids() {
    std::vector<std::string> ids;
    for (const auto& log : stored("inventoryLogs")) ids.emplace_back(log.at("id").as_string());
    return ids;
  }
};

// One consumption of 3 was posted as two lines, and deleting both must return 3, not 6. The cases
// cover either line first and both in one call.
TEST_F(DayBookDeletionTest, AConsumptionPairGivesItsStockBackOnceHoweverItsLinesGo) {
  using Ids = std::vector<std::vector<std::string>>;
  // Each case deletes in these calls (bulk when a call names several).
  const Ids cases[] = {{{"use-cr"}, {"use-dr"}}, {{"use-dr"}, {"use-cr"}}, {{"use-dr", "use-cr"}}};
  for (const auto& calls : cases) {
    // Names the case in a failure message, since all three share the same expectations.
    SCOPED_TRACE(calls.front().front() + (calls.size() > 1 ? " then the other" : " in one bulk"));
    // The case before has removed the postings and a log and moved the stock, so each case needs
    // the full fixture back.
    store_list("inventory", kItems);
    store_list("inventoryLogs", kLogs);
    store_postings(kStockPostings);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      json::array ids;
      for (const auto& id : calls[i]) ids.emplace_back(id);
      // A single id goes through voucher_delete and several go through vouchers_bulk_delete, so
      // both commands are held to the same rule.
      const auto answer = calls[i].size() == 1 ? ok("voucher_delete", {{"id", calls[i][0]}})
                                               : ok("vouchers_bulk_delete", {{"ids", ids}});
      if (i == 0) {
        const auto& notices = answer.at("notices").as_array();
        // The stock notice is read from the back because a bulk deletion puts its count of deleted
        // entries in front of it.
        EXPECT_EQ(notices.back().at("text"), "Stock reversed: +3 pcs Soap");
      } else {
        // By now the first call has returned the stock. The remaining line must still be
        // deletable, but without a second reversal or a notice about one.
        EXPECT_TRUE(answer.at("notices").as_array().empty()) << json::serialize(answer);
      }
    }
    // 10 + 3 = 13 in total and 8 + 3 = 11 in the main godown, while the annexe keeps its 2. A
    // double reversal would show as 16 and 14.
    EXPECT_EQ(soap().at("currentStock"), 13);
    EXPECT_EQ(soap().at("godownStock"), (json::object{{"gd_main", 11}, {"gd_annexe", 2}}));
    // The log dated closest to the posting goes.
    EXPECT_EQ(log_ids(), (std::vector<std::string>{"log_far", "log_buy"}));
    // Reversing once must not leave a line behind: both sides have to be gone in every case,
    // whichever call did the reversal.
    EXPECT_TRUE(posting("use-cr").is_null());
    EXPECT_TRUE(posting("use-dr").is_null());
  }
}

TEST_F(DayBookDeletionTest, APurchaseIsTakenBackNotBelowZeroAndOtherKindsMoveNoStock) {
  // Only 4 are left, 3 of them in the main godown, so the purchase of 5 can't be taken back in
  // full from either figure.
  store_list("inventory", R"([{"id":"inv_soap","name":"Soap","unit":"pcs","currentStock":4,
                              "godownStock":{"gd_main":3}}])");
  const auto answer = ok("voucher_delete", {{"id", "buy"}});
  // The whole answer is compared, so an extra notice fails too. The notice names the 5 units of
  // the purchase, although only 4 were there to take. Its minus is the typographic sign, not a
  // hyphen.
  EXPECT_EQ(answer,
            (json::object{
                {"removed", 1},
                {"notices", json::array{json::object{{"level", "success"},
                                                     {"text", "Stock reversed: −5 pcs Soap"}}}}}));
  // The total and the godown each stop at zero: 4 − 5 and 3 − 5 both end as 0 rather than −1 and
  // −2.
  EXPECT_EQ(soap().at("currentStock"), 0);
  EXPECT_EQ(soap().at("godownStock"), (json::object{{"gd_main", 0}}));
  // The purchase's own log goes with it, and both consumption logs stay.
  EXPECT_EQ(log_ids(), (std::vector<std::string>{"log_far", "log_use"}));
  // The trail reads newest first, so the stock reversal at index 0 was recorded after the voucher
  // deletion at index 1.
  const auto trail = audit_entries();
  EXPECT_EQ(trail[0].at("summary"),
            "Stock reversed — deleted finance entry for purchase of 5 pcs Soap");
  EXPECT_EQ(trail[0].at("metadata"),
            (json::object{{"godownId", "gd_main"}, {"qty", 5}, {"logRemoved", true}}));
  EXPECT_EQ(trail[1].at("summary"), "Deleted Payment voucher — Soap");

  // A booking's posting goes without touching stock; an item that is gone
  // is reported and the posting still goes.
  store_list("inventory", "[]");
  EXPECT_TRUE(ok("voucher_delete", {{"id", "plain"}}).at("notices").as_array().empty());
  // With the inventory emptied there is nothing to give the 3 units back to. That is a warning in
  // the answer, not a refusal, so the posting can still be cleared.
  EXPECT_EQ(ok("voucher_delete", {{"id", "use-cr"}}).at("notices"),
            (json::array{json::object{{"level", "warning"},
                                      {"text", "Inventory item not found — stock not reversed"}}}));
  // plain was deleted a few lines up, so a repeated deletion is refused instead of passing
  // silently as done.
  expect_unchanged_refusal("voucher_delete", {{"id", "plain"}}, ErrorKind::Invalid,
                           "Entry no longer exists. Refresh the page and try again.");
}

TEST_F(DayBookDeletionTest, ARestaurantLineVoidsItsOrderAndAStockPurchaseTakesUnitsBack) {
  // The order's total of 315 is the sum of its two postings below, 300 revenue and 15 tax. The
  // audit check at the end relies on it.
  store_list("restaurantOrders", R"([{"id":"ord_1","reference":"R-0001","status":"paid","total":315,
                                      "items":[]}])");
  store_list("restaurantStock", R"([{"id":"rstk_rice","name":"Rice","unit":"kg","currentStock":5},
                                     {"id":"rstk_oil","name":"Oil","unit":"l","currentStock":1}])");
  // This log is what ties 2 kg of rice to the order, and so tells how much voiding it has to put
  // back.
  store_list("restaurantStockLogs",
             R"([{"id":"rl1","itemId":"rstk_rice","type":"consume","quantity":2,
                                         "date":"2026-03-12T10:00:00.000Z","orderId":"ord_1","orderRef":"R-0001"}])");
  // rev and tax share the orderId, so deleting either one concerns the whole order. oil is a
  // purchase with its own item and quantity, and keep has no metadata and must survive.
  store_postings(R"([
    {"id":"rev","date":"2026-03-12T10:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l4",
     "category":"F&B Sales","amount":300,"description":"","paymentMode":"Cash","isDebit":false,
     "metadata":{"type":"restaurant_revenue","orderId":"ord_1","orderRef":"R-0001"}},
    {"id":"tax","date":"2026-03-12T10:00:00.000Z","voucherType":"Journal","type":"Liability","ledgerId":"l9",
     "category":"Tax","amount":15,"description":"","paymentMode":"Journal","isDebit":false,
     "metadata":{"type":"restaurant_tax","orderId":"ord_1","orderRef":"R-0001"}},
    {"id":"oil","date":"2026-03-11T10:00:00.000Z","voucherType":"Payment","type":"Asset","ledgerId":"l2x",
     "category":"Oil","amount":90,"description":"","paymentMode":"Cash","isDebit":true,
     "metadata":{"type":"restaurant_stock_purchase","itemId":"rstk_oil","quantity":3}},
    {"id":"keep","date":"2026-03-10T10:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
     "category":"Room Revenue","amount":50,"description":"","paymentMode":"Cash","isDebit":false}])");

  // tax comes first on purpose: voiding its order also removes rev, so the bulk run then meets an
  // id that is already gone. That must be neither an error nor a second void.
  const auto answer = ok("vouchers_bulk_delete", {{"ids", json::array{"tax", "rev", "oil"}}});
  EXPECT_EQ(answer.at("removed"), 2);  // "rev" went with its order
  EXPECT_EQ(answer.at("notices"),
            (json::array{json::object{{"level", "success"}, {"text", "2 entries deleted"}},
                         json::object{{"level", "success"},
                                      {"text", "Restaurant order R-0001 voided — stock restored"}},
                         json::object{{"level", "success"},
                                      {"text", "Restaurant stock reversed: −3 Oil"}}}));
  // Stops the test here if the count is wrong, because the next line indexes the list.
  ASSERT_EQ(postings().size(), 1u);
  EXPECT_EQ(postings()[0].at("id"), "keep");
  const auto order = stored("restaurantOrders").at(0).as_object();
  EXPECT_EQ(order.at("status"), "voided");
  EXPECT_EQ(order.at("voidReason"), "Finance entry deleted");
  const auto stock = stored("restaurantStock");
  // The rice gets its 2 kg back, 5 + 2 = 7. The oil had 1 against a purchase of 3 and stops at 0.
  EXPECT_EQ(stock[0].at("currentStock"), 7);
  EXPECT_EQ(stock[1].at("currentStock"), 0);
  // The seeded log has no description, so this text can only come from the void.
  EXPECT_EQ(stored("restaurantStockLogs").at(0).at("description"),
            "Reversal: order R-0001 voided via finance delete");
  const auto trail = audit_entries();
  // Newest first again: the summary closes the run, and the order's void is the oldest of these
  // four entries.
  EXPECT_EQ(trail[0].at("summary"), "Bulk deleted 2 voucher(s)");
  // 15 for tax plus 90 for oil. The 300 of rev is left out, in line with the count of 2.
  EXPECT_EQ(trail[0].at("amount"), 105);
  EXPECT_EQ(trail[1].at("summary"), "Restaurant stock reversed: Oil −3");
  EXPECT_EQ(trail[2].at("summary"), "Bulk delete: Payment — Oil ₹90");
  EXPECT_EQ(trail[3].at("summary"), "Restaurant order R-0001 voided via finance entry deletion");
  // The void is recorded with the order's full total, not with the 15 of the line that set it off.
  EXPECT_EQ(trail[3].at("amount"), 315);
}

TEST_F(DayBookDeletionTest, ARefusedOrFailedDeletionChangesNothing) {
  lock(true);
  for (const auto& [name, args] :
       {std::pair{"voucher_delete", json::object{{"id", "buy"}}},
        std::pair{"vouchers_bulk_delete", json::object{{"ids", json::array{"buy"}}}}}) {
    // The first try sends no passkey and the second a wrong one. Both get the same message, and
    // neither may change anything.
    expect_unchanged_refusal(name, args, ErrorKind::Denied, "Incorrect security passkey");
    json::object wrong = args;
    wrong["passkey"] = "0000";
    expect_unchanged_refusal(name, wrong, ErrorKind::Denied, "Incorrect security passkey");
  }

  // The write itself fails: neither the posting nor the stock moves, in
  // memory or on disk.
  const json::object before = store_->document();
  const std::string file_before = read_db();
  // A directory that isn't empty now stands where the store needs its temporary file, so the save
  // fails after the command has passed its other checks.
  std::filesystem::create_directories(data_dir() / "db.tmp" / "blocker");
  // The lock is still on, so the right passkey is sent. Without it the call would be refused
  // earlier and the failing write never reached.
  const auto answer = call("voucher_delete", {{"id", "use-cr"}, {"passkey", kDefaultPasskey}});
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(store_->document(), before);
  EXPECT_EQ(read_db(), file_before);
  // With the obstacle gone the same call must succeed. Ending at 10 + 3 = 13 also shows that the
  // failed try left no reversal behind, which would have made it 16.
  std::filesystem::remove_all(data_dir() / "db.tmp");
  EXPECT_TRUE(call("voucher_delete", {{"id", "use-cr"}, {"passkey", kDefaultPasskey}}).ok);
  EXPECT_EQ(soap().at("currentStock"), 13);
}

}  // namespace
}  // namespace roomvale::accounting::testing
