/*
 * Builds the table of one catalogue tab. Each stored object becomes a flat row, the row is tested
 * against the query, and the rows that pass are sorted and returned with the category choices and
 * a text for an empty table. row_of decides which keys a row has, and searching, filtering and
 * sorting read the rows by those keys, so a key renamed there must be renamed in the other
 * functions as well. The document is read and not changed.
 */
#include "core/frontoffice/catalogue/catalogue_table.hpp"

#include <algorithm>
#include <boost/json/array.hpp>
#include <vector>

#include "core/common/refuse.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/inventory_item.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;
namespace field = catalogue_field;

// An empty text is not a number here, so a record with an empty id sorts among the text ids.
bool digits_only(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A text of zeros becomes empty, so "0" and "00" rank equal and both come before "1".
std::string_view without_leading_zeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

bool contains(const std::string& haystack_lower, const std::string& needle_lower) {
  return haystack_lower.find(needle_lower) != std::string::npos;
}

std::string price_text(double price) { return "Rs. " + roomvale::json::number_text(price); }

// Rows hold raw values beside the worded ones because sorting needs the raw ones: price is ordered
// as a number while priceText is for display, and a floor without a description sorts as "" and
// not as "No description".
json::object row_of(const json::object& document, CatalogueTab tab, const json::object& record) {
  const std::string id = record_id(record);
  switch (tab) {
    case CatalogueTab::Types: {
      const double price = catalogue_price(record);
      return {{"id", id},
              {"name", text_or_empty(record, field::kName)},
              {"price", number_value(price)},
              {"priceText", price_text(price)}};
    }
    case CatalogueTab::Floors: {
      const std::string description = text_or_empty(record, field::kDescription);
      return {{"id", id},
              {"name", text_or_empty(record, field::kName)},
              {"description", description},
              {"descriptionText", description.empty() ? "No description" : description}};
    }
    case CatalogueTab::Rooms: {
      const std::string type_id = text_or_empty(record, field::kTypeId);
      return {{"id", id},
              {"number", room_number(record)},
              {"floor", text_or_empty(record, field::kFloor)},
              {"typeId", type_id},
              {"typeName", room_type_name(document, type_id)},
              {"status", room_status_of(record)}};
    }
    case CatalogueTab::Addons: {
      const double price = catalogue_price(record);
      const std::string item_id = text_or_empty(record, field::kInventoryItemId);
      // Three cases: a dash for no link, the item's name for a link that resolves, and "Unknown"
      // for an id that the inventory no longer has.
      std::string linked = "—";
      if (!item_id.empty()) {
        const auto* item = find_record(record_list(document, key::kInventory), item_id);
        linked = item != nullptr ? text_or_empty(*item, inventory_field::kName) : "Unknown";
      }
      return {{"id", id},
              {"name", text_or_empty(record, field::kName)},
              {"category", text_or_empty(record, field::kCategory)},
              {"price", number_value(price)},
              {"priceText", price_text(price)},
              {"inventoryItemId", item_id},
              {"linkedStock", linked}};
    }
  }
  return {};
}

// The texts a search looks in, lower-cased.
std::vector<std::string> searched_texts(CatalogueTab tab, const json::object& row) {
  // `at` throws on a missing key, so the keys named below must be among those row_of sets for the
  // same tab.
  const auto text = [&row](const char* key) { return lower_ascii(row.at(key).as_string()); };
  switch (tab) {
    case CatalogueTab::Types:
    case CatalogueTab::Floors:
      return {text("name")};
    case CatalogueTab::Rooms:
      return {text("number"), text("typeName")};
    case CatalogueTab::Addons:
      return {text("name"), text("category")};
  }
  return {};
}

// The filters combine with "and", and an empty one lets the row pass. The search is a case-blind
// part match on one of the texts; the other filters compare the whole value exactly.
bool matches(CatalogueTab tab, const json::object& row, const CatalogueQuery& query) {
  if (!query.search.empty()) {
    const std::string needle = lower_ascii(query.search);
    const auto texts = searched_texts(tab, row);
    if (std::none_of(texts.begin(), texts.end(),
                     [&needle](const std::string& text) { return contains(text, needle); }))
      return false;
  }
  // Other tabs' rows lack these keys, so the tab is checked before `at` reads them.
  if (tab == CatalogueTab::Rooms) {
    if (!query.floor.empty() && row.at("floor").as_string() != query.floor) return false;
    if (!query.type_id.empty() && row.at("typeId").as_string() != query.type_id) return false;
    if (!query.status.empty() && row.at("status").as_string() != query.status) return false;
  }
  if (tab == CatalogueTab::Addons && !query.category.empty() &&
      row.at("category").as_string() != query.category)
    return false;
  return true;
}

// The names accepted as sort columns. Apart from "type", which order_rows maps to typeName, they
// are used directly as row keys, so a new name here also needs a key in row_of.
std::vector<std::string_view> sortable_columns(CatalogueTab tab) {
  switch (tab) {
    case CatalogueTab::Types:
      return {"name", "price"};
    case CatalogueTab::Floors:
      return {"name", "description"};
    case CatalogueTab::Rooms:
      return {"number", "floor", "type", "status"};
    case CatalogueTab::Addons:
      return {"name", "category", "price", "linkedStock"};
  }
  return {};
}

// Texts by character codes, numbers numerically.
bool value_less(const json::value& a, const json::value& b) {
  // Room numbers are texts, so "101" comes before "99" because '1' is less than '9'. Prices take
  // the numeric branch.
  if (a.is_string() && b.is_string()) return a.get_string() < b.get_string();
  return number_of(a).value_or(0) < number_of(b).value_or(0);
}

void order_rows(std::vector<json::object>& rows, CatalogueTab tab, const CatalogueQuery& query) {
  const auto id_of = [](const json::object& row) {
    return std::string_view(row.at("id").as_string());
  };
  if (query.order == "newest" || query.order == "oldest") {
    // Records made here (time ids) lead in both orders; others follow.
    const bool newest = query.order == "newest";
    // With the ids 5, 12, b7 and a1, "newest" gives 12, 5, b7, a1 and "oldest" gives 5, 12, a1,
    // b7.
    std::stable_sort(rows.begin(), rows.end(), [&](const json::object& a, const json::object& b) {
      const bool a_time = digits_only(id_of(a));
      // Settled before the direction is applied. Swapping the arguments of id_older alone would
      // move the other ids to the front for "newest".
      if (a_time != digits_only(id_of(b))) return a_time;
      return newest ? id_older(id_of(b), id_of(a)) : id_older(id_of(a), id_of(b));
    });
    return;
  }
  if (query.order != "order") refuse("Unknown order: " + query.order);
  // Without a column the rows keep their stored order, and the direction is not looked at.
  if (query.sort_column.empty()) return;
  const auto columns = sortable_columns(tab);
  if (std::find(columns.begin(), columns.end(), query.sort_column) == columns.end())
    refuse("Unknown sort column: " + query.sort_column);
  if (query.sort_direction != "asc" && query.sort_direction != "desc")
    refuse("Unknown sort direction: " + query.sort_direction);
  const std::string column = query.sort_column == "type" ? "typeName" : query.sort_column;
  const bool descending = query.sort_direction == "desc";
  // Descending swaps the arguments and does not negate the result. Negating would put equal rows
  // before each other, which is not a valid ordering for a sort; this way ties keep their stored
  // order.
  std::stable_sort(rows.begin(), rows.end(), [&](const json::object& a, const json::object& b) {
    return descending ? value_less(b.at(column), a.at(column))
                      : value_less(a.at(column), b.at(column));
  });
}

}  // namespace

