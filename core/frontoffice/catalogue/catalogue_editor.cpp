/*
 * Turns the fields of an admin form into a changed copy of one catalogue list. A save checks the
 * given fields against the tab's form, lays them over either the stored record or a fresh one with
 * defaults, tests the merged result and puts it into the copied list. The document is taken as
 * const, so the new list goes back to the caller and nothing is stored here. Bad input ends in
 * refuse, which does not return, so later steps can lean on the earlier checks.
 */
#include "core/frontoffice/catalogue/catalogue_editor.hpp"

#include <boost/json/value.hpp>
#include <cctype>
#include <vector>

#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/common/value_limits.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;
namespace field = catalogue_field;

// One field a tab's form may send. required_text asks for non-blank text in the finished record,
// not for the field to be present in the input.
struct FormField {
  std::string_view key;
  json::kind kind;  // string or double (numbers of any JSON kind are accepted)
  bool required_text = false;
};

// One table serves three steps: check_form refuses names outside it, the save copies just these
// fields, and the required texts are read from it. A field left out here, such as a room's status,
// cannot be changed through a save.
std::vector<FormField> form_fields(CatalogueTab tab) {
  switch (tab) {
    case CatalogueTab::Types:
      return {{field::kName, json::kind::string, true}, {field::kPrice, json::kind::double_}};
    case CatalogueTab::Floors:
      return {{field::kName, json::kind::string, true}, {field::kDescription, json::kind::string}};
    case CatalogueTab::Rooms:
      return {{field::kNumber, json::kind::string, true},
              {field::kFloor, json::kind::string},
              {field::kTypeId, json::kind::string}};
    case CatalogueTab::Addons:
      return {{field::kName, json::kind::string, true},
              {field::kCategory, json::kind::string, true},
              {field::kPrice, json::kind::double_},
              {field::kInventoryItemId, json::kind::string}};
  }
  return {};
}

std::string_view not_found_text(CatalogueTab tab) {
  switch (tab) {
    case CatalogueTab::Types:
      return "Room type not found";
    case CatalogueTab::Floors:
      return "Floor not found";
    case CatalogueTab::Rooms:
      return "Room not found";
    case CatalogueTab::Addons:
      return "Add-on not found";
  }
  return "Record not found";
}

// The form's defaults for a new record.
json::object new_record(const json::object& document, CatalogueTab tab, std::string id) {
  json::object record{{field::kId, std::move(id)}};
  switch (tab) {
    case CatalogueTab::Types:
      record[field::kName] = "";
      record[field::kPrice] = 0;
      // Not a form field, so a new type starts without features and later saves carry the stored
      // ones along.
      record[field::kFeatures] = json::array();
      break;
    case CatalogueTab::Floors:
      record[field::kName] = "";
      record[field::kDescription] = "";
      break;
    case CatalogueTab::Rooms: {
      const auto& types = record_list(document, key::kRoomTypes);
      const auto& floors = record_list(document, key::kFloors);
      // A first entry that is not an object counts as no entry, and the fallback text below is
      // used.
      const auto* first_type =
          !types.empty() && types[0].is_object() ? &types[0].get_object() : nullptr;
      const auto* first_floor =
          !floors.empty() && floors[0].is_object() ? &floors[0].get_object() : nullptr;
      record[field::kNumber] = "";
      record[field::kTypeId] = first_type != nullptr ? record_id(*first_type) : "";
      // A room refers to its type by id but to its floor by name, so renaming a floor in this
      // editor leaves the old name in its rooms.
      record[field::kFloor] =
          first_floor != nullptr ? text_or_empty(*first_floor, field::kName) : "1st Floor";
      record[field::kStatus] = room_status::kAvailable;
      break;
    }
    case CatalogueTab::Addons:
      record[field::kName] = "";
      // Category is a required text. This default lets a new add-on leave it out, while a blank
      // one sent by the form is still refused.
      record[field::kCategory] = "General";
      record[field::kPrice] = 0;
      break;
  }
  return record;
}

// Must run before the save reads the input: once it passes, `id` and the stock item id are known
// to be strings, so the save calls get_string on them without another test. A JSON null fits
// neither kind and is refused.
void check_form(CatalogueTab tab, const json::object& given) {
  const auto fields = form_fields(tab);
  for (const auto& [name, value] : given) {
    if (name == field::kId) {
      // `id` is in no tab's form table, so without this branch an edit would be refused for an
      // unknown field.
      if (!value.is_string()) refuse("Invalid catalogue field: id");
      continue;
    }
    const FormField* known = nullptr;
    for (const auto& candidate : fields) {
      if (candidate.key == name) known = &candidate;
    }
    // Any JSON number passes for a number field: a price of 1200 is accepted although it is parsed
    // as an integer, while "1200" in quotes is refused.
    const bool fits = known != nullptr &&
                      (known->kind == json::kind::string ? value.is_string() : value.is_number());
    if (!fits) refuse("Invalid catalogue field: " + std::string(name));
    if (name == field::kPrice) limits::require_within(value.to_number<double>(), limits::kAmount);
  }
}

