/*
 * Prices a checked-in stay at check-out and answers it as JSON. The clerk's arguments become a
 * Settlement, which is combined with the booking and the stored document into a Folio, and the
 * JSON functions then write that Folio out without pricing anything again. Nothing here changes
 * the document. The code after a call to refuse counts on that call not returning, so a caller
 * gets a whole folio or none. Index pointers are optional shortcuts: with a null one the lists
 * themselves are searched.
 */
#include "core/frontoffice/checkout/checkout_folio.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/bridge/command_args.hpp"
#include "core/common/command_error.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/stays/booking_numbers.hpp"
#include "core/frontoffice/stays/stay_text.hpp"
#include "core/restaurant/order_record.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
namespace of = restaurant::order_field;
using namespace store;
using bridge::optional_amount_arg;
using bridge::optional_text_arg;
using bridge::text_list_arg;

// A double, so that dividing by it keeps the part of a day that check_out_nights has to round up.
constexpr double kDayMs = 24.0 * 60 * 60 * 1000;
// Matched exactly, so "cash" is refused. The refusal text in read_settlement spells the four names
// out again and has to change together with this list.
constexpr std::array<std::string_view, 4> kMethods = {"Cash", "Online", "Bank", kPayLater};

// Compared in place: the scans run over every booking and order of the hotel.
bool text_is(const json::object& record, std::string_view key, std::string_view text) {
  // A missing field or one that is not a string never matches, not even against an empty text.
  const auto* value = find_field(record, key);
  return value != nullptr && value->is_string() && value->get_string() == text;
}

OpenTab open_tab(const json::object& order) {
  // The item count is the number of order lines, whatever quantity each line has.
  return {record_id(order), text_or_empty(order, of::kReference),
          static_cast<double>(restaurant::order_lines(order).size()),
          restaurant::order_money(order, of::kBalance)};
}

// Compared with the unrounded day count: exactly 366 days passes, 366.5 is refused.
constexpr double kLongestStayNights = 366;

// Counts started 24-hour periods since the check-in, with a minimum of one. 24 hours give 1 night,
// 25 hours give 1.04 and so 2, and a booking without a readable check-in gives 1. Because of the
// abs, leaving three hours before the check-in time on the same day also comes to one night.
double check_out_nights(const json::object& booking, std::int64_t check_out_ms) {
  const auto in = booking_instant(booking, booking_field::kCheckInDate);
  if (!in) return 1;
  const double days = std::abs(static_cast<double>(check_out_ms - *in)) / kDayMs;
  return std::max(1.0, std::ceil(days));
}

// The booking's orders (stored order) and the order each chosen tab id
// names (the first with that id; null when none).
struct BookingTabs {
  // These pointers lead into the document's order list, so they hold only while that document
  // lives unchanged.
  std::vector<const json::object*> of_booking;
  std::vector<const json::object*> chosen;
};

// Both ways through give the same result: chosen[k] always belongs to tab_ids[k], and
// checkout_folio relies on that pairing to name the refused tab.
BookingTabs tabs_of(const json::array& orders, std::string_view booking_id,
                    const std::vector<std::string>& tab_ids, const OrderIndex* index) {
  BookingTabs found;
  found.chosen.assign(tab_ids.size(), nullptr);
  if (index != nullptr) {
    const auto group = index->by_booking.find(booking_id);
    if (group != index->by_booking.end()) found.of_booking = records_at(orders, group->second);
    for (std::size_t k = 0; k < tab_ids.size(); ++k) {
      // The index hit is accepted only if its id field is exactly this text, the same test the
      // pass without an index makes.
      const auto* order = index->by_id.find(orders, tab_ids[k]);
      if (order != nullptr && text_is(*order, of::kId, tab_ids[k])) found.chosen[k] = order;
    }
    return found;
  }
  // One pass over the orders finds the booking's and the chosen ones.
  for (const auto& entry : orders) {
    const auto* order = entry.if_object();
    if (order == nullptr) continue;
    if (text_is(*order, of::kBookingId, booking_id)) found.of_booking.push_back(order);
    for (std::size_t k = 0; k < tab_ids.size(); ++k) {
      // The null test keeps the first order with an id. An id listed twice fills both of its
      // places, and checkout_folio drops the repeat.
      if (found.chosen[k] == nullptr && text_is(*order, of::kId, tab_ids[k]))
        found.chosen[k] = order;
    }
  }
  return found;
}

