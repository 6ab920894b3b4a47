/*
 * Builds two JSON results from stored records: flat table rows for guest visits, and the invoice
 * of a single stay. For the rows, bookings are indexed by guest, search and sort pick the guests,
 * and their stays come newest first, with a filler row for a guest who has none. The invoice goes
 * from one booking to its charges, cost lines and customer, then splits into a description and a
 * share part. Both paths take charges from stay_charges and the advance and discount from
 * booking_money, so they start from the same figures, but round_rupees is applied to the rows
 * alone.
 */
#include "core/frontoffice/guests/guest_export.hpp"

#include <algorithm>

#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/advance_line.hpp"
#include "core/frontoffice/guests/guest_directory.hpp"
#include "core/frontoffice/stays/booking_numbers.hpp"
#include "core/frontoffice/stays/id_number_text.hpp"
#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/frontoffice/stays/stay_text.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

// Replaces empty text only; a text of spaces passes through unchanged.
std::string or_na(std::string text) { return text.empty() ? "N/A" : text; }

// Works byte by byte on a to z and leaves other bytes alone, so multi-byte UTF-8 characters
// survive intact. For example, 'a' (97) less 32 becomes 'A' (65).
std::string upper_ascii(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - ('a' - 'A'));
  }
  return text;
}

// Room and add-on charges less the advance and the discount; services
// stay out of the directory's figures.
double directory_total(const json::object& document, const json::object& booking) {
  // Nothing is clamped: rooms 2000 and add-ons 300 less advance 500 and discount 100 give 1700,
  // while an advance above the charges gives a negative total.
  const auto charges = stay_charges(document, booking, false);
  return charges.room_total() + charges.addon_total() -
         booking_money(booking, booking_field::kAdvancePayment) -
         booking_money(booking, booking_field::kDiscount);
}

// Both row builders call this first, so their rows open with the same columns in the same order; a
// JSON object keeps its keys in insertion order. A missing name or phone stays empty here, unlike
// the other columns.
void add_guest_columns(json::object& row, const json::object& customer) {
  const auto field = [&customer](std::string_view key) { return text_or_empty(customer, key); };
  row["Guest Name"] = field(customer_field::kName);
  row["Phone"] = field(customer_field::kPhone);
  row["Email"] = or_na(field(customer_field::kEmail));
  row["Address"] = or_na(field(customer_field::kAddress));
  row["Pincode"] = or_na(field(customer_field::kPincode));
  row["ID Proof Type"] = or_na(field(customer_field::kIdProofType));
  row["ID Proof Number"] = or_na(shown_id_number(customer));
  row["Vehicle Number"] = or_na(field(customer_field::kVehicleNo));
}

// The order of these assignments is the column order, and guest_row repeats it. A column added,
// renamed or moved here needs the same change there, or the two kinds of row stop lining up.
json::object booking_row(const json::object& document, const json::object& customer,
                         const json::object& booking, std::size_t visit_number) {
  const auto field = [&booking](std::string_view key) { return text_or_empty(booking, key); };
  json::object row;
  add_guest_columns(row, customer);
  row["Visit Number"] = visit_number;
  row["Room Numbers"] = or_na(stay_room_numbers(document, booking));
  row["Check-In Date"] = stay_numeric_date(booking, booking_field::kCheckInDate).value_or("N/A");
  row["Check-In Time"] = or_na(field(booking_field::kCheckInTime));
  row["Check-Out Date"] = stay_numeric_date(booking, booking_field::kCheckOutDate).value_or("N/A");
  row["Check-Out Time"] = or_na(field(booking_field::kCheckOutTime));
  row["Males"] = number_value(booking_members(booking, "males"));
  row["Females"] = number_value(booking_members(booking, "females"));
  row["Children"] = number_value(booking_members(booking, "children"));
  row["Coming From"] = or_na(field(booking_field::kComingFrom));
  row["Going To"] = or_na(field(booking_field::kGoingTo));
  row["Purpose of Visit"] = or_na(field(booking_field::kPurposeOfVisit));
  row["Reference By"] = or_na(field(booking_field::kReferenceBy));
  row["Advance Payment"] =
      number_value(round_rupees(booking_money(booking, booking_field::kAdvancePayment)));
  row["Discount"] = number_value(round_rupees(booking_money(booking, booking_field::kDiscount)));
  // These three texts stay empty when missing instead of becoming "N/A", which guest_row mirrors.
  row["Discount Reason"] = field(booking_field::kDiscountReason);
  row["Payment Mode"] = field(booking_field::kPaymentMode);
  row["Narration"] = field(booking_field::kNarration);
  // Rounded once, after the subtraction from unrounded amounts, so it does not depend on the
  // rounded advance and discount shown in their own columns.
  row["Total Bill"] = number_value(round_rupees(directory_total(document, booking)));
  row["Booking Status"] = upper_ascii(field(booking_field::kStatus));
  return row;
}

