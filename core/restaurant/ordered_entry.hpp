#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `StockCategory`, `StockUnit` and `MenuCategory` share one shape: an id, a
// name and a position. This module holds that shape and the list operations
// all three offer (add, move) so that their ordering is written once.
namespace roomvale::restaurant {

namespace ordered_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kSortOrder = "sortOrder";
}  // namespace ordered_field

// Id prefixes of the three lists.
inline constexpr std::string_view kStockCategoryPrefix = "sc_";
inline constexpr std::string_view kStockUnitPrefix = "su_";
inline constexpr std::string_view kMenuCategoryPrefix = "cat_";

// `sortOrder` when it is a number; 999 when missing, so such entries sort last.
double sort_order(const boost::json::object& entry);

// The entries that are objects, by `sortOrder` (ties keep their stored order).
boost::json::array sorted_by_order(const boost::json::array& list);

// Names of the sorted entries.
std::vector<std::string> ordered_names(const boost::json::array& list);

// The index of the entry with `id`, if any.
std::optional<std::size_t> index_of_id(const boost::json::array& list, std::string_view id);

// Whether an entry bears `name`, letter case ignored (ASCII).
bool has_name_ignoring_case(const boost::json::array& list, std::string_view name);

// A new entry {id, name, sortOrder = entries + 1}.
boost::json::object new_ordered_entry(std::string id, std::string_view name, std::size_t entries);

// The list sorted, the entry `id` swapped with its neighbour above (`up`) or
// below, and every `sortOrder` renumbered 1..n. nullopt when the entry is
// missing or already at that end.
std::optional<boost::json::array> moved_entry(const boost::json::array& list, std::string_view id,
                                              bool up);

}  // namespace roomvale::restaurant
