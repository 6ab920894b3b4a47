/*
 * Classifies stock items by words in their name or category, and fills fields that older items
 * lack. The upgrade uses the guess only when no type is stored, so a stored type is kept. Once the
 * three fields are filled, a second upgrade changes nothing.
 */
#include "core/store/records/inventory_item.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

constexpr std::string_view kReturnableWords[] = {"linen",  "bedding", "towel", "sheet",
                                                 "pillow", "blanket", "quilt"};

bool mentions_returnable(std::string_view text) {
  const std::string lowered = lower_ascii(text);
  for (const auto word : kReturnableWords) {
    // Matches inside longer words too, so "Bedsheets" counts through "sheet".
    if (lowered.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::string_view item_type(const boost::json::object& item) {
  // Returns one of the constants rather than a view of the record, so the result outlives the
  // item.
  return text_or_empty(item, inventory_field::kItemType) == kNonConsumable ? kNonConsumable
                                                                           : kConsumable;
}

std::string_view guess_item_type(std::string_view name, std::string_view category) {
  return mentions_returnable(name) || mentions_returnable(category) ? kNonConsumable : kConsumable;
}

bool upgrade_inventory_item(boost::json::object& item, std::string_view first_godown_id) {
  using namespace inventory_field;
  bool changed = false;
  if (is_missing(item, kItemType)) {
    item.insert_or_assign(
        kItemType, guess_item_type(text_or_empty(item, kName), text_or_empty(item, kCategory)));
    changed = true;
  }
  if (is_missing(item, kGodownStock)) {
    // A `currentStock` stored as the text "12" is placed in the godown as the integer 12;
    // `currentStock` itself stays as it was.
    item.insert_or_assign(
        kGodownStock,
        boost::json::object{{first_godown_id, number_value(number_or_zero(item, kCurrentStock))}});
    changed = true;
  }
  if (is_missing(item, kInUseCount)) {
    item.insert_or_assign(kInUseCount, 0);
    changed = true;
  }
  return changed;
}

}  // namespace roomvale::store
