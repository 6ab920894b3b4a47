// Pricing a cart: per-line rounding on the decimal value, tax per line at
// each item's rate, the discount after tax; and the inputs that are refused.
#include <gtest/gtest.h>

#include "tests/restaurant/order_test_env.hpp"

namespace roomvale::restaurant::testing {
namespace {

// Adds nothing of its own to OrderTest. Carts go through the registered commands, so the tax
// setting and menu items saved in a test hold for its later calls.
class OrderPricingTest : public OrderTest {};

TEST_F(OrderPricingTest, CartsArePricedLinePerLine) {
  // Item rates count only while this setting is on. The end of the test turns it off and prices
  // the wine again.
  set_tax(true);
  const std::string bread = menu_item("Bread", 99.5, 5);
  const std::string tea = menu_item("Tea", 45, 5);
  const std::string soup = menu_item("Soup", 45, 5);
  const std::string juice = menu_item("Juice", 4.1);  // no rate: 0 % even with tax on
  const std::string wine = menu_item("Wine", 100, 12);

  struct Case {
    const char* what;
    json::array cart;
    double discount;
    double subtotal, tax, total;
  };
  // In the third row each 45 is taxed alone: 2.25 rounds to 2 twice and gives 4, whereas 5 % of 90
  // is 4.5 and would round to 5.
  const Case cases[] = {
      {"half rupee rounds up", lines({{bread, 1}}), 0, 100, 5, 105},
      {"4.1 × 15 is 61.5, not 61.4999…", lines({{juice, 15}}), 0, 62, 0, 62},
      {"tax per line, not on the total", lines({{tea, 1}, {soup, 1}}), 0, 90, 4, 94},
      {"discount after tax, unrounded", lines({{wine, 1}}), 25.5, 100, 12, 86.5},
      {"total not below zero", lines({{wine, 1}, {tea, 0}}), 150, 100, 12, 0},
      {"unknown items and zero quantities drop out",
       lines({{"menu_gone", 3}, {tea, 0}, {bread, 2}}), 0, 199, 10, 209},
      {"the same item twice is one line", lines({{tea, 1}, {bread, 1}, {tea, 2}}), 0, 235, 12, 247},
  };
  for (const Case& c : cases) {
    const auto priced =
        ok("restaurant_cart_price", {{"lines", c.cart}, {"discount", c.discount}}).as_object();
    EXPECT_EQ(priced.at("subtotal").to_number<double>(), c.subtotal) << c.what;
    EXPECT_EQ(priced.at("tax").to_number<double>(), c.tax) << c.what;
    EXPECT_EQ(priced.at("total").to_number<double>(), c.total) << c.what;
    // The discount comes back as it was given, even in the row where 150 exceeds the 112 due and
    // the total stops at 0.
    EXPECT_EQ(priced.at("discount").to_number<double>(), c.discount) << c.what;
  }

  // The totals cannot show the merge: tea taxed as 1 and 2 gives 2 + 5 = 7, and 3 together give
  // 6.75, which also rounds to 7. So the lines themselves are checked.
  const auto merged =
      ok("restaurant_cart_price", {{"lines", lines({{tea, 1}, {bread, 1}, {tea, 2}})}}).as_object();
  ASSERT_EQ(merged.at("lines").as_array().size(), 2u);
  // Tea keeps the place of its first entry. Boost.JSON never holds a double equal to an integer,
  // so this also requires the amounts to be stored as integers.
  EXPECT_EQ(merged.at("lines").at(0),
            json::value(json::object{{"menuItemId", tea},
                                     {"name", "Tea"},
                                     {"qty", 3},
                                     {"unitPrice", 45},
                                     {"taxPercent", 5},
                                     {"lineSubtotal", 135},
                                     {"lineTax", 7},
                                     {"lineTotal", 142},
                                     {"addedAt", "2026-03-14T10:00:00.000Z"}}));

  // With tax off every line is at 0 % whatever the item's rate.
  set_tax(false);
  const auto untaxed = ok("restaurant_cart_price", {{"lines", lines({{wine, 1}})}}).as_object();
  EXPECT_EQ(untaxed.at("tax"), 0);
  EXPECT_EQ(untaxed.at("lines").at(0).at("taxPercent"), 0);
}

TEST_F(OrderPricingTest, BadInputIsRefusedAndChangesNothing) {
  const std::string tea = menu_item("Tea", 20);
  struct Case {
    const char* field;
    json::value value;
    const char* message;
  };
  const Case cases[] = {
      {"lines", lines({{tea, -1}}), "Quantities must be whole numbers of 0 or more"},
      {"lines", lines({{tea, 1.5}}), "Quantities must be whole numbers of 0 or more"},
      {"discount", -1, "Discount must be a number of 0 or more"},
      {"type", "rooftop", "type must be inside or outside"},
      {"paymentType", "later", "paymentType must be prepaid or postpaid"},
      {"paymentMode", "Card", "Payment mode must be Cash, Bank or Online"},
  };
  for (const Case& c : cases) {
    // Each pass starts from a fresh valid order and replaces one field, so an earlier bad value
    // cannot cause the refusal.
    auto args = walk_in(lines({{tea, 1}}));
    args[c.field] = c.value;
    EXPECT_EQ(refusal("restaurant_order_place", args), c.message) << c.field;
  }
  // Pricing alone checks quantities too, with the same message as placing an order.
  EXPECT_EQ(refusal("restaurant_cart_price", {{"lines", lines({{tea, 2.5}})}}),
            "Quantities must be whole numbers of 0 or more");
}

}  // namespace
}  // namespace roomvale::restaurant::testing
