// Figures no hotel can mean are refused with a sentence and store nothing,
// while the sound value next to each limit still passes: one table per
// family, through the whole program's commands as the CLI offers them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/json/serialize.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/app_commands.hpp"
#include "core/bridge/registry.hpp"
#include "core/common/date_text.hpp"
#include "core/common/value_limits.hpp"
#include "core/documents/amounts.hpp"

namespace roomvale::app {
namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

// One line of a table: the same command is called twice, first with bad and then with sound. The
// refusal is compared as a whole sentence, so a row also proves which rule refused the call, not
// merely that one did.
struct Row {
  const char* command;
  json::object bad;
  std::string refusal;
  json::object sound;  // the neighbour that must still pass
};

// The tests build on one another's data. Each sound row is really stored, so the soap, the rice,
// the tea and the ledger carry their changes into later rows and later tests. A new row must still
// hold after everything that ran before it.
class InputLimitsTest : public ::testing::Test {
 protected:
  // The program's services live once per process: one folder and one
  // signed-in document for every test of this file.
  static void SetUpTestSuite() {
    // The process id keeps two runs at the same time in separate folders. An id can come round
    // again, so whatever an earlier run left under that name is removed first.
    const fs::path root =
        fs::temp_directory_path() / ("roomvale_limits_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "cfg" / "Roomvale");
    // The configuration has to be on disk, and both environment variables set, before the first
    // command runs. Otherwise the services would start on other paths than the ones under this
    // folder.
    std::ofstream(root / "cfg" / "Roomvale" / "config.json") << json::serialize(json::object{
        {"data_path", (root / "data").string()}, {"backup_path", (root / "backups").string()}});
    ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
    ::setenv("HOME", root.c_str(), 1);
    // Made once for the suite and held by pointer, because the static helpers below reach it
    // without a fixture object. It must be filled before the first ok().
    registry_ = new bridge::Registry;
    add_app_commands(*registry_);
    for (const char* command : {"db_initialize", "store_initialize", "auth_initialize"})
      ok(command, {});
    // The login comes before seed(), so the records are made by a signed-in user.
    ok("auth_login", {{"username", "admin"}, {"password", "tulip"}});
    seed();
  }

  // A failed call is recorded and the function goes on, because the ASSERT macros cannot be used
  // in a function that returns a value. The caller then gets whatever the answer holds, and
  // reading a field of a null result throws.
  static json::value ok(const std::string& command, const json::object& args) {
    const auto answer = registry_->call(command, args, bridge::kCli);
    EXPECT_TRUE(answer.ok) << command << " " << json::serialize(args) << ": " << answer.error;
    return answer.result;
  }

  // Returns a string of its own, since the record is often part of a temporary answer that is gone
  // after the statement. A record without an id, or with one that is not a text, throws.
  static std::string id_of(const json::value& record) {
    return std::string(record.at("id").as_string());
  }

  // Fills the static ids that the argument builders below put into their calls, so it has to run
  // before any of them is used.
  static void seed() {
    // The first ledger of the year is taken as it comes. The start-up commands must have left at
    // least one there, since at(0) throws on an empty list.
    ledger_ = id_of(ok("ledgers_list", {{"yearId", "fy_2026"}, {"search", ""}}).at(0));
    group_ = id_of(ok("ledger_groups_list", {}).at(0));
    item_ = id_of(ok("inventory_item_add", {{"name", "Soap"},
                                            {"category", "Toiletries"},
                                            {"itemType", "consumable"},
                                            {"unit", "pcs"},
                                            {"assetNature", "Current Asset"},
                                            {"openingStock", 5},
                                            {"price", 10}}));
    kitchen_ = id_of(ok("restaurant_stock_save", {{"id", ""},
                                                  {"name", "Rice"},
                                                  {"unit", "kg"},
                                                  {"lastPrice", 0},
                                                  {"minThreshold", 1},
                                                  {"openingStock", 10}}));
    // The price of 10 without tax is what the order rows count on: one tea makes a bill of ₹10,
    // eight make ₹80. Change it and the discount and payment rows must change too.
    tea_ = id_of(ok("menu_item_save", {{"id", ""},
                                       {"name", "Tea"},
                                       {"price", 10},
                                       {"taxPercent", 0},
                                       {"linkMode", "simple"},
                                       {"inventoryItemId", ""},
                                       {"recipe", json::array()}}));
    addon_ = id_of(ok("catalogue_save",
                      {{"tab", "addons"},
                       {"record", {{"name", "Breakfast"}, {"category", "Food"}, {"price", 200}}}}));
  }

  // The document on disk, as every later load would read it.
  static json::value stored() { return ok("read_db_file", {}); }

  // For each row the document is read, the bad call made and the document read again. Only then
  // does the sound call run, which proves that the refusal was about the figure and not about some
  // other argument the two calls share.
  static void check(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      // The trace shows the bad arguments even when the sound call is the one that fails; ok()
      // adds the sound ones to its own message.
      SCOPED_TRACE(std::string(row.command) + " " + json::serialize(row.bad));
      // Read anew for each row, because the sound call of the row before may have changed the
      // document.
      const json::value before = stored();
      const auto answer = registry_->call(row.command, row.bad, bridge::kCli);
      EXPECT_FALSE(answer.ok);
      // The kind is checked apart from the text, so an error of another kind fails the row even if
      // it reads the same.
      EXPECT_EQ(answer.kind, ErrorKind::Invalid);
      EXPECT_EQ(answer.error, row.refusal);
      EXPECT_EQ(stored(), before) << "a refusal stores nothing";
      ok(row.command, row.sound);
    }
  }