// Stands in for booking_row when a guest has no stays: the same keys in the same order, with fixed
// fillers. Visit number 0 cannot clash with a real visit, since those start at 1.
json::object guest_row(const json::object& customer) {
  json::object row;
  add_guest_columns(row, customer);
  row["Visit Number"] = 0;
  for (const char* key :
       {"Room Numbers", "Check-In Date", "Check-In Time", "Check-Out Date", "Check-Out Time"})
    row[key] = "N/A";
  for (const char* key : {"Males", "Females", "Children"}) row[key] = 0;
  for (const char* key : {"Coming From", "Going To", "Purpose of Visit", "Reference By"})
    row[key] = "N/A";
  row["Advance Payment"] = 0;
  for (const char* key : {"Discount", "Discount Reason", "Payment Mode", "Narration"})
    row[key] = "";
  row["Total Bill"] = 0;
  row["Booking Status"] = "No Visits Registered";
  return row;
}

}  // namespace

json::array guest_export_rows(const json::object& document, const std::string& search,
                              const std::string& sort) {
  const auto& bookings = record_list(document, key::kBookings);
  // Kept in a named local because the listed guests hold pointers to visits in this index, and the
  // loop below still follows them.
  const auto visits = visits_by_guest(bookings);
  const auto guests = listed_guests(document, visits, search, sort);
  // Reached both when there are no customers and when the search keeps none of them, so the caller
  // gets a refusal instead of an empty table.
  if (guests.empty()) refuse("No guest records to export");
  json::array rows;
  for (const auto& guest : guests) {
    const auto stays = stays_newest_first(bookings, guest.visits);
    if (stays.empty()) {
      rows.push_back(guest_row(*guest.customer));
      continue;
    }
    // Stays run newest first while visit numbers count from the oldest: with 3 stays, positions 0,
    // 1 and 2 get numbers 3, 2 and 1. Stays with unreadable dates sort last and therefore take the
    // lowest numbers.
    for (std::size_t position = 0; position < stays.size(); ++position) {
      rows.push_back(
          booking_row(document, *guest.customer, *stays[position], stays.size() - position));
    }
  }
  return rows;
}

