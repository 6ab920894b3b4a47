// The food bill, tab statement and kitchen ticket of an order, the share
// message, and the restaurant settings.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/common/date_text.hpp"
#include "tests/restaurant/order_test_env.hpp"

namespace roomvale::restaurant::testing {
namespace {

namespace key = store::key;

// Places orders through the commands, then asks for their printable form and checks the badge,
// layout, figures and ticket that come back. An order's status chooses between bill and statement,
// while an explicit type asks for the kitchen ticket. Saved settings decide the paper, so tests
// that depend on it save them first. The share message and the settings commands are checked in
// the same way, through their replies and the store.
class OrderDocumentTest : public OrderTest {
 protected:
  // An empty type lets the order's status choose the document. Calls that need fromLine go to the
  // command directly, since this helper does not pass it.
  json::object document(const json::value& order_id, const std::string& type = "") {
    return ok("restaurant_order_document", {{"orderId", order_id}, {"type", type}}).as_object();
  }
  // Works for bills and statements only: a kitchen ticket has a null finance, on which the lookup
  // would throw.
  static json::array labels(const json::object& prepared) {
    json::array out;
    for (const auto& cost : prepared.at("finance").at("costs").as_array())
      out.push_back(cost.at("label"));
    return out;
  }
};

TEST_F(OrderDocumentTest, StatusPicksTheDocumentAndItsFigures) {
  // Tax is off so the totals below are plain sums of the lines, and "a4" differs from the default
  // layout, so the bill must have read the setting.
  ok("restaurant_settings_save", {{"taxEnabled", false},
                                  {"kotPrintEnabled", true},
                                  {"defaultTaxPercent", 5},
                                  {"defaultPrintFormat", "a4"}});
  const std::string tea = menu_item("Tea", 40);
  // 3 × 40 less the discount of 20 gives the bill's ₹100.
  const auto paid = place(walk_in(lines({{tea, 3}}), "prepaid", 20));
  // 5 × 40 = 200, and the payment of 50 leaves the ₹150 that the statement must still show after
  // the void.
  const auto tab = place(walk_in(lines({{tea, 5}}), "postpaid"));
  ok("restaurant_tab_pay", {{"orderId", tab.at("id")}, {"amount", 50}, {"mode", "Cash"}});
  ok("restaurant_order_void", {{"orderId", tab.at("id")}});

  // The date checked below is the day of printing: orders are placed on 14 March, and three days
  // on the bill says 17 March.
  advance_ms(3LL * 24 * 3600 * 1000);  // printed three days later
  const auto bill = document(paid.at("id"));
  EXPECT_EQ(bill.at("badge"), "Food Bill");
  EXPECT_EQ(bill.at("layout"), "a4");
  EXPECT_EQ(bill.at("date"), "17 March 2026");
  EXPECT_EQ(bill.at("finance").at("total"), "₹100");
  EXPECT_EQ(bill.at("purpose"), "Table T-4");
  EXPECT_EQ(bill.at("paymentMode"), "Cash");
  EXPECT_EQ(labels(bill).size(), 2u);  // the line and the discount

  // A voided order reads as a statement of what it still showed as owed.
  const auto statement = document(tab.at("id"));
  EXPECT_EQ(statement.at("badge"), "Tab Statement");
  EXPECT_EQ(statement.at("finance").at("total"), "₹150");
  EXPECT_EQ(labels(statement).size(), 2u);  // the line and "Already Paid"

  // A bill carries a null ticket, just as a ticket carries a null finance, so both keys are
  // present either way.
  EXPECT_EQ(bill.at("ticket"), nullptr);
  EXPECT_EQ(refusal("restaurant_order_document", {{"orderId", paid.at("id")}, {"type", "memo"}}),
            "type must be empty or kot");
}

TEST_F(OrderDocumentTest, TheKitchenTicketListsWhatToCookAndNoMoney) {
  const std::string tea = menu_item("Tea", 40);
  const std::string dosa = menu_item("Masala Dosa", 120);
  auto args = walk_in(lines({{tea, 2}}), "postpaid");
  args["waiterName"] = "Ravi";
  const auto tab = place(args);
  ok("restaurant_tab_add_items", {{"orderId", tab.at("id")}, {"lines", lines({{dosa, 3}})}});

  const auto whole = document(tab.at("id"), "kot");
  EXPECT_EQ(whole.at("badge"), "Kitchen Order Ticket");
  // No settings are saved yet at this point, so this is the default paper.
  EXPECT_EQ(whole.at("layout"), "half_a4");
  EXPECT_EQ(whole.at("finance"), nullptr);
  // Searching the full text also catches an amount in a field other than finance. The serializer
  // writes the rupee sign unescaped, so a plain search would find it.
  EXPECT_EQ(json::serialize(whole).find("₹"), std::string::npos) << "no amounts anywhere";
  // The expected time is worked out from the test clock, which has not been moved since the order
  // was placed. Objects compare by key, so the order of the fields does not matter.
  EXPECT_EQ(whole.at("ticket"),
            json::parse(R"({"addOn": false, "time": ")" + local_clock_text(now()) +
                        R"(", "table": "T-4", "waiter": "Ravi", "service": "Outside",
                "items": [{"name": "Tea", "qty": 2, "note": ""},
                          {"name": "Masala Dosa", "qty": 3, "note": ""}]})"));

