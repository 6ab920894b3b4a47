/*
 * Adds, renames, deletes, reorders and counts the entries of the named lists with one set of
 * functions. A NamedList says which key holds the list and which records refer to it through which
 * field, so the functions need no cases for stock or menu. Changes are made on copies: the given
 * document stays as it was, and the returned set holds the keys to commit. Records store an
 * entry's name and not its id, which is why a rename has to deliver the list and the records in
 * one change.
 */
#include "core/restaurant/named_lists.hpp"

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/restaurant/menu_item.hpp"
#include "core/restaurant/ordered_entry.hpp"
#include "core/restaurant/restaurant_stock.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
using store::record_list;

// Filled by position in the order of NamedList: list key, id prefix, users key, user field,
// duplicate text. The members are all string_view, so two swapped values would still compile.
const NamedList kStockCategories{store::key::kStockCategories, kStockCategoryPrefix,
                                 store::key::kRestaurantStock, stock_field::kCategory,
                                 "Already exists"};
const NamedList kStockUnits{store::key::kStockUnits, kStockUnitPrefix, store::key::kRestaurantStock,
                            stock_field::kUnit, "Already exists"};
const NamedList kMenuCategories{store::key::kMenuCategories, kMenuCategoryPrefix,
                                store::key::kMenuItems, menu_field::kCategory,
                                "Category already exists"};

namespace {

// Turns an unknown id into a refusal that names it, so callers can index the list straight away.
std::size_t entry_index(const json::array& entries, std::string_view id) {
  const auto at = index_of_id(entries, id);
  if (!at) refuse("No such entry: " + std::string(id));
  return *at;
}

std::string name_of(const json::value& entry) {
  return store::text_or_empty(entry.get_object(), ordered_field::kName);
}

}  // namespace

std::size_t users_of(const json::object& document, const NamedList& list, std::string_view name) {
  std::size_t count = 0;
  // The comparison is exact: a record saying "dry" does not count as a user of "Dry".
  for (const json::value& user : record_list(document, list.users_key))
    if (user.is_object() && store::text_or_empty(user.get_object(), list.user_field) == name)
      ++count;
  return count;
}

json::object use_counts(const json::object& document, const NamedList& list) {
  json::object counts;
  // Listed names start at 0, so an unused entry still appears in the answer.
  for (const std::string& name : ordered_names(record_list(document, list.list_key)))
    counts[name] = 0;
  for (const json::value& user : record_list(document, list.users_key)) {
    if (!user.is_object()) continue;
    const std::string name = store::text_or_empty(user.get_object(), list.user_field);
    if (name.empty()) continue;
    json::value& count = counts[name];
    // For a name found only on a record, operator[] has just created a null, which counts as 0 and
    // becomes 1.
    count = (count.is_int64() ? count.get_int64() : 0) + 1;
  }
  return counts;
}

NamedListChange add_named(const json::object& document, const NamedList& list,
                          std::string_view typed) {
  const std::string name = trimmed(typed);
  if (name.empty()) refuse("Enter a name");
  json::array entries = record_list(document, list.list_key);
  if (has_name_ignoring_case(entries, name)) refuse(list.duplicate_text);
  NamedListChange change;
  // The size is taken before the append: with 3 entries held, the new one is created with 3.
  change.entry =
      new_ordered_entry(IdSource::next(std::string(list.id_prefix)), name, entries.size());
  entries.push_back(change.entry);
  change.set[list.list_key] = std::move(entries);
  return change;
}

std::optional<NamedListChange> rename_named(const json::object& document, const NamedList& list,
                                            std::string_view id, std::string_view typed) {
  json::array entries = record_list(document, list.list_key);
  // Refers into entries, so writing the name below changes the list that is committed. It has to
  // be copied to change.entry before entries is moved.
  json::object& entry = entries[entry_index(entries, id)].as_object();
  const std::string name = trimmed(typed);
  NamedListChange change;
  change.old_name = store::text_or_empty(entry, ordered_field::kName);
  // The id was looked up first, so an unknown id is refused even when the typed name is blank.
  if (name.empty() || name == change.old_name) return std::nullopt;
  entry[ordered_field::kName] = name;
  change.entry = entry;
  json::array users = record_list(document, list.users_key);
  for (json::value& user : users) {
    if (user.is_object() &&
        store::text_or_empty(user.get_object(), list.user_field) == change.old_name)
      user.get_object()[list.user_field] = name;
  }
  change.set[list.list_key] = std::move(entries);
  change.set[list.users_key] = std::move(users);
  return change;
}

NamedListChange delete_named(const json::object& document, const NamedList& list,
                             std::string_view id) {
  json::array entries = record_list(document, list.list_key);
  const std::size_t at = entry_index(entries, id);
  NamedListChange change;
  // The entry, its name and its user count are read before erase, after which this index belongs
  // to the next entry.
  change.entry = entries[at].get_object();
  change.old_name = name_of(entries[at]);
  change.users = users_of(document, list, change.old_name);
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
  change.set[list.list_key] = std::move(entries);
  return change;
}

std::optional<NamedListChange> move_named(const json::object& document, const NamedList& list,
                                          std::string_view id, std::string_view direction) {
  if (direction != "up" && direction != "down") refuse("Direction must be up or down");
  const json::array entries = record_list(document, list.list_key);
  // Called only for its refusal, so that an unknown id is reported and not taken for an entry that
  // cannot move any further.
  entry_index(entries, id);
  auto moved = moved_entry(entries, id, direction == "up");
  if (!moved) return std::nullopt;
  NamedListChange change;
  change.set[list.list_key] = std::move(*moved);
  return change;
}

}  // namespace roomvale::restaurant
