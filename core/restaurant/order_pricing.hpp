#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <vector>

#include "core/restaurant/menu_rules.hpp"
#include "core/restaurant/order_record.hpp"

// The one place a cart gets its prices: per-line rounding to whole rupees,
// tax per line at each item's own rate, the discount taken off after tax.
namespace roomvale::restaurant {

struct PricedCart {
  boost::json::array lines;  // `OrderLine` records
  double subtotal = 0;
  double tax = 0;
  double discount = 0;
  double total = 0;
};

// Refuses (invalid) a quantity that is not a whole number ≥ 0 and a
// discount that is negative or not finite; nothing else is refused.
void check_cart_input(const std::vector<OrderLine>& lines, double discount);

// Lines with quantity 0 and items that no longer exist are dropped; the same
// item named twice is one line with the quantities added, where it was first
// named. Lines are stamped `addedAt` = `at`.
PricedCart price_cart(const boost::json::array& menu_items, const RestaurantSettings& settings,
                      const std::vector<OrderLine>& lines, double discount, const std::string& at);

// subtotal, tax and total of stored lines with a discount, as price_cart
// sums them.
PricedCart totals_of(const boost::json::array& lines, double discount);

// round_rupees on the decimal value the product stands for, so that
// 4.1 × 15 (61.4999… in binary) is the 61.5 it means and rounds to 62.
double rupees_of_product(double a, double b);

}  // namespace roomvale::restaurant
