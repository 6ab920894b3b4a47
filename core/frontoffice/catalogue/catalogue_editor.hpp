#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <functional>
#include <string>
#include <string_view>

// The four catalogue tabs of the admin console: which list each edits and
// how one record of it is added, changed or removed.
namespace roomvale::frontoffice {

enum class CatalogueTab { Types, Floors, Rooms, Addons };

// "types", "floors", "rooms", "addons"; anything else is refused (invalid).
CatalogueTab catalogue_tab(std::string_view name);
std::string_view catalogue_key(CatalogueTab tab);  // the document key
std::string_view catalogue_tab_name(CatalogueTab tab);

struct SavedRecord {
  boost::json::array list;  // the tab's whole list with the change made
  boost::json::object record;
};

// Adds (no `id`) or changes (an `id` of the list) one record from the
// form's fields. A new record takes the tab's defaults for the fields it
// lacks and an id from `new_id`; an edit keeps the stored values of the
// fields it lacks and every field the form does not edit (a room's status
// and note, a type's features). Refused (invalid): a field the tab's form
// does not have or of the wrong JSON type, a blank required text, an
// unknown id.
SavedRecord save_catalogue_record(const boost::json::object& document, CatalogueTab tab,
                                  const boost::json::object& given,
                                  const std::function<std::string()>& new_id);

// The tab's list without record `id`; references to it elsewhere stay.
boost::json::array remove_catalogue_record(const boost::json::object& document, CatalogueTab tab,
                                           std::string_view id);

}  // namespace roomvale::frontoffice