// A chosen check-out bills the nights from the check-in: it cannot lie
// before the check-in's day, nor more than a leap year after it. A typed
// date that is no day at all bills up to now, as before.
void check_chosen_check_out(const json::object& booking, const Settlement& settlement) {
  const auto in = booking_instant(booking, booking_field::kCheckInDate);
  // Any real day counts here, of whatever year; the rest bills up to now.
  const auto day = calendar_day(settlement.check_out_date);
  if (!in || !day) return;
  // Compared as texts, which works because yyyy-MM-dd sorts in day order. Only the day counts, so
  // an earlier hour on the check-in day passes.
  if (settlement.check_out_date < Clock::local_date(*in))
    refuse("Check-out cannot be before the check-in (" + long_date_text(*in) + ")");
  // When the date and time form no instant, the day alone is measured, so a date years ahead is
  // refused even though the folio would bill up to now.
  const std::int64_t out = chosen_check_out(settlement).value_or(Clock::from_local(*day));
  if (static_cast<double>(out - *in) / kDayMs > kLongestStayNights)
    refuse("A stay can be at most 366 nights");
}

}  // namespace

Settlement read_settlement(const json::object& args) {
  Settlement s;
  s.booking_id = optional_text_arg(args, "bookingId").value_or("");
  // Date, time, reason and narration are trimmed, so one made of blanks counts as not given. The
  // booking id, the method and the tab ids are taken as sent.
  s.check_out_date = trimmed(optional_text_arg(args, "checkOutDate").value_or(""));
  s.check_out_time = trimmed(optional_text_arg(args, "checkOutTime").value_or(""));
  s.discount =
      optional_amount_arg(args, "discount", "Discount must be a number of at least 0").value_or(0);
  s.discount_reason = trimmed(optional_text_arg(args, "discountReason").value_or(""));
  s.narration = trimmed(optional_text_arg(args, "narration").value_or(""));
  // Without the argument the method stays "Cash", the default in Settlement. One that is given but
  // yields no text becomes "" and is refused.
  if (args.contains("paymentMode")) {
    s.payment_mode = optional_text_arg(args, "paymentMode").value_or("");
    if (std::find(kMethods.begin(), kMethods.end(), s.payment_mode) == kMethods.end())
      refuse("Payment method must be Cash, Online, Bank or Credit");
  }
  s.tab_ids = text_list_arg(args, "tabIds", "tabIds must be a list of order ids");
  return s;
}

// The answer refers into `document`, so it must not outlive it or be used after that list changes.
const json::object& checked_in_booking(const json::object& document, const std::string& booking_id,
                                       const IdPositions* bookings) {
  const auto& list = record_list(document, key::kBookings);
  const auto* booking =
      bookings != nullptr ? bookings->find(list, booking_id) : find_record(list, booking_id);
  if (booking == nullptr) refuse("Booking not found");
  // A booking without a status reads as "" and is refused here too.
  if (text_or_empty(*booking, booking_field::kStatus) != booking_status::kCheckedIn)
    refuse("Booking " + booking_id + " is not checked in");
  return *booking;
}

std::optional<std::int64_t> chosen_check_out(const Settlement& settlement) {
  return local_instant(settlement.check_out_date, settlement.check_out_time);
}

// Negative when advance and discount exceed the charges: 3500 less an advance of 4000 and a
// discount of 200 is -700. With tabs of 300 the net payable is -400, which folio_json labels as a
// refund.
double Folio::total() const { return round_rupees(subtotal() - advance - discount); }

Folio checkout_folio(const json::object& document, const json::object& booking,
                     const Settlement& settlement, std::int64_t now_ms, const OrderIndex* orders) {
  Folio folio;
  const std::string id = record_id(booking);
  folio.reference = normalise_booking_id(booking, now_ms);
  folio.check_out_ms = chosen_check_out(settlement).value_or(now_ms);
  // Runs before any pricing, so a check-out out of range is refused without a folio being built.
  check_chosen_check_out(booking, settlement);
  // The nights counted up to check_out_ms are handed in, so the charges follow the check-out
  // chosen here.
  folio.charges =
      stay_charges(document, booking, true, check_out_nights(booking, folio.check_out_ms));
  // Each part is rounded before it is added, so the subtotal is the sum of the figures shown.
  folio.room_total = round_rupees(folio.charges.room_total());
  folio.addons_total = round_rupees(folio.charges.addon_total() + folio.charges.service_total());
  folio.advance = round_rupees(booking_money(booking, booking_field::kAdvancePayment));
  folio.discount = round_rupees(settlement.discount);

  const auto& tab_ids = settlement.tab_ids;
  const auto found = tabs_of(record_list(document, key::kRestaurantOrders), id, tab_ids, orders);
  // Every open order of the booking is listed, chosen or not, so the clerk can see what is still
  // unpaid.
  for (const auto* order : found.of_booking) {
    if (text_is(*order, of::kStatus, restaurant::order_status::kOpen))
      folio.open_tabs.push_back(open_tab(*order));
  }
  const auto& chosen = found.chosen;
  for (std::size_t k = 0; k < tab_ids.size(); ++k) {
    // A foreign or unknown id refuses the whole folio, while a repeated or closed tab is only
    // passed over.
    const auto* order = chosen[k];
    if (order == nullptr || !text_is(*order, of::kBookingId, id))
      refuse("Tab " + tab_ids[k] + " is not an order of booking " + id);
    // Without this a repeated id would add its balance twice. With A open at 250 and B closed, the
    // ids A, B, A leave one chosen tab and a tabs total of 250.
    const bool chosen_twice = std::any_of(folio.chosen_tabs.begin(), folio.chosen_tabs.end(),
                                          [&](const OpenTab& tab) { return tab.id == tab_ids[k]; });
    if (chosen_twice || !text_is(*order, of::kStatus, restaurant::order_status::kOpen)) continue;
    folio.chosen_tabs.push_back(open_tab(*order));
    folio.tabs_total += folio.chosen_tabs.back().balance;
  }
  return folio;
}

