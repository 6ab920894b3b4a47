#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

#include "core/frontoffice/catalogue/catalogue_editor.hpp"

// The admin console's catalogue tables: filtered, ordered rows, already
// worded for display and export.
namespace roomvale::frontoffice {

struct CatalogueQuery {
  std::string search;            // "" = any
  std::string floor;             // rooms
  std::string type_id;           // rooms
  std::string status;            // rooms: a room status
  std::string category;          // add-ons
  std::string order = "newest";  // "newest", "oldest", "order"
  std::string sort_column;       // with "order": a row key ("type" on rooms)
  std::string sort_direction = "asc";
};

// Whether record id `a` is older than `b`: ids made of digits only are
// creation times and compare by number (so the defaults "2", "3" come
// before later records), ahead of all other ids, which compare as text.
// "Newest" and "Oldest" list the time ids first in their order, then the
// other ids in theirs.
bool id_older(std::string_view a, std::string_view b);

// {rows, categories, emptyText}. Refused (invalid): an unknown order, sort
// column, sort direction or room status.
boost::json::object catalogue_table(const boost::json::object& document, CatalogueTab tab,
                                    const CatalogueQuery& query);

// The add-on form's stock choices: [{id, label}] with labels
// "{name} ({currentStock} {unit} available)".
boost::json::array stock_choices(const boost::json::object& document);

}  // namespace roomvale::frontoffice
