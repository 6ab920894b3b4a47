/*
 * Reads an order out of the store document and shapes it for paper, the kitchen and sharing,
 * without changing either. The order holds only the ids of its customer and booking, so
 * record_with_id looks those records up, and a missing one leads to placeholder or empty text
 * instead of a failure. The bill and the share message both build their rows with line_label, so
 * they read alike. The order's status decides whether the total or the open balance is quoted; the
 * kitchen's ticket carries no prices.
 */
#include "core/restaurant/order_documents.hpp"

#include <vector>

#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/json/json_text.hpp"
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
namespace dt = documents::document_type;

namespace {

// Further lines are dropped from the share message without a note, while its total still covers
// the whole order.
constexpr std::size_t kSharedLines = 5;

// An order without a customer or booking gives an empty id, which returns null before the search
// so that it can't match a record lacking an id. A found record is not copied: the pointer must
// not outlive the document.
const json::object* record_with_id(const json::object& document, std::string_view list_key,
                                   const std::string& id) {
  if (id.empty()) return nullptr;
  return store::find_record(store::record_list(document, list_key), id);
}

const json::object* customer_of(const json::object& document, const json::object& order) {
  return record_with_id(document, key::kCustomers, store::text_or_empty(order, of::kCustomerId));
}

// The status matters only when the type is empty. Any status but paid, voided included, then gives
// a tab statement.
std::string resolved_type(const std::string& type, const json::object& order) {
  if (type == dt::kKot) return dt::kKot;
  if (!type.empty()) refuse("type must be empty or kot");
  return order_status_of(order) == order_status::kPaid ? dt::kFoodOrder : dt::kTabStatement;
}

// The numbers of the rooms a booking holds, in its order.
std::vector<std::string> room_numbers(const json::object& document, const json::object& booking) {
  std::vector<std::string> numbers;
  for (const std::string& room_id : store::booking_room_ids(booking)) {
    // Room ids without a record are left out, so the result can be shorter than the booking's
    // list.
    if (const json::object* room = record_with_id(document, key::kRooms, room_id))
      numbers.push_back(store::room_number(*room));
  }
  return numbers;
}

// A line named Tea with quantity 2 reads "Tea × 2".
std::string line_label(const json::object& line) {
  return store::text_or_empty(line, line_field::kName) + " × " +
         roomvale::json::number_text(store::number_or_zero(line, line_field::kQty));
}

}  // namespace

documents::DocumentDescription order_description(const json::object& document,
                                                 const json::object& order, const std::string& type,
                                                 std::int64_t now_ms,
                                                 const std::string& user_display_name) {
  documents::DocumentDescription d;
  // Later steps test d.type, not the requested type, because an empty request is settled here.
  d.type = resolved_type(type, order);
  d.reference = store::text_or_empty(order, of::kReference);
  d.date = long_date_text(now_ms);
  const json::object* customer = customer_of(document, order);
  // These defaults are replaced field by field and only by non-empty text, so a known customer
  // without a phone still prints "N/A". The address stays unset rather than empty.
  documents::Customer who{"Walk-in Guest", "N/A", std::nullopt, std::nullopt};
  if (customer != nullptr) {
    const std::string name = store::text_or_empty(*customer, store::customer_field::kName);
    const std::string phone = store::text_or_empty(*customer, store::customer_field::kPhone);
    const std::string address = store::text_or_empty(*customer, store::customer_field::kAddress);
    who.name = name.empty() ? who.name : name;
    who.phone = phone.empty() ? who.phone : phone;
    if (!address.empty()) who.address = address;
  }
  d.customer = who;

  const json::object* booking =
      record_with_id(document, key::kBookings, store::text_or_empty(order, of::kBookingId));
  // The dashes remain for an order without a booking; a found booking with an unusable date gets
  // one for that date alone.
  d.stay.arrival = "—";
  d.stay.checkout = "—";
  if (booking != nullptr) {
    d.stay.rooms = room_numbers(document, *booking);
    d.stay.arrival =
        store::stay_short_date(*booking, store::booking_field::kCheckInDate).value_or("—");
    d.stay.checkout =
        store::stay_short_date(*booking, store::booking_field::kCheckOutDate).value_or("—");
  }
  const std::string table = store::text_or_empty(order, of::kTableNo);
  if (!table.empty()) d.stay.purpose = "Table " + table;

  for (const json::value& value : order_lines(order)) {
    // get_object needs the value to be an object, so other entries are skipped.
    if (!value.is_object()) continue;
    d.costs.push_back({line_label(value.get_object()), std::nullopt,
                       store::number_or_zero(value.get_object(), line_field::kLineTotal)});
  }
  const double discount = order_money(order, of::kDiscount);
  if (discount > 0) d.costs.push_back({"Discount", std::nullopt, discount, true, false});
  const bool statement = d.type == dt::kTabStatement;
  const double paid = order_money(order, of::kAmountPaid);
  // With a total of 500 and 200 paid, the statement shows this row with 200 and a total of 300,
  // the stored balance. Food bills and kitchen tickets skip the row and show the full total.
  if (statement && paid > 0) d.costs.push_back({"Already Paid", std::nullopt, paid, false, true});
  d.total = statement ? order_money(order, of::kBalance) : order_money(order, of::kTotal);
  d.payment_mode = first_payment_mode(order);
  const std::string waiter = store::text_or_empty(order, of::kWaiterName);
  d.receptionist_name = waiter.empty() ? user_display_name : waiter;
  return d;
}

