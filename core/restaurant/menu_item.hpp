#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `MenuItem` records with their `RecipeIngredient` rows: what the restaurant
// sells and which kitchen stock one unit of it uses up.
namespace roomvale::restaurant {

namespace menu_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kCategory = "category";
inline constexpr std::string_view kPrice = "price";
inline constexpr std::string_view kTaxPercent = "taxPercent";
inline constexpr std::string_view kInventoryItemId = "inventoryItemId";
inline constexpr std::string_view kRecipe = "recipe";
inline constexpr std::string_view kIsActive = "isActive";
}  // namespace menu_field

namespace recipe_field {
inline constexpr std::string_view kInventoryItemId = "inventoryItemId";
inline constexpr std::string_view kQty = "qty";
}  // namespace recipe_field

inline constexpr std::string_view kMenuIdPrefix = "menu_";
// Where an item lands when its category is left blank.
inline constexpr std::string_view kFallbackMenuCategory = "Other";

struct RecipeIngredient {
  std::string inventory_item_id;
  double qty = 0;
};

// Removed only by an explicit `false`; an absent flag is active.
bool is_active_menu_item(const boost::json::object& item);

// The readable rows of a stored `recipe` (object rows with a text id and a
// numeric qty); an absent or empty recipe gives none.
std::vector<RecipeIngredient> recipe_of(const boost::json::object& item);

// The simple link: `inventoryItemId` when it is a non-empty text.
std::optional<std::string> linked_stock_id(const boost::json::object& item);

// "Recipe ({n})", "1:1 link" or "—": a non-empty recipe wins over a link.
std::string stock_link_text(const boost::json::object& item);

// The index of the item with `id`.
std::optional<std::size_t> find_menu_item(const boost::json::array& items, std::string_view id);

boost::json::array recipe_json(const std::vector<RecipeIngredient>& recipe);

}  // namespace roomvale::restaurant
