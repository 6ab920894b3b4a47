/*
 * Builds two lists from the stored document without changing it: the reservations still to arrive,
 * each joined with its guest's name, and the customers that match a typed search. Arrivals can be
 * found through positions and a customer index kept by the caller; without them the stored lists
 * are searched.
 */
#include "core/frontoffice/registration/registration_lists.hpp"

#include <cctype>
#include <cstdio>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/stays/text_search.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/field_views.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

constexpr std::size_t kMostSuggestions = 5;

std::string day_and_month(const json::object& booking) {
  const auto instant = booking_instant(booking, booking_field::kCheckInDate);
  if (!instant) return "N/A";
  const std::string date = short_date_text(Clock::to_local(*instant));  // "05 Mar 2026"
  // The first six characters are the day and month, "05 Mar" here, which relies on a two-digit day
  // and a three-letter month.
  return date.substr(0, 6);
}

std::string booked_at(const json::object& booking) {
  const auto instant = booking_instant(booking, booking_field::kBookingDate);
  if (!instant) return "N/A";
  return local_clock_text(*instant);
}

}  // namespace

json::object arrivals_list(const json::object& document, const IdPositions* customer_index,
                           const std::vector<std::size_t>* advance) {
  const auto& customers = record_list(document, key::kCustomers);
  const auto& bookings = record_list(document, key::kBookings);
  json::array rows;
  const auto shown = records_at(
      bookings, advance != nullptr
                    ? *advance
                    : positions_where(bookings, booking_field::kStatus, booking_status::kAdvance));
  for (const auto* booking : shown) {
    // Checked again because the positions may come from the caller: a booking among them that is
    // no longer an advance is skipped.
    if (text_view(*booking, booking_field::kStatus) != booking_status::kAdvance) continue;
    const auto guest_id = text_view(*booking, booking_field::kCustomerId);
    const auto* guest = customer_index != nullptr ? customer_index->find(customers, guest_id)
                                                  : find_record(customers, guest_id);
    // A lost guest record is treated like a blank name, so the reservation keeps its row and shows
    // "Guest".
    const std::string name = guest != nullptr ? text_or_empty(*guest, customer_field::kName) : "";
    const double guests = booking_members(*booking, "males") +
                          booking_members(*booking, "females") +
                          booking_members(*booking, "children");
    rows.push_back(json::object{
        {"bookingId", record_id(*booking)},
        {"guestName", name.empty() ? "Guest" : name},
        {"arrival", day_and_month(*booking)},
        {"guests", roomvale::json::number_text(guests) + " Guests"},
        {"bookedAt", booked_at(*booking)},
        {"advance", number_value(booking_money(*booking, booking_field::kAdvancePayment))}});
  }
  // A braced list is evaluated from left to right, so the size is read before the rows are handed
  // over.
  return {{"count", rows.size()}, {"rows", std::move(rows)}};
}

json::array guest_suggestions(const json::object& document, std::string_view typed) {
  const std::string needle = lower_ascii(trimmed(typed));
  json::array found;
  if (needle.empty()) return found;
  // Digits are gathered from the whole text, so "98765-43" looks for 9876543 in the phone.
  std::string digits;
  for (const char ch : typed) {
    if (std::isdigit(static_cast<unsigned char>(ch))) digits.push_back(ch);
  }
  for (const auto& entry : record_list(document, key::kCustomers)) {
    const auto* customer = entry.if_object();
    if (customer == nullptr) continue;
    const bool by_name = contains_folded(text_view(*customer, customer_field::kName), needle);
    // The empty test is needed because searching for "" succeeds in any text, and a typed name
    // would then match all customers.
    const bool by_phone =
        !digits.empty() &&
        text_view(*customer, customer_field::kPhone).find(digits) != std::string_view::npos;
    if (!by_name && !by_phone) continue;
    // The whole customer record is copied into the answer, not just the name and phone.
    found.push_back(*customer);
    if (found.size() == kMostSuggestions) break;
  }
  return found;
}

}  // namespace roomvale::frontoffice