// The type is compared as given, so an empty one counts as a bill and none is refused. With the
// roll set, a kitchen ticket gets the roll and a bill half A4; with any other format set, the
// ticket gets half A4 and the bill that format.
std::string order_document_format(const std::string& type, const json::object& document) {
  const json::value* stored = document.if_contains(key::kRestaurantSettings);
  const std::string set =
      settings_from(stored ? *stored : json::value(nullptr)).default_print_format;
  const bool roll = set == kRollFormat;
  if (type == dt::kKot) return roll ? std::string(kRollFormat) : "half_a4";
  return roll ? "half_a4" : set;
}

json::object kitchen_ticket(const json::object& document, const json::object& order,
                            std::size_t from_line, std::int64_t now_ms,
                            const std::string& user_display_name) {
  const json::array& lines = order_lines(order);
  if (from_line >= lines.size())
    refuse("The order has no line " + std::to_string(from_line + 1) + " to send to the kitchen");
  json::array items;
  for (std::size_t at = from_line; at < lines.size(); ++at) {
    if (!lines[at].is_object()) continue;
    const json::object& line = lines[at].get_object();
    items.push_back(
        json::object{{"name", store::text_or_empty(line, line_field::kName)},
                     {"qty", store::number_value(store::number_or_zero(line, line_field::kQty))},
                     {"note", store::text_or_empty(line, line_field::kNote)}});
  }
  std::string service = "Outside";
  if (store::text_or_empty(order, of::kType) == order_type::kInside) {
    service = "Inside";
    const json::object* booking =
        record_with_id(document, key::kBookings, store::text_or_empty(order, of::kBookingId));
    const auto rooms =
        booking != nullptr ? room_numbers(document, *booking) : std::vector<std::string>();
    // Rooms 101 and 102 give "Inside — Room 101, 102". Without a booking record or known rooms,
    // the text stays "Inside".
    for (std::size_t i = 0; i < rooms.size(); ++i)
      service += (i == 0 ? " — Room " : ", ") + rooms[i];
  }
  const std::string table = store::text_or_empty(order, of::kTableNo);
  const std::string waiter = store::text_or_empty(order, of::kWaiterName);
  return {{"addOn", from_line > 0},
          {"time", local_clock_text(now_ms)},
          {"table", table.empty() ? json::value(nullptr) : json::value(table)},
          {"waiter", waiter.empty() ? user_display_name : waiter},
          {"service", service},
          {"items", std::move(items)}};
}

messaging::MessageDetails order_message(const json::object& document, const json::object& order) {
  messaging::MessageDetails m;
  const bool paid = order_status_of(order) == order_status::kPaid;
  m.kind = paid ? dt::kFoodOrder : dt::kTabStatement;
  m.reference = store::text_or_empty(order, of::kReference);
  const json::object* customer = customer_of(document, order);
  const std::string name =
      customer ? store::text_or_empty(*customer, store::customer_field::kName) : "";
  m.customer_name = name.empty() ? "Walk-in" : name;
  // A voided order is not paid, so it quotes its balance like an open tab.
  m.total = paid ? order_money(order, of::kTotal) : order_money(order, of::kBalance);
  m.payment_mode = first_payment_mode(order).value_or("");
  for (const json::value& value : order_lines(order)) {
    // The cap counts lines written, not entries read, so a skipped entry does not use up a place.
    if (m.extra_lines.size() == kSharedLines) break;
    if (!value.is_object()) continue;
    m.extra_lines.push_back("• " + line_label(value.get_object()) + " — ₹" +
                            roomvale::json::number_text(
                                store::number_or_zero(value.get_object(), line_field::kLineTotal)));
  }
  return m;
}

// An order without a customer record gives two empty texts, not an error.
OrderContact order_contact(const json::object& document, const json::object& order) {
  const json::object* customer = customer_of(document, order);
  if (customer == nullptr) return {};
  return {store::text_or_empty(*customer, store::customer_field::kEmail),
          store::text_or_empty(*customer, store::customer_field::kPhone)};
}

}  // namespace roomvale::restaurant
