/*
 * Builds the lists the point of sale shows, by joining orders and bookings to customers and rooms
 * from one document. Each call first indexes the records it must look up, then walks its main list
 * and copies out what matches, leaving the document unchanged. order_history works on views and
 * pointers into the document until its rows are chosen, so the document must stay unaltered while
 * a call runs. Searches compare lower-cased ASCII, with the needle lowered once before the loop.
 */
#include "core/restaurant/order_views.hpp"

#include <algorithm>
#include <unordered_map>

#include "core/restaurant/order_record.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
namespace key = store::key;
namespace of = order_field;
namespace cf = store::customer_field;

namespace {
using store::record_list;

constexpr std::size_t kSuggestions = 5;

using CustomerIndex = std::unordered_map<std::string, const json::object*>;

// Holds pointers into the document, so the index must not outlive it. emplace keeps the first
// customer when an id comes twice.
CustomerIndex index_customers(const json::object& document) {
  CustomerIndex index;
  for (const json::value& value : record_list(document, key::kCustomers)) {
    if (value.is_object()) index.emplace(store::record_id(value.get_object()), &value.get_object());
  }
  return index;
}

// An unknown id gives "", the same as a customer without that field, so callers need no separate
// check.
std::string field_of(const CustomerIndex& index, const std::string& id, std::string_view field) {
  const auto found = index.find(id);
  return found == index.end() ? std::string() : store::text_or_empty(*found->second, field);
}

// The text stored under `name`, "" when it is not a text; valid while the
// record lives.
std::string_view text_view(const json::object& record, std::string_view name) {
  const json::value* value = record.if_contains(name);
  return value != nullptr && value->is_string() ? std::string_view(value->get_string())
                                                : std::string_view();
}

// Changes only A to Z; the bytes of accented letters and other scripts pass through and must match
// exactly.
char fold(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Whether `text` holds the lower-case `folded_needle`, ignoring ASCII case,
// without making a lower-case copy of every text searched.
bool contains_folded(std::string_view text, std::string_view folded_needle) {
  if (folded_needle.empty()) return true;
  // Must come before the subtraction below, which is unsigned and would wrap to a huge number for
  // a text shorter than the needle.
  if (folded_needle.size() > text.size()) return false;
  const std::size_t last = text.size() - folded_needle.size();
  // Tries each start that leaves room for the whole needle: in "ORD-12" with "d-1" the last start
  // is 6 - 3 = 3, and the match is found at 2. Only the text is folded, so an upper-case needle
  // would never match.
  for (std::size_t at = 0; at <= last; ++at) {
    std::size_t i = 0;
    while (i < folded_needle.size() && fold(text[at + i]) == folded_needle[i]) ++i;
    if (i == folded_needle.size()) return true;
  }
  return false;
}

// The customer's name is passed in so that the export shows the same one as the row on screen.
// `items` is the number of lines, not of portions: two lines of 3 each give 2.
json::object export_row(const json::object& order, const std::string& customer) {
  return json::object{{"reference", store::text_or_empty(order, of::kReference)},
                      {"type", store::text_or_empty(order, of::kType)},
                      {"paymentType", store::text_or_empty(order, of::kPaymentType)},
                      {"status", order_status_of(order)},
                      {"customer", customer},
                      {"items", order_lines(order).size()},
                      {"subtotal", store::number_value(order_money(order, of::kSubtotal))},
                      {"tax", store::number_value(order_money(order, of::kTax))},
                      {"discount", store::number_value(order_money(order, of::kDiscount))},
                      {"total", store::number_value(order_money(order, of::kTotal))},
                      {"paid", store::number_value(order_money(order, of::kAmountPaid))},
                      {"balance", store::number_value(order_money(order, of::kBalance))},
                      {"createdAt", store::text_or_empty(order, of::kCreatedAt)}};
}

}  // namespace

// Filters first, sorts the light entries next and copies full orders last, so an order left out by
// the filters costs no copy.
json::object order_history(const json::object& document, const std::string& search,
                           const std::string& status) {
  // The history reads every order ever placed: rows are chosen on views
  // into the document, and only the chosen ones are copied.
  std::unordered_map<std::string_view, const json::object*> customers;
  // The keys are views of the ids inside the document, so the index holds no text of its own.
  for (const json::value& value : record_list(document, key::kCustomers)) {
    if (const json::object* customer = value.if_object())
      customers.emplace(text_view(*customer, "id"), customer);
  }
  const auto customer_of = [&customers](const json::object& order) -> const json::object* {
    const auto found = customers.find(text_view(order, of::kCustomerId));
    return found == customers.end() ? nullptr : found->second;
  };
  const std::string needle = store::lower_ascii(search);
  struct Found {
    const json::object* order;
    std::string_view created;
    std::string_view name;
  };
  std::vector<Found> found;
  for (const json::value& value : record_list(document, key::kRestaurantOrders)) {
    const json::object* order = value.if_object();
    if (order == nullptr) continue;
    const std::string_view state = text_view(*order, of::kStatus);
    // Open orders are left out before the status is compared, so asking for "open" gives an empty
    // history.
    if (state == order_status::kOpen || (!status.empty() && state != status)) continue;
    const json::object* customer = customer_of(*order);
    const std::string_view name = customer ? text_view(*customer, cf::kName) : std::string_view();
    // The name is still blank for an order without a known customer, because "Walk-in" is filled
    // in later; such an order is found by its reference alone.
    if (!needle.empty() && !contains_folded(text_view(*order, of::kReference), needle) &&
        !contains_folded(name, needle))
      continue;
    found.push_back({order, text_view(*order, of::kCreatedAt), name});
  }
  // Compares `createdAt` as text, which follows time as long as the stamps share one ISO-style
  // format. Orders without a stamp go last, and equal stamps keep their stored sequence.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.created > b.created; });
  json::array rows, exports;
  rows.reserve(found.size());
  exports.reserve(found.size());
  // Adds to both lists in the same pass, so a row and its export row share an index.
  for (const Found& f : found) {
    const json::object* customer = customer_of(*f.order);
    const std::string shown = f.name.empty() ? "Walk-in" : std::string(f.name);
    // Room for the order's own fields and the two added below, which replace any stored fields of
    // the same name.
    json::object row(f.order->size() + 2);
    for (const auto& member : *f.order) row.emplace(member.key(), member.value());
    row.insert_or_assign("customerName", shown);
    row.insert_or_assign("customerPhone",
                         customer ? text_view(*customer, cf::kPhone) : std::string_view());
    rows.push_back(std::move(row));
    exports.push_back(export_row(*f.order, shown));
  }
  return json::object{{"rows", std::move(rows)}, {"exportRows", std::move(exports)}};
}

json::array customer_suggestions(const json::object& document, const std::string& name,
                                 const std::string& phone) {
  json::array out;
  const std::string folded = store::lower_ascii(name);
  // contains_folded accepts an empty needle, so blank input has to be turned away here and again
  // in each test below, or every customer would match.
  if (folded.empty() && phone.empty()) return out;
  for (const json::value& value : record_list(document, key::kCustomers)) {
    // Stops at the limit in stored order; the matches are not ranked.
    if (out.size() == kSuggestions) break;
    if (!value.is_object()) continue;
    const json::object& customer = value.get_object();
    // Either match is enough. The phone is compared as typed, so spaces or a country code count as
    // part of it.
    const bool by_name = !folded.empty() && contains_folded(text_view(customer, cf::kName), folded);
    const bool by_phone =
        !phone.empty() && text_view(customer, cf::kPhone).find(phone) != std::string_view::npos;
    if (by_name || by_phone) out.push_back(customer);
  }
  return out;
}

// Indexes customers and rooms once, then looks both up for each checked-in booking instead of
// searching the lists anew every time.
json::array checked_in_guests(const json::object& document) {
  const CustomerIndex customers = index_customers(document);
  std::unordered_map<std::string, std::string> room_numbers;
  for (const json::value& room : record_list(document, key::kRooms)) {
    if (room.is_object())
      room_numbers.emplace(store::record_id(room.get_object()),
                           store::room_number(room.get_object()));
  }
  json::array out;
  for (const json::value& value : record_list(document, key::kBookings)) {
    if (!value.is_object()) continue;
    const json::object& booking = value.get_object();
    if (store::text_or_empty(booking, store::booking_field::kStatus) !=
        store::booking_status::kCheckedIn)
      continue;
    const std::string id = store::record_id(booking);
    const std::string customer_id =
        store::text_or_empty(booking, store::booking_field::kCustomerId);
    const std::string name = field_of(customers, customer_id, cf::kName);
    // "Room 101, 102": the waiter finds the guest by the room.
    std::string rooms;
    for (const auto& room_id : store::booking_room_ids(booking)) {
      // A room id without a room record is left out of the label; the booking itself is still
      // listed.
      const auto number = room_numbers.find(room_id);
      if (number == room_numbers.end()) continue;
      rooms += (rooms.empty() ? "Room " : ", ") + number->second;
    }
    // The label drops what is missing: a full one reads "Guest · Room 101, 102 · b7", and without
    // name and rooms it is "— · b7".
    out.push_back(json::object{
        {"id", id},
        {"label", (name.empty() ? "—" : name) + " · " + (rooms.empty() ? "" : rooms + " · ") + id},
        {"rooms", rooms},
        {"customerId", customer_id},
        {"name", name},
        {"phone", field_of(customers, customer_id, cf::kPhone)},
        {"email", field_of(customers, customer_id, cf::kEmail)}});
  }
  return out;
}

// Copies each order and sets the name on the copy. Unlike the history, an order without a known
// customer gets "" here, not "Walk-in".
json::array orders_with_names(const json::array& orders, const json::object& document) {
  const CustomerIndex customers = index_customers(document);
  json::array out;
  for (const json::value& value : orders) {
    if (!value.is_object()) continue;
    json::object order = value.get_object();
    order["customerName"] =
        field_of(customers, store::text_or_empty(order, of::kCustomerId), cf::kName);
    out.push_back(std::move(order));
  }
  return out;
}

}  // namespace roomvale::restaurant