json::object stay_invoice(const json::object& document, const std::string& booking_id,
                          const std::string& purpose, std::int64_t now_ms) {
  // Both refusals come before any building, and the code below relies on refuse not returning,
  // since it dereferences the booking without another check.
  if (purpose != "view" && purpose != "print") refuse("Unknown invoice purpose: " + purpose);
  const auto* booking = find_record(record_list(document, key::kBookings), booking_id);
  if (booking == nullptr) refuse("Booking not found");
  const auto field = [booking](std::string_view key) { return text_or_empty(*booking, key); };
  const auto charges = stay_charges(document, *booking, false);
  const double advance = booking_money(*booking, booking_field::kAdvancePayment);
  const double discount = booking_money(*booking, booking_field::kDiscount);

  json::array costs;
  json::array room_numbers;
  // One pass fills the room list and the cost lines, so both name the rooms in the same order.
  for (const auto& room : charges.rooms) {
    room_numbers.push_back(json::value(room.number));
    costs.push_back(
        json::object{{"label", "Accommodation: Room " + room.number + " (" + room.type_name + ")"},
                     {"amount", number_value(room.amount)}});
  }
  for (const auto& addon : charges.addons) {
    costs.push_back(json::object{{"label", "Addon: " + addon.name + " (x" +
                                               roomvale::json::number_text(addon.quantity) + ")"},
                                 {"amount", number_value(addon.amount)}});
  }
  // An advance of zero or less adds no line. The subLabel key is present even without a text, as
  // null, so the template can read it without testing for the key.
  if (advance > 0) {
    const auto line = documents::advance_line(advance, field(booking_field::kAdvancePaymentMode),
                                              field(booking_field::kBookingDate),
                                              documents::kAdvanceAdjustedShort);
    costs.push_back(json::object{
        {"label", line.label},
        {"subLabel", line.sub_label ? json::value(*line.sub_label) : json::value(nullptr)},
        {"amount", number_value(line.amount)},
        {"isAdjustment", true}});
  }
  // The discount is listed as a positive amount and isDiscount marks it as a reduction; the
  // subtraction itself happens in the description's total.
  if (discount > 0) {
    costs.push_back(json::object{
        {"label", "Discount Applied"}, {"amount", number_value(discount)}, {"isDiscount", true}});
  }

  // Fallback for a booking whose customer is no longer on file, as after delete_guest, which
  // leaves the customerId in place. It has no address or idProof key, so a reader must allow for
  // their absence.
  json::object customer{{"name", "Guest"}, {"phone", "N/A"}};
  if (const auto* guest =
          find_record(record_list(document, key::kCustomers), field(booking_field::kCustomerId))) {
    const auto guest_field = [guest](std::string_view key) { return text_or_empty(*guest, key); };
    // Replaces the whole fallback object rather than merging into it. An ID type without a number
    // reads like "Passport: N/A".
    customer = {{"name", guest_field(customer_field::kName)},
                {"phone", or_na(guest_field(customer_field::kPhone))},
                {"address", guest_field(customer_field::kAddress)},
                {"idProof", guest_field(customer_field::kIdProofType) + ": " +
                                or_na(shown_id_number(*guest))}};
  }
  // An unreadable or missing date becomes null here, where the table rows show "N/A".
  const auto date_or_null = [booking](std::string_view key) {
    const auto date = stay_short_date(*booking, key);
    return date ? json::value(*date) : json::value(nullptr);
  };
  // Each end of the route gets its own "N/A", so a stay with only a destination of Pune reads "N/A
  // → Pune".
  const std::string from = field(booking_field::kComingFrom);
  const std::string to = field(booking_field::kGoingTo);
  json::object stay{
      {"rooms", std::move(room_numbers)},
      {"arrival", date_or_null(booking_field::kCheckInDate)},
      {"arrivalTime", field(booking_field::kCheckInTime)},
      {"checkout", date_or_null(booking_field::kCheckOutDate)},
      {"checkoutTime", field(booking_field::kCheckOutTime)},
      {"nights", number_value(charges.nights)},
      {"purpose", field(booking_field::kPurposeOfVisit)},
      {"route", or_na(from) + " → " + or_na(to)},
      {"referenceBy", field(booking_field::kReferenceBy)},
      {"members", json::object{{"males", number_value(booking_members(*booking, "males"))},
                               {"females", number_value(booking_members(*booking, "females"))},
                               {"children", number_value(booking_members(*booking, "children"))}}}};
  const bool printed = purpose == "print";
  const std::string payment_mode = field(booking_field::kPaymentMode);
  // This total is the stored totalBill, while the description's total is computed afresh from the
  // charges, so the two can differ. The payment mode is passed as stored, without the "CASH"
  // default.
  json::object share{
      {"kind",
       field(booking_field::kStatus) == booking_status::kCheckedOut ? "invoice" : "registration"},
      {"total", number_value(booking_money(*booking, booking_field::kTotalBill))},
      {"paymentMode", payment_mode}};
  // The total follows the cost lines built above: rooms 3000 and add-ons 200 less advance 1000 and
  // discount 200 give 2000. The id is normalised for the printed copy alone; the view copy uses
  // the id the caller passed.
  json::object description{
      {"type", "invoice"},
      {"reference", printed ? normalise_booking_id(*booking, now_ms) : "AUDIT-" + booking_id},
      {"date", long_date_text(now_ms)},
      {"customer", std::move(customer)},
      {"stay", std::move(stay)},
      {"costs", std::move(costs)},
      {"total", number_value(charges.room_total() + charges.addon_total() - advance - discount)},
      {"paymentMode", printed && !payment_mode.empty() ? payment_mode : "CASH"},
      {"narration", field(booking_field::kNarration)}};
  return {{"description", std::move(description)}, {"share", std::move(share)}};
}

}  // namespace roomvale::frontoffice