  // Serves both as the whole argument object of voucher_post and as one entry in the rows of
  // vouchers_bulk_add. The amount rows leave the date empty, and the date rows pass a small
  // amount, so only one figure in a call can be at fault.
  static json::object voucher(const json::value& amount, const char* date = "") {
    return {{"voucherType", "Receipt"},
            {"ledgerId", ledger_},
            {"amount", amount},
            {"isDebit", false},
            {"paymentMode", "Cash"},
            {"date", date},
            {"time", ""},
            {"narration", "limits"}};
  }

  // Quantity and discount are JSON values rather than numbers so that a test can also pass a text.
  // By default the order is postpaid, which leaves a tab that restaurant_tab_pay can settle later.
  static json::object order(const json::value& qty, const json::value& discount,
                            const char* payment = "postpaid") {
    return {{"type", "outside"},
            {"paymentType", payment},
            {"paymentMode", "Cash"},
            {"customerName", "Walk-in"},
            {"lines", json::array{{{"menuItemId", tea_}, {"qty", qty}}}},
            {"discount", discount}};
  }

  // Only the three parameters vary. The other heads are 0, no room is named and the dates lie
  // within the accepted years, so a refusal can only come from the figure under test. The
  // breakfast count travels in addons, under the id of the seeded add-on.
  static json::object registration(const json::value& males, const json::value& breakfasts,
                                   const json::value& advance) {
    return {{"form",
             {{"bookingId", nullptr},
              {"mode", "Advance"},
              {"roomIds", json::array()},
              {"guest",
               {{"id", nullptr},
                {"name", "Ravi"},
                {"phone", "91234 56789"},
                {"email", ""},
                {"idProofType", "Aadhaar"},
                {"idProofNo", ""},
                {"idProofImage", ""},
                {"address", ""},
                {"pincode", ""},
                {"vehicleNo", ""}}},
              {"arrivalDate", "2030-03-14"},
              {"checkOutDate", "2030-03-16"},
              {"arrivalTime", "14:00"},
              {"checkOutTime", "11:00"},
              {"advancePayment", advance},
              {"paymentMode", "Cash"},
              {"members", {{"males", males}, {"females", 0}, {"children", 0}}},
              {"comingFrom", ""},
              {"goingTo", ""},
              {"purposeOfVisit", ""},
              {"referenceBy", ""},
              {"addons", json::object{{addon_, breakfasts}}},
              {"discount", nullptr},
              {"discountReason", ""},
              {"narration", ""}}}};
  }