// Covers the whole inventory in its stored order, including items with no stock left, since the
// stock figure goes into the label and does not filter.
json::array stock_choices(const json::object& document) {
  json::array choices;
  for (const auto& entry : record_list(document, key::kInventory)) {
    if (!entry.is_object()) continue;
    const auto& item = entry.get_object();
    const std::string label =
        text_or_empty(item, inventory_field::kName) + " (" +
        roomvale::json::number_text(number_or_zero(item, inventory_field::kCurrentStock)) + " " +
        text_or_empty(item, "unit") + " available)";
    choices.push_back(json::object{{"id", record_id(item)}, {"label", label}});
  }
  return choices;
}

// Gives a strict order, as sorting needs: for equal ids, or for "07" and "7", neither is older,
// and a stable sort leaves them as they were.
bool id_older(std::string_view a, std::string_view b) {
  const bool a_time = digits_only(a);
  const bool b_time = digits_only(b);
  if (a_time != b_time) return a_time;
  if (!a_time) return a < b;
  const auto a_digits = without_leading_zeros(a);
  const auto b_digits = without_leading_zeros(b);
  // Without leading zeros a longer number is the larger one, so "2" comes before "10", and equal
  // lengths compare digit by digit. No conversion to an integer takes place, so long ids cannot
  // overflow.
  if (a_digits.size() != b_digits.size()) return a_digits.size() < b_digits.size();
  return a_digits < b_digits;
}

json::object catalogue_table(const json::object& document, CatalogueTab tab,
                             const CatalogueQuery& query) {
  // An unknown status would otherwise match no room and look like an ordinary empty result.
  if (tab == CatalogueTab::Rooms && !query.status.empty() && !is_room_status(query.status))
    refuse("Unknown room status: " + query.status);
  std::vector<json::object> rows;
  json::array categories;
  for (const auto& entry : record_list(document, catalogue_key(tab))) {
    if (!entry.is_object()) continue;
    json::object row = row_of(document, tab, entry.get_object());
    if (tab == CatalogueTab::Addons) {
      // Collected before the filters apply, so the choices stay complete while one category is
      // selected. They appear in order of first use, and different letter case makes a separate
      // entry. The reference points into `row`, so this has to come before the row is moved below.
      const auto& category = row.at("category");
      if (!category.as_string().empty() &&
          std::find(categories.begin(), categories.end(), category) == categories.end())
        categories.push_back(category);
    }
    if (matches(tab, row, query)) rows.push_back(std::move(row));
  }
  order_rows(rows, tab, query);
  json::array answer;
  for (auto& row : rows) answer.push_back(std::move(row));
  // Read before `answer` is moved into the result, because a moved-from array no longer tells
  // whether there were rows.
  const bool empty = answer.empty();
  return {{"rows", std::move(answer)},
          {"categories", std::move(categories)},
          {"emptyText", empty ? json::value("No matching records found for current filters")
                              : json::value(nullptr)}};
}

}  // namespace roomvale::frontoffice
