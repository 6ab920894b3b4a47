/*
 * Works out what the menu offers, what stock an order uses and how a menu item changes, all on
 * JSON lists taken from the document. Nothing is written to the store here: save_menu_item and
 * set_menu_item_active change a copy of the item list and return it in set, with the changed item
 * beside it. Order lines are checked by order_lines_from and can then feed stock_requirement,
 * which finds the items by id. Bad input ends in a refusal before a change is returned.
 */
#include "core/restaurant/menu_rules.hpp"

#include <algorithm>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/common/value_limits.hpp"
#include "core/restaurant/ordered_entry.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
using store::record_list;

std::vector<std::string> effective_categories(const json::array& categories,
                                              const json::array& items) {
  std::vector<std::string> names = ordered_names(categories);
  for (const json::value& item : items) {
    if (!item.is_object()) continue;
    std::string text = store::text_or_empty(item.get_object(), menu_field::kCategory);
    // The comparison is exact, so "Drinks" and "drinks" become two categories. Searching names
    // also catches a text that an earlier item has just added.
    if (!text.empty() && std::find(names.begin(), names.end(), text) == names.end())
      names.push_back(std::move(text));
  }
  return names;
}

json::array items_for_sale(const json::array& items, std::string_view category,
                           std::string_view search) {
  const std::string wanted = store::lower_ascii(search);
  json::array out;
  for (const json::value& value : items) {
    if (!value.is_object() || !is_active_menu_item(value.get_object())) continue;
    const json::object& item = value.get_object();
    if (!category.empty() && store::text_or_empty(item, menu_field::kCategory) != category)
      continue;
    // An empty search is found at position 0 of any name, even an empty one, so it narrows
    // nothing.
    if (store::lower_ascii(store::text_or_empty(item, menu_field::kName)).find(wanted) ==
        std::string::npos)
      continue;
    out.push_back(value);
  }
  return out;
}

std::vector<OrderLine> order_lines_from(const json::array& given) {
  std::vector<OrderLine> lines;
  for (const json::value& line : given) {
    const json::object* fields = line.if_object();
    const json::value* id = fields ? fields->if_contains("menuItemId") : nullptr;
    const json::value* qty = fields ? fields->if_contains("qty") : nullptr;
    // One bad line refuses the whole list. A line that is not an object has left both pointers
    // null and is caught here too.
    if (!id || !id->is_string() || !qty || !qty->is_number())
      refuse("Order lines need a menuItemId text and a qty number");
    lines.push_back({std::string(id->get_string()), qty->to_number<double>()});
  }
  return lines;
}

StockRequirement stock_requirement(const json::array& items, const std::vector<OrderLine>& lines) {
  StockRequirement need;
  // Sums the quantities per stock id and keeps the order in which the ids first turn up.
  const auto add = [&need](const std::string& id, double qty) {
    auto entry =
        std::find_if(need.begin(), need.end(), [&](const auto& e) { return e.first == id; });
    if (entry == need.end()) {
      need.emplace_back(id, qty);
    } else {
      entry->second += qty;
    }
  };
  for (const OrderLine& line : lines) {
    const auto at = find_menu_item(items, line.menu_item_id);
    if (!at) continue;
    const json::object& item = items[*at].get_object();
    const auto recipe = recipe_of(item);
    if (!recipe.empty()) {
      // For example, 3 of a dish whose recipe takes 0.2 of rice add 0.6, and 2 of an item linked
      // straight to rice add 2, so the rice entry ends at 2.6.
      for (const auto& row : recipe) add(row.inventory_item_id, row.qty * line.qty);
    } else if (const auto linked = linked_stock_id(item)) {
      add(*linked, line.qty);
    }
  }
  return need;
}

double default_tax_percent(const json::value& settings) {
  // The rate is 5 when the settings are no object, hold no rate or hold one that cannot be read as
  // a number.
  if (!settings.is_object()) return 5;
  const json::value* value = settings.get_object().if_contains("defaultTaxPercent");
  const auto number = value ? store::number_of(*value) : std::nullopt;
  return number.value_or(5);
}

namespace {

std::size_t existing_menu_item(const json::array& items, std::string_view id) {
  const auto at = find_menu_item(items, id);
  // Callers index with the result at once, which relies on refuse not returning.
  if (!at) refuse("Menu item not found");
  return *at;
}

}  // namespace

MenuChange save_menu_item(const json::object& document, const MenuItemInput& input) {
  const std::string name = trimmed(input.name);
  if (name.empty()) refuse("Item name required");
  const double price = input.price.value_or(0);
  // Tested apart from the limit so that a negative price gets its own wording; a blank price has
  // become 0 and passes.
  if (price < 0) refuse("Enter a valid price");
  limits::require_within(price, limits::kAmount);
  if (input.tax_percent && *input.tax_percent < 0) refuse("Enter a valid tax rate");
  if (input.tax_percent) limits::require_within(*input.tax_percent, limits::kPercent);
  const std::string category = trimmed(input.category);

  json::array items = record_list(document, store::key::kMenuItems);
  MenuChange change;
  change.created = input.id.empty();
  // The item is built anew below, so the stored flag has to be carried over, or editing a
  // switched-off item would put it back on sale. An item stored without a flag stays without one.
  std::optional<json::value> stored_active;
  if (!change.created) {
    const json::object& stored = items[existing_menu_item(items, input.id)].get_object();
    if (const json::value* flag = stored.if_contains(menu_field::kIsActive)) stored_active = *flag;
  }
  json::object item{
      {menu_field::kId, change.created ? IdSource::next(std::string(kMenuIdPrefix)) : input.id},
      {menu_field::kName, name},
      {menu_field::kCategory, category.empty() ? kFallbackMenuCategory : category},
      {menu_field::kPrice, store::number_value(price)}};
  if (input.tax_percent) item[menu_field::kTaxPercent] = store::number_value(*input.tax_percent);
  // Only one of recipe and link is written. As the stored item is not copied, switching the mode
  // drops the other one.
  if (input.recipe_mode) {
    // Rows without a stock id or with a qty of 0 or less are dropped without a refusal, and only
    // the kept rows are held to the quantity limit. With none kept, an empty recipe is stored.
    std::vector<RecipeIngredient> kept;
    for (const auto& row : input.recipe)
      if (!row.inventory_item_id.empty() && row.qty > 0) {
        limits::require_within(row.qty, limits::kQuantity);
        kept.push_back(row);
      }
    item[menu_field::kRecipe] = recipe_json(kept);
  } else if (!input.inventory_item_id.empty()) {
    item[menu_field::kInventoryItemId] = input.inventory_item_id;
  }
  if (change.created) {
    item[menu_field::kIsActive] = true;
  } else if (stored_active) {
    item[menu_field::kIsActive] = *stored_active;
  }

  if (change.created) {
    items.push_back(item);
  } else {
    items[existing_menu_item(items, input.id)] = item;
  }
  change.set[store::key::kMenuItems] = std::move(items);
  // Moved last, because the list above needed its own copy of the item.
  change.item = std::move(item);
  return change;
}

MenuChange set_menu_item_active(const json::object& document, std::string_view id, bool active) {
  json::array items = record_list(document, store::key::kMenuItems);
  json::object& item = items[existing_menu_item(items, id)].as_object();
  item[menu_field::kIsActive] = active;
  MenuChange change;
  // Copied before items is moved away, because item refers into that list.
  change.item = item;
  change.set[store::key::kMenuItems] = std::move(items);
  return change;
}

}  // namespace roomvale::restaurant
