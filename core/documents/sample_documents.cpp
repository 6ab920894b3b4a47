/*
 * Builds one filled-in description per document type from fixed guests, rooms and prices, with
 * dates and numbers worked out from the current time. sample_description reads the clock once and
 * hands that moment on in a SampleContext, so the dates and numbers inside one document agree with
 * each other. Each builder starts from front_office or restaurant, which set the fields its group
 * has in common, and then fills in the guest, the stay and the cost lines. The total is computed
 * after the lines are in place, because total_of reads them.
 */
#include "core/documents/sample_documents.hpp"

#include <cstdint>
#include <string>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/advance_line.hpp"
#include "core/documents/table_report_layout.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::documents {
namespace {

namespace type = document_type;

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr const char* kReceptionist = "Priya Nair";
constexpr const char* kWaiter = "Suresh Kumar";

// What every sample shares: the moment it is made and how papers are numbered.
struct SampleContext {
  // Every date and number below is derived from this one instant; reading the clock again per
  // field could split a document across midnight.
  std::int64_t now_ms;
  std::string initials;

  std::string today() const { return report_date_text(Clock::to_local(now_ms)); }
  // Moves by whole 24-hour steps and keeps the time of day: day(-2) is now_ms minus 172,800,000.
  // Negative offsets lie in the past, positive ones ahead.
  std::int64_t day(int offset) const { return now_ms + offset * kDayMs; }
  // Check-out documents print the stay dates as dd MMM yyyy.
  std::string short_day(int offset) const { return short_date_text(Clock::to_local(day(offset))); }
  // The registration screen prints them as typed.
  std::string typed_day(int offset) const { return Clock::local_date(day(offset)); }
  // The number is dated by the offset day, not by today. The invoice passes -2, the day its guest
  // arrived, while the advance and the registration pass 0.
  std::string booking_number(double serial, int day_offset) const {
    return store::format_serial_number(serial, day(day_offset), initials);
  }
  // Orders are numbered at the current moment and pass the extra "-R", which booking numbers do
  // not.
  std::string order_number(double serial) const {
    return store::format_serial_number(serial, now_ms, initials, "-R");
  }
};

// "{name} × {quantity}" at quantity × price.
CostLine item_line(const std::string& name, int quantity, double price) {
  // item_line("Breakfast Buffet", 4, 350) gives the label "Breakfast Buffet × 4" and the amount
  // 1400, so callers pass the unit price and never the product.
  return CostLine{name + " \u00D7 " + std::to_string(quantity), std::nullopt, quantity * price};
}

// The amount is passed as a positive number. The flag set here makes total_of subtract it, so a
// caller that negated it as well would raise the total.
CostLine discount_line(std::string label, double amount) {
  return CostLine{std::move(label), std::nullopt, amount, true, false};
}

// Charges less discounts and adjustments, as every producer totals its lines.
double total_of(const std::vector<CostLine>& costs) {
  double total = 0;
  // The conditional is evaluated before +=, so either flag alone turns the amount negative; a line
  // carrying both is still subtracted just once.
  for (const auto& line : costs)
    total += line.is_discount || line.is_adjustment ? -line.amount : line.amount;
  // An empty list totals 0.
  return total;
}

// Leaves the reference to the caller, since the day a booking number is dated by differs between
// the documents.
DocumentDescription front_office(const SampleContext& c, std::string_view doc_type) {
  DocumentDescription d;
  d.type = std::string(doc_type);
  d.date = c.today();
  d.receptionist_name = kReceptionist;
  return d;
}

// Can set the reference itself, because order numbers are dated by the current moment. The
// waiter's name goes into the same field that holds the receptionist on front-office papers.
DocumentDescription restaurant(const SampleContext& c, std::string_view doc_type, double serial) {
  DocumentDescription d;
  d.type = std::string(doc_type);
  d.reference = c.order_number(serial);
  d.date = c.today();
  d.receptionist_name = kWaiter;
  return d;
}

// Check-out of a family's two-night stay in two rooms.
DocumentDescription invoice(const SampleContext& c) {
  DocumentDescription d = front_office(c, type::kInvoice);
  // Uses the same offset as the arrival below; change both together, or the number and the stay
  // disagree.
  d.reference = c.booking_number(42, -2);
  d.customer =
      Customer{"Rahul Sharma", "9876543210", "14, MG Road, C-Scheme, Jaipur, Rajasthan 302001",
               "Aadhaar: 4821 7390 1122"};
  d.stay.rooms = {"101", "102"};
  d.stay.arrival = c.short_day(-2);
  d.stay.arrival_time = "14:00";
  d.stay.checkout = c.short_day(0);
  d.stay.checkout_time = "11:00";
  // Typed by hand, not computed: it has to match the distance between the offsets above, 0 - (-2)
  // = 2.
  d.stay.nights = 2;
  d.stay.purpose = "Family Vacation";
  d.stay.members = Members{2, 1, 2};
  // The room line is 2 rooms × 2 nights × 3500 = 14,000 in a single amount. Breakfast adds 1,400
  // and the discount takes off 500. The advance is dated to the arrival day, two days back.
  d.costs = {CostLine{"Room Accomodation(2 Nights)", std::nullopt, 2 * 2 * 3500.0},
             item_line("Breakfast Buffet", 4, 350),
             discount_line("Discount \u2014 Repeat guest", 500),
             advance_line(5000, "Cash", Clock::iso_utc(c.day(-2)))};
  d.total = total_of(d.costs);
  d.payment_mode = "UPI";
  d.narration = "Late check-out till 12:00 approved by the front office";
  return d;
}

// A deposit taken for a reservation three days ahead.
DocumentDescription advance(const SampleContext& c) {
  DocumentDescription d = front_office(c, type::kAdvance);
  d.reference = c.booking_number(43, 0);
  d.customer = Customer{"Ananya Iyer", "9845012345",
                        "22, 4th Cross, Indiranagar, Bengaluru, Karnataka 560038",
                        "Driving Licence: KA01 20190012345"};
  d.stay.rooms = {"204"};
  // Offsets 3 and 5 put the whole stay in the future and must stay two apart to agree with the
  // nights below.
  d.stay.arrival = c.typed_day(3);
  d.stay.arrival_time = "12:00";
  d.stay.checkout = c.typed_day(5);
  d.stay.checkout_time = "11:00";
  d.stay.nights = 2;
  d.stay.purpose = "Business";
  d.stay.members = Members{0, 1, 0};
  d.costs = {CostLine{"Advance Payment Received", std::nullopt, 3000}};
  d.total = total_of(d.costs);
  d.payment_mode = "UPI";
  d.narration = "Reservation confirmed for 2 nights";
  return d;
}

// A walk-in checked in today for one night, with an advance.
DocumentDescription registration(const SampleContext& c) {
  DocumentDescription d = front_office(c, type::kRegistration);
  d.reference = c.booking_number(44, 0);
  d.customer = Customer{"Vikram Singh", "9811122233",
                        "B-12, Sector 15, Noida, Uttar Pradesh 201301", "Aadhaar: 6120 4471 9035"};
  d.stay.rooms = {"305"};
  d.stay.arrival = c.typed_day(0);
  d.stay.arrival_time = "13:30";
  d.stay.checkout = c.typed_day(1);
  d.stay.checkout_time = "11:00";
  d.stay.nights = 1;
  d.stay.purpose = "Wedding";
  d.stay.route = "Delhi \u2192 Agra";
  d.stay.reference_by = "Sharma Tours & Travels";
  d.stay.members = Members{2, 2, 0};
  // The charges come to 3,500 + 800 = 4,300 before the advance, which is stamped with the current
  // moment because the guest checks in today.
  d.costs = {CostLine{"Room 305 (Deluxe) \u00D7 1 night", std::nullopt, 3500},
             item_line("Extra Bed", 1, 800),
             advance_line(2000, "Cash", Clock::iso_utc(c.now_ms), kAdvanceCredited)};
  d.total = total_of(d.costs);
  d.payment_mode = "CASH";
  return d;
}

// Restaurant papers of a room guest show the booking's room and dates.
void linked_booking(const SampleContext& c, DocumentDescription& d, std::string room) {
  // Offsets -1 and 1 place today in the middle of the stay, so the guest is in the house when the
  // order is made. Times and nights are left at their defaults.
  d.stay.rooms = {std::move(room)};
  d.stay.arrival = c.short_day(-1);
  d.stay.checkout = c.short_day(1);
}

DocumentDescription food_order(const SampleContext& c) {
  DocumentDescription d = restaurant(c, type::kFoodOrder, 17);
  d.customer = Customer{"Meera Krishnan", "9447012345", std::nullopt, std::nullopt};
  linked_booking(c, d, "204");
  // Restaurant papers carry the table in the purpose field.
  d.stay.purpose = "Table 4";
  // 640 + 240 + 140 + 180 = 1,200, less the discount of 100, totals 1,100.
  d.costs = {item_line("Paneer Butter Masala", 2, 320), item_line("Butter Naan", 4, 60),
             item_line("Masala Chaas", 2, 70), item_line("Gulab Jamun", 2, 90),
             discount_line("Discount", 100)};
  d.total = total_of(d.costs);
  d.payment_mode = "UPI";
  return d;
}

DocumentDescription tab_statement(const SampleContext& c) {
  DocumentDescription d = restaurant(c, type::kTabStatement, 18);
  d.customer = Customer{"Arjun Menon", "9895098950", std::nullopt, std::nullopt};
  linked_booking(c, d, "102");
  d.stay.purpose = "Table 2";
  // 240 + 120 + 260 = 620, less the 300 already paid, leaves 320. The payment is marked by a flag
  // and not by a negative amount.
  d.costs = {item_line("Masala Dosa", 2, 120), item_line("Filter Coffee", 3, 40),
             item_line("Veg Biryani", 1, 260),
             CostLine{"Already Paid", std::nullopt, 300, false, true}};
  d.total = total_of(d.costs);  // the balance still open
  d.payment_mode = "CASH";
  return d;
}

DocumentDescription kot(const SampleContext& c) {
  DocumentDescription d = restaurant(c, type::kKot, 19);
  d.customer = Customer{"Walk-in Guest", "N/A", std::nullopt, std::nullopt};
  // A walk-in has no booking, so linked_booking is not called: the rooms stay empty and a dash
  // stands in for both dates.
  d.stay.arrival = "\u2014";
  d.stay.checkout = "\u2014";
  d.stay.purpose = "Table 6";
  // 560 + 120 + 180 = 860. No payment mode is set on this document.
  d.costs = {item_line("Chicken Biryani", 2, 280), item_line("Tandoori Roti", 4, 30),
             item_line("Dal Tadka", 1, 180)};
  d.total = total_of(d.costs);
  return d;
}

}  // namespace

DocumentDescription sample_description(std::string_view doc_type, std::string_view hotel_name) {
  // The clock is read here and nowhere else in the builders' path.
  const SampleContext context{Clock::now_ms(), store::hotel_initials(hotel_name)};
  if (doc_type == type::kInvoice) return invoice(context);
  if (doc_type == type::kAdvance) return advance(context);
  if (doc_type == type::kRegistration) return registration(context);
  if (doc_type == type::kFoodOrder) return food_order(context);
  if (doc_type == type::kTabStatement) return tab_statement(context);
  if (doc_type == type::kKot) return kot(context);
  // No return follows, so refuse has to leave by throwing; a new document type needs its own
  // branch above this line.
  refuse("Unknown document type: " + std::string(doc_type));
}

}  // namespace roomvale::documents