json::object folio_json(const Folio& folio) {
  json::array tabs;
  for (const auto& tab : folio.open_tabs) {
    tabs.push_back(json::object{{"id", tab.id},
                                {"reference", tab.reference},
                                {"itemCount", number_value(tab.item_count)},
                                {"balance", number_value(tab.balance)}});
  }
  // The sign is kept in the answer and only the label changes; a net of 0 is still "Net Payable".
  const double net = folio.net_payable();
  return json::object{{"reference", folio.reference},
                      {"nights", number_value(folio.nights())},
                      {"roomTotal", number_value(folio.room_total)},
                      {"addonsTotal", number_value(folio.addons_total)},
                      {"subtotal", number_value(folio.subtotal())},
                      {"advance", number_value(folio.advance)},
                      {"discount", number_value(folio.discount)},
                      {"total", number_value(folio.total())},
                      {"tabsTotal", number_value(folio.tabs_total)},
                      {"netPayable", number_value(net)},
                      {"netLabel", net < 0 ? "Refund Due" : "Net Payable"},
                      {"openTabs", std::move(tabs)},
                      {"tabsSettled", settled_tabs_json(folio)},
                      {"totalReceived", number_value(net)}};
}

json::array settled_tabs_json(const Folio& folio) {
  json::array settled;
  for (const auto& tab : folio.chosen_tabs) {
    settled.push_back(
        json::object{{"reference", tab.reference}, {"amount", number_value(tab.balance)}});
  }
  return settled;
}

GuestOfBooking guest_of(const json::object& document, const json::object& booking,
                        const IdPositions* customers) {
  GuestOfBooking guest;
  const auto& list = record_list(document, key::kCustomers);
  const std::string id = text_or_empty(booking, booking_field::kCustomerId);
  // Without a match the record stays null and the texts stay empty; each caller picks its own
  // placeholder.
  guest.record = customers != nullptr ? customers->find(list, id) : find_record(list, id);
  if (guest.record != nullptr) {
    guest.name = text_or_empty(*guest.record, customer_field::kName);
    guest.phone = text_or_empty(*guest.record, customer_field::kPhone);
    guest.email = text_or_empty(*guest.record, customer_field::kEmail);
  }
  return guest;
}

json::array checked_in_list(const json::object& document, std::int64_t now_ms,
                            const IdPositions* customers,
                            const std::vector<std::size_t>* checked_in) {
  // Built once for the whole list, so the room numbers of each booking are looked up in the same
  // index.
  const CatalogueIndex catalogue(document);
  const auto& bookings = record_list(document, key::kBookings);
  const auto shown =
      records_at(bookings, checked_in != nullptr ? *checked_in
                                                 : positions_where(bookings, booking_field::kStatus,
                                                                   booking_status::kCheckedIn));
  json::array list;
  for (const auto* booking : shown) {
    // The positions may come from the caller, so the booking's own status has the last word on
    // whether it is listed.
    if (!text_is(*booking, booking_field::kStatus, booking_status::kCheckedIn)) continue;
    const auto guest = guest_of(document, *booking, customers);
    list.push_back(json::object{
        {"bookingId", record_id(*booking)},
        {"reference", normalise_booking_id(*booking, now_ms)},
        {"guestName",
         guest.record != nullptr && !guest.name.empty() ? guest.name : "Unknown Guest"},
        {"rooms", "Room " + stay_room_numbers(catalogue, *booking)}});
  }
  return list;
}

}  // namespace roomvale::frontoffice