  // After items are added to a tab: the added ones only, marked as an add-on.
  const auto added =
      ok("restaurant_order_document", {{"orderId", tab.at("id")}, {"type", "kot"}, {"fromLine", 1}})
          .as_object();
  // fromLine counts from zero: 1 skips Tea and starts at Masala Dosa.
  EXPECT_EQ(added.at("ticket").at("addOn"), true);
  EXPECT_EQ(added.at("ticket").at("items").as_array().size(), 1u);
  EXPECT_EQ(added.at("ticket").at("items").at(0).at("name"), "Masala Dosa");
  EXPECT_EQ(refusal("restaurant_order_document",
                    {{"orderId", tab.at("id")}, {"type", "kot"}, {"fromLine", 2}}),
            "The order has no line 3 to send to the kitchen");
  EXPECT_EQ(refusal("restaurant_order_document", {{"orderId", tab.at("id")}, {"fromLine", 1}}),
            "fromLine is for the kitchen ticket");

  // With the kitchen's roll set, the ticket prints on it and bills keep half A4.
  ok("restaurant_settings_save", {{"taxEnabled", false},
                                  {"kotPrintEnabled", true},
                                  {"defaultTaxPercent", 5},
                                  {"defaultPrintFormat", "roll_80mm"}});
  EXPECT_EQ(document(tab.at("id"), "kot").at("layout"), "roll_80mm");
  EXPECT_EQ(document(tab.at("id")).at("layout"), "half_a4");
}

TEST_F(OrderDocumentTest, ShareMessageListsTheFirstFiveLines) {
  // Dish i costs 10 × i, so each line has its own amount and the fifth must show ₹50.
  json::array cart;
  for (int i = 1; i <= 7; ++i)
    cart.push_back(
        json::object{{"menuItemId", menu_item("Dish " + std::to_string(i), 10 * i)}, {"qty", 1}});
  const auto order = place(walk_in(cart));
  const std::string body(
      ok("restaurant_order_share", {{"orderId", order.at("id")}}).at("body").as_string());
  EXPECT_NE(body.find("• Dish 5 × 1 — ₹50"), std::string::npos) << body;
  EXPECT_EQ(body.find("Dish 6"), std::string::npos) << body;
  EXPECT_NE(body.find("Asha"), std::string::npos) << body;
}

TEST_F(OrderDocumentTest, SettingsSaveWholeAndRefuseWhatIsOutOfRange) {
  // Nothing has been saved in this test, so these are the defaults that a first read returns.
  EXPECT_EQ(ok("restaurant_settings_get"),
            json::value(json::object{{"taxEnabled", false},
                                     {"kotPrintEnabled", false},
                                     {"defaultTaxPercent", 5},
                                     {"defaultPrintFormat", "half_a4"}}));
  // Each value differs from its default, so a field that failed to save would show up. The rate
  // may have a fraction.
  const json::object good{{"taxEnabled", true},
                          {"kotPrintEnabled", true},
                          {"defaultTaxPercent", 12.5},
                          {"defaultPrintFormat", "a4"}};
  EXPECT_EQ(ok("restaurant_settings_save", good), json::value(good));
  EXPECT_EQ(store_->read(key::kRestaurantSettings), json::value(good));
  struct Case {
    const char* field;
    json::value value;
  };
  // 101 and -1 lie just outside the range of a percentage, and "letter" is not a known paper
  // format.
  for (const Case& c : {Case{"defaultTaxPercent", 101}, Case{"defaultTaxPercent", -1},
                        Case{"defaultPrintFormat", "letter"}}) {
    // Starts from a fresh copy of the good settings each time, so one bad field cannot hide behind
    // another.
    auto args = good;
    args[c.field] = c.value;
    refusal("restaurant_settings_save", args);
  }
  // Signing in comes last because it changes the user for the calls that follow; the settings sent
  // are the good ones, so the role alone is refused.
  sign_in_as("receptionist");
  refusal("restaurant_settings_save", good, ErrorKind::Denied);
}

}  // namespace
}  // namespace roomvale::restaurant::testing