  // Null until SetUpTestSuite has run. Being static, these members can be used in the lambdas of
  // the tests without a capture.
  static inline bridge::Registry* registry_ = nullptr;
  static inline std::string ledger_, group_, item_, kitchen_, tea_, addon_;
};

// Taken from the limits themselves, so a change of wording there does not break the tables. What
// the sentences must contain is checked in the first test.
const std::string kAmount(limits::kAmount.refusal);
const std::string kQuantity(limits::kQuantity.refusal);

// Ties each sentence to the figure that is enforced. If a limit is raised and its sentence still
// shows the old number, the search finds nothing and the test fails.
TEST_F(InputLimitsTest, TheLimitsAreWordedWithTheRupeeFormatter) {
  EXPECT_NE(kAmount.find(documents::format_rupees(limits::kAmount.most)), std::string::npos);
  EXPECT_NE(kQuantity.find(documents::format_rupees(limits::kQuantity.most, false)),
            std::string::npos);
  EXPECT_NE(std::string(limits::kCounter.refusal)
                .find(documents::format_rupees(limits::kCounter.most, false)),
            std::string::npos);
}

// One hundred crore is 100 × 10,000,000 = 1e9, and the limit itself is allowed: 1e9 passes and 1e9
// + 1 is refused. The same sentence answers figures below zero, so a price of -1 is refused while
// 0 passes.
TEST_F(InputLimitsTest, AmountsAreRefusedBeyondOneHundredCrore) {
  // Placed before the table is built, because two of its calls need the order's id. Eight teas at
  // 10 without discount make 80, exactly what the sound payment pays.
  const json::object tab = ok("restaurant_order_place", order(8, 0)).as_object();
  // The stock purchase is judged by its total: 2 × 6e8 = 1.2e9 is refused although the price alone
  // is below the limit, and 2 × 5e8 = 1e9 passes. The ledger takes 1e9 three times, so the limit
  // is on each posting and not on their sum. A discount is held to the bill instead: one tea costs
  // ₹10, so 11 is refused and 10 passes.
  check({
      {"voucher_post", voucher(1e300), kAmount, voucher(1e9)},
      {"voucher_post", voucher(1e9 + 1), kAmount, voucher(1e9)},
      {"vouchers_bulk_add",
       {{"rows", json::array{voucher(1e300)}}},
       kAmount,
       {{"rows", json::array{voucher(1e9)}}}},
      {"ledger_create",
       {{"name", "Big"}, {"groupId", group_}, {"openingBalance", 1e300}},
       kAmount,
       {{"name", "Big"}, {"groupId", group_}, {"openingBalance", 1e9}}},
      {"inventory_move",
       {{"itemId", item_}, {"kind", "purchase"}, {"quantity", 2}, {"price", 6e8}},
       kAmount,
       {{"itemId", item_}, {"kind", "purchase"}, {"quantity", 2}, {"price", 5e8}}},
      {"restaurant_stock_move",
       {{"id", kitchen_}, {"type", "purchase"}, {"quantity", 1}, {"price", 1e300}},
       kAmount,
       {{"id", kitchen_}, {"type", "purchase"}, {"quantity", 1}, {"price", 1e9}}},
      {"restaurant_tab_pay",
       {{"orderId", tab.at("id")}, {"amount", 1e300}, {"mode", "Cash"}},
       kAmount,
       {{"orderId", tab.at("id")}, {"amount", 80}, {"mode", "Cash"}}},
      {"restaurant_order_place", order(1, 11), "Discount cannot exceed the bill (₹10)",
       order(1, 10)},
      {"catalogue_save",
       {{"tab", "types"}, {"record", {{"name", "Deluxe"}, {"price", -1}}}},
       kAmount,
       {{"tab", "types"}, {"record", {{"name", "Deluxe"}, {"price", 0}}}}},
      {"catalogue_save",
       {{"tab", "addons"},
        {"record", {{"name", "Cot"}, {"category", "Room"}, {"price", -1000000}}}},
       kAmount,
       {{"tab", "addons"}, {"record", {{"name", "Cot"}, {"category", "Room"}, {"price", 1e9}}}}},
      {"registration_save", registration(1, 1, 1e15), kAmount, registration(1, 1, 1e9)},
  });
}

// Ten lakh is 10 × 100,000 = 1e6, and again the limit itself passes. A threshold below zero gets
// the same sentence as a quantity that is too large.
TEST_F(InputLimitsTest, QuantitiesAreRefusedBeyondTenLakhAndHeadcountsBeyondAThousand) {
  // Makes a new record, so there is no id. Opening stock and price are left out, and item(0) must
  // be accepted without them.
  const auto item = [](const json::value& threshold) {
    return json::object{{"name", "Towel"},
                        {"category", "Linen"},
                        {"itemType", "consumable"},
                        {"unit", "pcs"},
                        {"assetNature", "Current Asset"},
                        {"minThreshold", threshold}};
  };
  // Repeats the seeded soap's own name and category, so the update touches nothing but the
  // threshold.
  const auto details = [](const std::string& id, const json::value& threshold) {
    return json::object{{"id", id},
                        {"name", "Soap"},
                        {"category", "Toiletries"},
                        {"itemType", "consumable"},
                        {"unit", "pcs"},
                        {"assetNature", "Current Asset"},
                        {"minThreshold", threshold}};
  };
  // Guests and add-on portions share this limit: 1000 passes for both, and 1001 breakfasts are
  // refused in the same words as too many males.
  const std::string headcount(limits::kHeadcount.refusal);
  // The soap takes 1e6 pieces and then 3 more, so the limit is on each movement and not on the
  // stock that adds up. In the bulk call one bad entry is enough to refuse the whole list.
  check({
      {"inventory_move",
       {{"itemId", item_}, {"kind", "purchase"}, {"quantity", 1e300}, {"price", 0}},
       kQuantity,
       {{"itemId", item_}, {"kind", "purchase"}, {"quantity", 1e6}, {"price", 0}}},
      {"inventory_bulk_move",
       {{"kind", "purchase"}, {"rows", json::array{{{"itemId", item_}, {"quantity", 1e6 + 1}}}}},
       kQuantity,
       {{"kind", "purchase"},
        {"rows", json::array{{{"itemId", item_}, {"quantity", 3}, {"price", 1}}}}}},
      {"restaurant_stock_move",
       {{"id", kitchen_}, {"type", "purchase"}, {"quantity", 1e300}},
       kQuantity,
       {{"id", kitchen_}, {"type", "purchase"}, {"quantity", 1e6}}},
      {"inventory_item_add", item(-1), kQuantity, item(0)},
      {"inventory_item_update", details(item_, -1), kQuantity, details(item_, 1e6)},
      {"restaurant_order_place", order(1e6 + 1, 0), kQuantity, order(2, 0)},
      {"registration_save", registration(1e15, 1, 0), headcount, registration(1000, 1, 0)},
      {"registration_save", registration(1, 1001, 0), headcount, registration(1, 1000, 0)},
  });
}

// The first day of the window is allowed: 2000-01-01 passes and 1999-12-31, one day earlier, is
// refused. Vouchers, stock movements and financial years all answer with the same sentence.
TEST_F(InputLimitsTest, DatesLieInTheYears2000To2099AndAYearStartsBeforeItEnds) {
  const std::string window(kDateWindowRefusal);
  // The label is the same each time. Both sound years must be accepted, so a label need not be
  // unique.
  const auto year = [](const char* start, const char* end) {
    return json::object{{"startDate", start}, {"endDate", end}, {"label", "Next"}};
  };
  // Each bad year breaks one rule only. From 2027-04-01 to 2026-03-31 both dates are in the window
  // but in the wrong order; from 2100-04-01 to 2101-03-31 the order is right but the window is
  // passed.
  check({
      {"voucher_post", voucher(5, "0000-01-01"), window, voucher(5, "2000-01-01")},
      {"voucher_post", voucher(5, "1999-12-31"), window, voucher(5, "2026-04-01")},
      {"inventory_move",
       {{"itemId", item_}, {"kind", "purchase"}, {"quantity", 1}, {"date", "0000-01-01"}},
       window,
       {{"itemId", item_}, {"kind", "purchase"}, {"quantity", 1}, {"date", "2000-01-01"}}},
      {"fiscal_year_create", year("2027-04-01", "2026-03-31"),
       "A financial year must start before it ends", year("2027-04-01", "2028-03-31")},
      {"fiscal_year_create", year("2100-04-01", "2101-03-31"), window,
       year("2098-04-01", "2099-03-31")},
  });
}

// The top of each range is allowed: a counter of 999999999, a rate of 100 percent and an interval
// of 1440 minutes, which is 24 × 60. Both commands that set the booking counter must keep the same
// limit.
TEST_F(InputLimitsTest, CountersRatesAndIntervalsKeepTheirRanges) {
  const std::string counter(limits::kCounter.refusal);
  // Carries the seeded tea's id, so the sound row leaves that tea taxed at 100 percent. Tests that
  // count on an untaxed bill have to run before this one, as the amounts test does.
  const auto tea = [](const json::value& rate) {
    return json::object{{"id", tea_},
                        {"name", "Tea"},
                        {"price", 10},
                        {"taxPercent", rate},
                        {"linkMode", "simple"},
                        {"inventoryItemId", ""},
                        {"recipe", json::array()}};
  };
  check({
      {"booking_counter_set", {{"value", 1e300}}, counter, {{"value", 999999999}}},
      {"db_set_booking_counter", {{"value", 1e9}}, counter, {{"value", 999999999}}},
      {"menu_item_save", tea(1e15), std::string(limits::kPercent.refusal), tea(100)},
      {"backup_settings_save",
       {{"intervalMinutes", 1e300}, {"dailyTime", ""}},
       "Backup interval must be at most 1440 minutes (a day)",
       {{"intervalMinutes", 1440}, {"dailyTime", ""}}},
  });
}

// The values sit one or more levels down, in a correction, a guest form and an order line. Each
// must be refused as invalid and leave the document alone, just like a figure out of range.
TEST_F(InputLimitsTest, NestedArgumentsOfTheWrongTypeAreRefusedLikeTopLevelOnes) {
  const auto correction = [](const json::value& total) {
    return json::object{{"id", item_},
                        {"name", "Soap"},
                        {"category", "Toiletries"},
                        {"itemType", "consumable"},
                        {"unit", "pcs"},
                        {"assetNature", "Current Asset"},
                        {"minThreshold", 1},
                        {"correction", {{"newTotal", total}}}};
  };
  // Each command keeps its own wording: the correction names the key without its path, the form
  // adds the key to a fixed opening, and the order has one sentence for both fields of a line.
  check({
      {"inventory_item_update", correction("x"), "argument 'newTotal' must be a number or null",
       correction(4)},
      {"registration_save", registration("x", 1, 0), "Invalid registration form: males",
       registration(2, 1, 0)},
      {"restaurant_order_place", order("x", 0),
       "Order lines need a menuItemId text and a qty number", order(1, 0)},
  });
}

// A text of 100,000 characters comes back as its first 80 and an ellipsis, which is not counted in
// the 80. This keeps an error readable whatever was passed in.
TEST_F(InputLimitsTest, ARefusalShowsAtMostEightyCharactersOfWhatItWasGiven) {
  const std::string long_text(100'000, 'W');
  const std::string shown = std::string(80, 'W') + "…";
  // These calls have no sound neighbour, so check() does not fit and only the text of the error is
  // compared. The long text arrives as a value, as the name of an argument and as a kind of
  // movement.
  const struct {
    const char* command;
    json::object args;
    std::string refusal;
  } cases[] = {
      {"catalogue_table", {{"tab", long_text}}, "Unknown catalogue tab: " + shown},
      {"godown_delete", {{long_text, 1}}, "godown_delete: unknown argument '" + shown + "'"},
      {"inventory_move",
       {{"itemId", item_}, {"kind", long_text}, {"quantity", 1}},
       "Unknown movement: " + shown},
  };
  for (const auto& c : cases) {
    const auto answer = registry_->call(c.command, c.args, bridge::kCli);
    EXPECT_EQ(answer.error, c.refusal) << c.command;
  }
  // The command name itself is cut in the same way, although no command is found that could do it.
  EXPECT_EQ(registry_->call(long_text, {}, bridge::kCli).error, "Unknown command: " + shown);
}

}  // namespace
}  // namespace roomvale::app
