/*
 * Reads menu item records leniently: a missing or malformed field gives a default or is skipped
 * instead of raising an error. recipe_of and linked_stock_id read the two ways an item points at
 * stock, stock_link_text words the outcome, and recipe_json turns rows back into the form
 * recipe_of reads.
 */
#include "core/restaurant/menu_item.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;

bool is_active_menu_item(const json::object& item) {
  const json::value* value = store::find_field(item, menu_field::kIsActive);
  // A flag of another kind counts as active too, such as 0 or the text "false".
  return !(value && value->is_bool() && !value->get_bool());
}

std::vector<RecipeIngredient> recipe_of(const json::object& item) {
  std::vector<RecipeIngredient> rows;
  const json::value* recipe = store::find_field(item, menu_field::kRecipe);
  if (!recipe || !recipe->is_array()) return rows;
  for (const json::value& row : recipe->get_array()) {
    if (!row.is_object()) continue;
    const json::value* qty = store::find_field(row.get_object(), recipe_field::kQty);
    const auto number = qty ? store::number_of(*qty) : std::nullopt;
    const std::string id = store::text_or_empty(row.get_object(), recipe_field::kInventoryItemId);
    // An unreadable row is skipped and the others are kept: of 3 rows with one lacking its id, 2
    // remain.
    if (!number || id.empty()) continue;
    rows.push_back({id, *number});
  }
  return rows;
}

std::optional<std::string> linked_stock_id(const json::object& item) {
  std::string id = store::text_or_empty(item, menu_field::kInventoryItemId);
  if (id.empty()) return std::nullopt;
  return id;
}

std::string stock_link_text(const json::object& item) {
  const auto recipe = recipe_of(item);
  if (!recipe.empty()) return "Recipe (" + std::to_string(recipe.size()) + ")";
  if (linked_stock_id(item)) return "1:1 link";
  return "—";
}

std::optional<std::size_t> find_menu_item(const json::array& items, std::string_view id) {
  // The index counts non-object entries as well, so it fits the given array; with duplicate ids
  // the first match wins.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].is_object() && store::record_id(items[i].get_object()) == id) return i;
  return std::nullopt;
}

json::array recipe_json(const std::vector<RecipeIngredient>& recipe) {
  json::array rows;
  for (const auto& row : recipe)
    rows.push_back(json::object{{recipe_field::kInventoryItemId, row.inventory_item_id},
                                {recipe_field::kQty, store::number_value(row.qty)}});
  return rows;
}

}  // namespace roomvale::restaurant
