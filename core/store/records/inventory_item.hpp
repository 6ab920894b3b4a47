#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

// `InventoryItem` records: the hotel's stock, held per godown.
namespace roomvale::store {

namespace inventory_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kCategory = "category";
inline constexpr std::string_view kCurrentStock = "currentStock";
inline constexpr std::string_view kItemType = "itemType";
inline constexpr std::string_view kGodownStock = "godownStock";
inline constexpr std::string_view kInUseCount = "inUseCount";
inline constexpr std::string_view kUnit = "unit";
inline constexpr std::string_view kMinThreshold = "minThreshold";
inline constexpr std::string_view kLastPrice = "lastPrice";
inline constexpr std::string_view kAssetType = "assetType";
inline constexpr std::string_view kLedgerId = "ledgerId";
}  // namespace inventory_field

inline constexpr std::string_view kConsumable = "consumable";
inline constexpr std::string_view kNonConsumable = "non_consumable";

// Where stock lands while there is no godown to take it.
inline constexpr std::string_view kFallbackGodownId = "gd_main";

// `itemType`, with a missing or unknown value counting as consumable.
std::string_view item_type(const boost::json::object& item);

// Items that go into rooms and come back (linen, towels, pillows …) are
// non-consumable; everything else is used up.
std::string_view guess_item_type(std::string_view name, std::string_view category);

// Brings an item from before godowns existed up to date: a guessed
// `itemType`, all of `currentStock` placed in `first_godown_id`, and
// `inUseCount` 0 — each only when the field is missing. Answers whether the
// item changed.
bool upgrade_inventory_item(boost::json::object& item, std::string_view first_godown_id);

}  // namespace roomvale::store
