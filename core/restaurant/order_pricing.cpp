/*
 * Prices a cart against the menu and adds the lines up to an order's totals. price_cart refuses
 * bad input first, then merges repeated items, prices each one and passes the finished lines to
 * totals_of. That last step reads only the figures stored in the lines, so it needs neither menu
 * nor settings. Rounding to rupees happens per line, before anything is summed.
 */
#include "core/restaurant/order_pricing.hpp"

#include <algorithm>
#include <cmath>

#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/restaurant/menu_item.hpp"
#include "core/restaurant/quantity.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;

// In binary, 1.005 * 100 gives 100.49999999999999; settling it to 100.5 first keeps a true half
// from being rounded as if it lay below the half.
double rupees_of_product(double a, double b) {
  // exact_quantity settles to nine decimals: far below a paisa, far above
  // the binary noise of a product of short decimals.
  return store::round_rupees(exact_quantity(a * b));
}

// The finite tests matter: infinity would pass both the sign and the whole-number checks, and a
// NaN discount would pass the sign check. Quantity 0 is accepted here and skipped by price_cart.
void check_cart_input(const std::vector<OrderLine>& lines, double discount) {
  for (const OrderLine& line : lines) {
    if (!std::isfinite(line.qty) || line.qty < 0 || std::floor(line.qty) != line.qty)
      refuse("Quantities must be whole numbers of 0 or more");
    limits::require_within(line.qty, limits::kQuantity);
  }
  if (!std::isfinite(discount) || discount < 0) refuse("Discount must be a number of 0 or more");
}

PricedCart totals_of(const json::array& lines, double discount) {
  PricedCart cart;
  cart.lines = lines;
  for (const json::value& value : lines) {
    // Such an entry stays in cart.lines but adds nothing to the sums.
    if (!value.is_object()) continue;
    cart.subtotal += store::number_or_zero(value.get_object(), line_field::kLineSubtotal);
    cart.tax += store::number_or_zero(value.get_object(), line_field::kLineTax);
  }
  cart.discount = discount;
  // A discount of 600 on 525 gives a total of 0, while cart.discount still says 600.
  cart.total = std::max(0.0, exact_quantity(cart.subtotal + cart.tax - discount));
  return cart;
}

PricedCart price_cart(const json::array& menu_items, const RestaurantSettings& settings,
                      const std::vector<OrderLine>& lines, double discount, const std::string& at) {
  check_cart_input(lines, discount);
  std::vector<OrderLine> cart;
  // Quantities 2 and 3 of one item become a single line of 5 at the first one's position, so
  // rounding happens once per item.
  for (const OrderLine& line : lines) {
    if (line.qty == 0) continue;
    auto same = std::find_if(cart.begin(), cart.end(), [&](const OrderLine& held) {
      return held.menu_item_id == line.menu_item_id;
    });
    if (same != cart.end())
      same->qty += line.qty;
    else
      cart.push_back(line);
  }

  json::array priced;
  for (const OrderLine& line : cart) {
    const auto at_item = find_menu_item(menu_items, line.menu_item_id);
    // Items no longer on the menu are left out without an error, so the result can have fewer
    // lines than the cart, or none.
    if (!at_item) continue;
    const json::object& item = menu_items[*at_item].get_object();
    const double price = store::number_or_zero(item, menu_field::kPrice);
    const double rate =
        settings.tax_enabled ? store::number_or_zero(item, menu_field::kTaxPercent) : 0;
    const double line_subtotal = rupees_of_product(price, line.qty);
    // Tax is taken on the rounded subtotal: 2 at 120 make 240, and 5 percent of that is 12.
    const double line_tax = rupees_of_product(line_subtotal, rate / 100);
    priced.push_back(
        json::object{{line_field::kMenuItemId, line.menu_item_id},
                     {line_field::kName, store::text_or_empty(item, menu_field::kName)},
                     {line_field::kQty, store::number_value(line.qty)},
                     {line_field::kUnitPrice, store::number_value(price)},
                     {line_field::kTaxPercent, store::number_value(rate)},
                     {line_field::kLineSubtotal, store::number_value(line_subtotal)},
                     {line_field::kLineTax, store::number_value(line_tax)},
                     {line_field::kLineTotal, store::number_value(line_subtotal + line_tax)},
                     {line_field::kAddedAt, at}});
  }
  return totals_of(priced, discount);
}

}  // namespace roomvale::restaurant
