/*
 * Keeps lists of named entries in a chosen order through a position number stored in each entry.
 * Reading sorts a copy by that number, and moved_entry builds on the same sort, so a move acts on
 * the sequence the user sees and not on the stored one. Nothing here changes the list passed in;
 * the caller stores what comes back.
 */
#include "core/restaurant/ordered_entry.hpp"

#include <algorithm>
#include <vector>

#include "core/store/records/json_fields.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;

double sort_order(const json::object& entry) {
  const json::value* value = store::find_field(entry, ordered_field::kSortOrder);
  const auto number = value ? store::number_of(*value) : std::nullopt;
  return number.value_or(999);
}

json::array sorted_by_order(const json::array& list) {
  std::vector<const json::object*> entries;
  for (const json::value& value : list)
    if (value.is_object()) entries.push_back(&value.get_object());
  // Sorts pointers, so each entry is copied once, when it is already in place.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto* a, const auto* b) { return sort_order(*a) < sort_order(*b); });
  json::array sorted;
  for (const auto* entry : entries) sorted.emplace_back(*entry);
  return sorted;
}

std::vector<std::string> ordered_names(const json::array& list) {
  std::vector<std::string> names;
  // sorted_by_order keeps only objects, so get_object needs no check here.
  for (const json::value& entry : sorted_by_order(list))
    names.push_back(store::text_or_empty(entry.get_object(), ordered_field::kName));
  return names;
}

// The index belongs to the very list passed in; it does not carry over to a sorted copy.
std::optional<std::size_t> index_of_id(const json::array& list, std::string_view id) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].is_object() && store::record_id(list[i].get_object()) == id) return i;
  return std::nullopt;
}

bool has_name_ignoring_case(const json::array& list, std::string_view name) {
  const std::string wanted = store::lower_ascii(name);
  return std::any_of(list.begin(), list.end(), [&](const json::value& entry) {
    return entry.is_object() && store::lower_ascii(store::text_or_empty(
                                    entry.get_object(), ordered_field::kName)) == wanted;
  });
}

// `entries` is the count before the new one is added: with 3 in the list it gets 4.
json::object new_ordered_entry(std::string id, std::string_view name, std::size_t entries) {
  return json::object{{ordered_field::kId, std::move(id)},
                      {ordered_field::kName, name},
                      {ordered_field::kSortOrder, entries + 1}};
}

std::optional<json::array> moved_entry(const json::array& list, std::string_view id, bool up) {
  json::array sorted = sorted_by_order(list);
  const auto at = index_of_id(sorted, id);
  if (!at) return std::nullopt;
  // Guards both ends, so the neighbour's index below stays inside the list.
  if (up ? *at == 0 : *at + 1 >= sorted.size()) return std::nullopt;
  std::swap(sorted[*at], sorted[up ? *at - 1 : *at + 1]);
  // Swapping alone would not last, since the next sort reads the numbers: moving c up in a, b, c
  // gives a, c, b, renumbered 1, 2, 3. This also settles ties and missing numbers.
  for (std::size_t i = 0; i < sorted.size(); ++i)
    sorted[i].get_object()[ordered_field::kSortOrder] = i + 1;
  return sorted;
}

}  // namespace roomvale::restaurant
