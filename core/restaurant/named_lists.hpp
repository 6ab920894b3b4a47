#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// The three lists of names that records refer to by text: stock categories
// and stock units (used by restaurant stock items) and menu categories (used
// by menu items). Renaming an entry rewrites the records that use it;
// deleting one leaves their text alone.
namespace roomvale::restaurant {

struct NamedList {
  std::string_view list_key;    // the document key of the list
  std::string_view id_prefix;   // "sc_", "su_", "cat_"
  std::string_view users_key;   // the records naming entries
  std::string_view user_field;  // the field they name them in
  std::string_view duplicate_text;
};

extern const NamedList kStockCategories;
extern const NamedList kStockUnits;
extern const NamedList kMenuCategories;

// The outcome of a change: the keys to commit and what the audit needs.
struct NamedListChange {
  boost::json::object set;
  boost::json::object entry;  // the added, renamed or deleted entry
  std::string old_name;
  std::size_t users = 0;  // records naming the entry (delete)
};

// Records of the list's users that name `name` (disabled and removed ones too).
std::size_t users_of(const boost::json::object& document, const NamedList& list,
                     std::string_view name);

// {name: users} for every name in the list, and for every name the users hold.
boost::json::object use_counts(const boost::json::object& document, const NamedList& list);

// Adds the trimmed name; invalid when blank ("Enter a name") or already
// there ignoring case (the list's duplicate text).
NamedListChange add_named(const boost::json::object& document, const NamedList& list,
                          std::string_view typed);
// nullopt when the trimmed name is blank or unchanged: nothing to do.
std::optional<NamedListChange> rename_named(const boost::json::object& document,
                                            const NamedList& list, std::string_view id,
                                            std::string_view typed);
NamedListChange delete_named(const boost::json::object& document, const NamedList& list,
                             std::string_view id);
// nullopt at either end: nothing moves.
std::optional<NamedListChange> move_named(const boost::json::object& document,
                                          const NamedList& list, std::string_view id,
                                          std::string_view direction);

}  // namespace roomvale::restaurant
