/*
 * Prepares the texts that the History list, search and sort need, so a request only has to pick
 * and order finished stays. Checked-out bookings are first ordered by position and check-out, then
 * each is joined to its guest and rooms and gets its list row. Report rows are costlier and are
 * worded only on demand, by going back to the document through the stored positions. A separate
 * pass over the transactions collects the bookings with a check-out balance posting.
 */
#include "core/frontoffice/history/history_indexes.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/frontoffice/stays/id_number_text.hpp"
#include "core/frontoffice/stays/stay_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/field_views.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

// A check-in or check-out as the History shows it: "dd MMM yyyy" and, below
// it, the stored time or else HH:mm of the instant. One local-time
// conversion serves both.
struct ShownInstant {
  std::string date, time;
};

// The stored time wins over the instant. Without an instant the date stays "" and the stored time
// is still shown; with no stored time, an instant at five past nine local time gives "09:05".
ShownInstant shown_instant(const json::object& booking, std::string_view time_field,
                           const std::optional<std::int64_t>& instant) {
  ShownInstant shown{{}, text_or_empty(booking, time_field)};
  if (!instant) return shown;
  const auto local = Clock::to_local(*instant);
  shown.date = short_date_text(local);
  if (shown.time.empty()) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    shown.time = text;
  }
  return shown;
}

// Takes the id, guest, phone and rooms from `stay`, so those must be filled in before this is
// called.
json::object list_row(const json::object& booking, const HistoryStay& stay) {
  auto in = shown_instant(booking, booking_field::kCheckInTime, stay.check_in);
  auto out = shown_instant(booking, booking_field::kCheckOutTime, stay.check_out);
  json::object row(9);
  row.emplace("id", stay.id);
  // Tests for a guest record, not for a name: a guest whose name is empty shows as "", not as
  // "Unknown Guest".
  row.emplace("guestName", stay.guest ? stay.guest_name : std::string("Unknown Guest"));
  row.emplace("phone", stay.phone);
  row.emplace("checkInDate", std::move(in.date));
  row.emplace("checkInTime", std::move(in.time));
  row.emplace("checkOutDate", std::move(out.date));
  row.emplace("checkOutTime", std::move(out.time));
  row.emplace("rooms", stay.rooms);
  row.emplace("status", text_view(booking, booking_field::kStatus));
  return row;
}

// Turns "101, 102" into "101,102", the form in which room numbers are searched. Only the space
// character is dropped.
std::string without_spaces(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  for (char c : text)
    if (c != ' ') joined += c;
  return joined;
}

// One name per charged room, so two rooms of the same type repeat it, as in "Deluxe, Deluxe".
std::string room_type_names(const StayCharges& charges) {
  std::string names;
  for (const auto& room : charges.rooms) {
    if (!names.empty()) names += ", ";
    names += room.type_name;
  }
  return names;
}

// Charges are worked out afresh from the catalogue, while the id, rooms, name and phone come from
// the prepared stay. `guest` may be null: its columns are then empty, apart from the name, which
// reads "Unknown".
json::object report_row(const CatalogueIndex& catalogue, const json::object& booking,
                        const json::object* guest, const HistoryStay& stay) {
  const auto charges = stay_charges(catalogue, booking, true);
  const double advance = booking_money(booking, booking_field::kAdvancePayment);
  const double discount = booking_money(booking, booking_field::kDiscount);
  const auto field = [&booking](std::string_view key) { return text_view(booking, key); };
  const auto guest_field = [guest](std::string_view key) {
    return guest != nullptr ? text_view(*guest, key) : std::string_view();
  };
  auto in = shown_instant(booking, booking_field::kCheckInTime, stay.check_in);
  auto out = shown_instant(booking, booking_field::kCheckOutTime, stay.check_out);
  json::object row(34);
  row.emplace("Booking ID", stay.id);
  row.emplace("Guest Name", guest != nullptr ? stay.guest_name : std::string("Unknown"));
  row.emplace("Phone", stay.phone);
  row.emplace("Email", guest_field(customer_field::kEmail));
  row.emplace("Address", guest_field(customer_field::kAddress));
  row.emplace("Pincode", guest_field(customer_field::kPincode));
  row.emplace("ID Proof Type", guest_field(customer_field::kIdProofType));
  row.emplace("ID Proof No", guest != nullptr ? shown_id_number(*guest) : std::string());
  row.emplace("Vehicle No", guest_field(customer_field::kVehicleNo));
  row.emplace("Rooms", stay.rooms);
  row.emplace("Room Type", room_type_names(charges));
  row.emplace("Check-In Date", std::move(in.date));
  row.emplace("Check-Out Date", std::move(out.date));
  row.emplace("Check-In Time", std::move(in.time));
  row.emplace("Check-Out Time", std::move(out.time));
  row.emplace("Nights", number_value(charges.nights));
  row.emplace("Males", number_value(booking_members(booking, "males")));
  row.emplace("Females", number_value(booking_members(booking, "females")));
  row.emplace("Children", number_value(booking_members(booking, "children")));
  row.emplace("Coming From", field(booking_field::kComingFrom));
  row.emplace("Going To", field(booking_field::kGoingTo));
  row.emplace("Purpose", field(booking_field::kPurposeOfVisit));
  row.emplace("Reference By", field(booking_field::kReferenceBy));
  row.emplace("Advance Payment", number_value(round_rupees(advance)));
  row.emplace("Advance Receipt", field("advanceReceiptNo"));
  row.emplace("Discount", number_value(round_rupees(discount)));
  row.emplace("Discount Reason", field(booking_field::kDiscountReason));
  row.emplace("Payment Mode", field(booking_field::kPaymentMode));
  row.emplace("Narration", field(booking_field::kNarration));
  // What is left of the charges after advance and discount. The unrounded amounts are subtracted
  // and the result is rounded once, so it can differ slightly from a sum done with the rounded
  // columns.
  row.emplace("Total Bill", number_value(round_rupees(charges.total() - advance - discount)));
  row.emplace("Status", field(booking_field::kStatus));
  return row;
}

}  // namespace