// The key for comparing room numbers. The cast to unsigned char is needed because tolower is
// undefined for negative char values, which bytes outside ASCII can be.
std::string folded(std::string_view text) {
  std::string out = trimmed(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Two rooms with one number cannot be told apart on the grid, the
// registration's room list or the invoice.
void refuse_taken_number(const json::array& rooms, const json::object& room) {
  // Both sides are trimmed and lower-cased before comparing, so " 12a" clashes with "12A". The
  // message shows the number trimmed but in the case it was typed.
  const std::string number = trimmed(text_or_empty(room, field::kNumber));
  const std::string wanted = folded(number);
  for (const auto& entry : rooms) {
    const auto* other = entry.if_object();
    // An edited room is still in the list under its own id. Without this skip, saving it with an
    // unchanged number would clash with itself.
    if (other == nullptr || record_id(*other) == record_id(room)) continue;
    if (folded(text_or_empty(*other, field::kNumber)) == wanted)
      refuse("Room " + number + " already exists");
  }
}

// Draws ids until one is not in the list, so `new_id` has to give a different text on later calls
// or the loop does not end.
std::string unique_id(const json::array& list, const std::function<std::string()>& new_id) {
  std::string id = new_id();
  while (record_index(list, id)) id = new_id();
  return id;
}

}  // namespace

CatalogueTab catalogue_tab(std::string_view name) {
  if (name == "types") return CatalogueTab::Types;
  if (name == "floors") return CatalogueTab::Floors;
  if (name == "rooms") return CatalogueTab::Rooms;
  if (name == "addons") return CatalogueTab::Addons;
  refuse("Unknown catalogue tab: " + std::string(name));
}

std::string_view catalogue_key(CatalogueTab tab) {
  switch (tab) {
    case CatalogueTab::Types:
      return key::kRoomTypes;
    case CatalogueTab::Floors:
      return key::kFloors;
    case CatalogueTab::Rooms:
      return key::kRooms;
    case CatalogueTab::Addons:
      return key::kAddons;
  }
  return {};
}

std::string_view catalogue_tab_name(CatalogueTab tab) {
  switch (tab) {
    case CatalogueTab::Types:
      return "types";
    case CatalogueTab::Floors:
      return "floors";
    case CatalogueTab::Rooms:
      return "rooms";
    case CatalogueTab::Addons:
      return "addons";
  }
  return {};
}

SavedRecord save_catalogue_record(const json::object& document, CatalogueTab tab,
                                  const json::object& given,
                                  const std::function<std::string()>& new_id) {
  check_form(tab, given);
  // Works on a copy of the list, so a refusal further down leaves no half-made change behind.
  SavedRecord saved{record_list(document, catalogue_key(tab)), {}};
  const auto* id = find_field(given, field::kId);
  std::optional<std::size_t> at;
  // The presence of `id` decides between edit and add, not its value: an empty `id` is looked up
  // like another and does not create a record.
  if (id != nullptr) {
    at = record_index(saved.list, id->get_string());
    if (!at) refuse(std::string(not_found_text(tab)));
    // Starting from the whole stored record keeps the fields that the form does not send or does
    // not know.
    saved.record = saved.list[*at].get_object();
  } else {
    saved.record = new_record(document, tab, unique_id(saved.list, new_id));
  }
  for (const auto& form_field : form_fields(tab)) {
    const auto* value = find_field(given, form_field.key);
    if (value == nullptr) continue;
    if (form_field.key == field::kInventoryItemId && value->get_string().empty()) {
      saved.record.erase(form_field.key);  // "None (No stock linkage)"
    } else {
      saved.record[form_field.key] = *value;
    }
  }
  // Tested after the merge, so a new record that omits its name fails on the "" default, and an
  // edit that omits it passes on the stored name.
  for (const auto& form_field : form_fields(tab)) {
    if (form_field.required_text && trimmed(text_or_empty(saved.record, form_field.key)).empty())
      refuse("Please fill in all required fields");
  }
  // Uses the merged record too, so an edit that sends no number is still compared by its stored
  // one.
  if (tab == CatalogueTab::Rooms) refuse_taken_number(saved.list, saved.record);
  // An edited record keeps its place in the list and a new one goes to the end, which is the order
  // shown when no sort column is chosen.
  if (at) {
    saved.list[*at] = saved.record;
  } else {
    saved.list.push_back(saved.record);
  }
  return saved;
}

// An unknown id is refused and not ignored, so the caller can tell a removal from a list that
// stayed the same.
json::array remove_catalogue_record(const json::object& document, CatalogueTab tab,
                                    std::string_view id) {
  json::array list = record_list(document, catalogue_key(tab));
  const auto at = record_index(list, id);
  if (!at) refuse(std::string(not_found_text(tab)));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*at));
  return list;
}

}  // namespace roomvale::frontoffice
