#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/restaurant/menu_item.hpp"
#include "core/restaurant/order_stock.hpp"

// What the restaurant sells: the menu's lists and the changes made on the
// Menu tab, as functions over the document.
namespace roomvale::restaurant {

// Category names by position, then every other category text the items
// (removed ones too) carry, in stored order.
std::vector<std::string> effective_categories(const boost::json::array& categories,
                                              const boost::json::array& items);

// Active items in stored order, narrowed to one category (exact text) and a
// name search (ASCII case ignored) when given.
boost::json::array items_for_sale(const boost::json::array& items, std::string_view category,
                                  std::string_view search);

struct OrderLine {
  std::string menu_item_id;
  double qty = 0;
};

// Order lines as the cart and the order commands send them: objects with a
// `menuItemId` text and a `qty` number. Anything else is refused (invalid).
std::vector<OrderLine> order_lines_from(const boost::json::array& given);

// Stock used by `lines` as the menu defines it now: recipe rows times the
// quantity, or the quantity for a simple link. Removed items count, vanished
// ones do not; nothing is rounded.
StockRequirement stock_requirement(const boost::json::array& items,
                                   const std::vector<OrderLine>& lines);

// The editor's pre-filled tax rate.
double default_tax_percent(const boost::json::value& restaurant_settings);

struct MenuItemInput {
  std::string id;  // "" for a new item
  std::string name;
  std::string category;
  std::optional<double> price;        // blank = 0
  std::optional<double> tax_percent;  // blank = no rate
  bool recipe_mode = false;
  std::string inventory_item_id;  // "" = none
  std::vector<RecipeIngredient> recipe;
};

struct MenuChange {
  boost::json::object set;
  boost::json::object item;
  bool created = false;
};

MenuChange save_menu_item(const boost::json::object& document, const MenuItemInput& input);
MenuChange set_menu_item_active(const boost::json::object& document, std::string_view id,
                                bool active);

}  // namespace roomvale::restaurant