// Positions in the result refer to the lists of this very document. Once bookings or customers
// change, they may point at other records and the index has to be built again.
HistoryStays history_stays(const json::object& document) {
  const CatalogueIndex catalogue(document);
  const auto& customers = record_list(document, key::kCustomers);
  // A repeated guest id finds its first record, as a search of the list does.
  std::unordered_map<std::string_view, std::size_t> guests;
  guests.reserve(customers.size());
  for (std::size_t i = 0; i < customers.size(); ++i) {
    // Entries that are not objects are skipped but still counted in `i`, so the stored position is
    // the true place in the list. The map's keys are views, so it must not outlive the texts they
    // point to.
    if (const auto* guest = customers[i].if_object()) guests.emplace(record_id_view(*guest), i);
  }
  // Ordered first by position and check-out alone: sorting the worded
  // stays would move every text of every stay about.
  struct Finished {
    std::size_t booking;
    std::optional<std::int64_t> check_out;
  };
  std::vector<Finished> finished;
  const auto& bookings = record_list(document, key::kBookings);
  for (std::size_t i = 0; i < bookings.size(); ++i) {
    const auto* booking = bookings[i].if_object();
    if (booking != nullptr &&
        text_view(*booking, booking_field::kStatus) == booking_status::kCheckedOut)
      finished.push_back({i, booking_instant(*booking, booking_field::kCheckOutDate)});
  }
  // Check-outs of 500, none and 900 come out as 900, 500, none. Two stays without a check-out
  // compare as equal, which keeps the ordering valid, and the stable sort leaves equal stays in
  // list order.
  std::stable_sort(finished.begin(), finished.end(), [](const Finished& a, const Finished& b) {
    if (a.check_out && b.check_out) return *a.check_out > *b.check_out;
    return a.check_out.has_value() && !b.check_out.has_value();
  });

  HistoryStays index;
  index.stays.reserve(finished.size());
  for (const auto& [position, check_out] : finished) {
    const auto& booking = bookings[position].as_object();
    HistoryStay& stay = index.stays.emplace_back();
    stay.booking = position;
    stay.check_in = booking_instant(booking, booking_field::kCheckInDate);
    stay.check_out = check_out;
    stay.id = record_id(booking);
    // A booking whose customer is not in the list keeps an empty `guest` and "" for name and
    // phone; it is still listed.
    if (const auto found = guests.find(text_view(booking, booking_field::kCustomerId));
        found != guests.end()) {
      const auto& guest = customers[found->second].as_object();
      stay.guest = found->second;
      stay.guest_name = text_or_empty(guest, customer_field::kName);
      stay.phone = text_or_empty(guest, customer_field::kPhone);
    }
    stay.rooms = stay_room_numbers(catalogue, booking);
    // Folded once here so that a search need not lower-case each stay again. The phone has no
    // folded copy and is searched as stored.
    stay.id_folded = lower_ascii(stay.id);
    stay.name_folded = lower_ascii(stay.guest_name);
    stay.rooms_folded = lower_ascii(without_spaces(stay.rooms));
    // Comes last because the row copies the id, guest, phone and rooms set above.
    stay.row = list_row(booking, stay);
  }
  return index;
}

// `stay` must come from `document`: its positions are looked up again here. `at` throws on a
// position past the end, but a position that is in range in a changed list would quietly pick
// another record.
json::object history_report_row(const json::object& document, const CatalogueIndex& catalogue,
                                const HistoryStay& stay) {
  const auto& booking = record_list(document, key::kBookings).at(stay.booking).as_object();
  const json::object* guest =
      stay.guest ? &record_list(document, key::kCustomers).at(*stay.guest).as_object() : nullptr;
  return report_row(catalogue, booking, guest, stay);
}

// Being a set, the result holds a booking once however many balance postings it has.
CheckoutBalanceIndex checkout_balance_index(const json::object& document) {
  CheckoutBalanceIndex index;
  for (const auto& entry : record_list(document, key::kTransactions)) {
    const auto* posting = entry.if_object();
    const auto* metadata =
        posting != nullptr ? object_field(*posting, transaction_field::kMetadata) : nullptr;
    if (metadata == nullptr ||
        text_view(*metadata, transaction_meta::kType) != posting_kind::kCheckoutBalance)
      continue;
    // The kind is checked first because `get_string` requires a string value. A posting whose
    // booking id is missing or of another type adds nothing.
    if (const auto* booking_id = find_field(*metadata, transaction_meta::kBookingId);
        booking_id != nullptr && booking_id->is_string())
      index.booking_ids.emplace(booking_id->get_string());
  }
  return index;
}

}  // namespace roomvale::frontoffice
