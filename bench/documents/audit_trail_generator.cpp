/*
 * Makes up a full audit trail covering the 365 days before a given end, for timing code that works
 * on a trail of the largest size kept. For each entry the writer sets the current time, draws a
 * kind of change by weight and calls the method that builds it. The methods share the clock, the
 * random generator, two serial counters and a list of open bookings, so later entries refer to
 * bookings made earlier. Entries are built oldest first and turned round at the end.
 */
#include "bench/documents/audit_trail_generator.hpp"

#include <algorithm>
#include <boost/json/object.hpp>
#include <deque>
#include <random>
#include <string>

#include "core/documents/amounts.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::bench {
namespace {

namespace json = boost::json;

// The LL makes the product 64 bits wide: 31,536,000,000 does not fit in 32.
constexpr std::int64_t kYearMs = 365LL * 86'400'000;
constexpr const char* kInitials = "HSB";

const char* const kGuests[] = {"Asha Sharma",  "Ravi Nair",     "Meera Iyer",     "Arjun Khan",
                               "Fatima Reddy", "John D'Souza",  "Priya Patel",    "Karan Menon",
                               "Lakshmi Das",  "Vikram Pillai", "Sneha Singh",    "Imran Joshi",
                               "Divya Rao",    "Rahul Gupta",   "Ananya Krishnan"};
const char* const kStockItems[] = {"Bath Towel", "Toilet Soap", "Shampoo Sachet", "Mineral Water",
                                   "Bed Sheet",  "Tea Bags",    "Basmati Rice",   "Cooking Oil"};
// Repeated values act as weights: Cash and Online come up two times in five each, Bank once.
const char* const kModes[] = {"Cash", "Online", "Bank", "Cash", "Online"};
const char* const kNarrations[] = {
    "", "", "Late check-out approved", "Guest asked for a GST invoice in the company's name",
    "Extra bed charged for two nights; breakfast for four included in the room rate"};

struct Performer {
  const char* id;
  const char* display_name;
  const char* username;
  const char* role;
};
// The order matters: performer takes index 3 for restaurant orders and draws from indexes 0 to 2
// for the rest. A new front desk member has to go before the last row, and both numbers there must
// then change.
const Performer kStaff[] = {{"u_default_superadmin", "Administrator", "admin", "superadmin"},
                            {"u_1712", "Priya Nair", "priya", "receptionist"},
                            {"u_1714", "Anil Joseph", "anil", "manager"},
                            {"u_1713", "Suresh Kumar", "suresh", "receptionist"}};

// What later entries need to know about a booking. An advance of 0 means that none was paid.
struct OpenBooking {
  std::string id;
  std::string guest;
  std::string room;
  double advance;
};

// Holds the state of one trail. The draws depend on the seed alone, so a given build repeats them
// for the same seed; one more draw anywhere shifts all that follow.
class TrailWriter {
 public:
  TrailWriter(std::int64_t end_ms, std::uint64_t seed) : end_ms_(end_ms), random_(seed) {}

  json::array trail() {
    using Kind = json::object (TrailWriter::*)();
    // How often each kind of change is recorded, per thousand entries.
    static const std::pair<int, Kind> kKinds[] = {
        {200, &TrailWriter::new_booking},      {190, &TrailWriter::checkout},
        {50, &TrailWriter::booking_update},    {5, &TrailWriter::booking_delete},
        {3, &TrailWriter::booking_restore},    {2, &TrailWriter::void_stub},
        {130, &TrailWriter::advance_receipt},  {15, &TrailWriter::advance_resync},
        {250, &TrailWriter::restaurant_order}, {30, &TrailWriter::tab_settlement},
        {5, &TrailWriter::maintenance_flag},   {2, &TrailWriter::counter_override},
        {60, &TrailWriter::stock_purchase},    {40, &TrailWriter::stock_issue},
        {15, &TrailWriter::guest_edit},        {3, &TrailWriter::guest_delete}};
    const std::size_t count = store::kMaxAuditEntries;
    const std::int64_t start_ms = end_ms_ - kYearMs;
    json::array list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      // The year is cut into equal slots, one per entry, and entry i falls at a random point
      // within slot i. The times therefore rise without sorting. With 1000 entries a slot would
      // last 8.76 hours.
      now_ms_ = start_ms + static_cast<std::int64_t>((static_cast<double>(i) + unit()) *
                                                     static_cast<double>(kYearMs) /
                                                     static_cast<double>(count));
      int roll = pick(1000);
      auto kind = kKinds[0].second;
      for (const auto& [weight, candidate] : kKinds) {
        // Each weight passed is subtracted from the roll. A roll of 395 fails against 200 and
        // becomes 195, fails against 190 and becomes 5, and is then below 50, which picks
        // booking_update.
        if (roll < weight) {
          kind = candidate;
          break;
        }
        roll -= weight;
      }
      // now_ms_ has to be set before this call, as the methods build serial numbers and ids from
      // it.
      json::object given = (this->*kind)();
      // About one entry in fifty is left without a performer.
      if (pick(50) != 0) given["performedBy"] = performer(kind == &TrailWriter::restaurant_order);
      list.push_back(store::make_audit_entry(given, now_ms_));
    }
    std::reverse(list.begin(), list.end());  // newest first, as stored
    return list;
  }

 private:
  // Gives 0 to n − 1, so n must be positive; callers add 1 where they want to count from one.
  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  double unit() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  template <std::size_t N>
  const char* pick_of(const char* const (&list)[N]) {
    // The length comes from the array's type, so a table can grow without a change here.
    return list[pick(static_cast<int>(N))];
  }
  static std::string rupees(double amount) { return documents::format_rupees(amount); }

  // Restaurant orders are taken at the restaurant counter, the rest at the front desk.
  json::object performer(bool restaurant) {
    const Performer& p = restaurant ? kStaff[3] : kStaff[pick(3)];
    return {
        {"id", p.id}, {"displayName", p.display_name}, {"username", p.username}, {"role", p.role}};
  }

  // Builds the fields common to all kinds. An empty entity id leaves the field out instead of
  // storing an empty text.
  static json::object entry(const char* category, const char* action, std::string summary,
                            const std::string& entity_id, json::object metadata) {
    json::object e{{"category", category}, {"action", action}, {"summary", std::move(summary)}};
    if (!entity_id.empty()) e["entityId"] = entity_id;
    e["metadata"] = std::move(metadata);
    return e;
  }

  static json::object with_amount(json::object e, double amount) {
    e["amount"] = amount;
    return e;
  }

  // Gives 101 to 110, 201 to 210 or 301 to 310.
  std::string room() { return std::to_string((1 + pick(3)) * 100 + 1 + pick(10)); }

  // The booking a change refers to: one still open, else a new one.
  const OpenBooking& some_booking() {
    // The entry new_booking returns is dropped here, so such a booking uses up a serial number
    // without a create entry in the trail. The reference answered points into open_ and ends when
    // that booking is removed.
    if (open_.empty()) new_booking();
    return open_[static_cast<std::size_t>(pick(static_cast<int>(open_.size())))];
  }

  json::object new_booking() {
    // The counter is raised before use, so the first booking gets 1. Six in ten bookings pay an
    // advance, a multiple of 500 from 500 to 3000.
    OpenBooking b{store::format_serial_number(++booking_serial_, now_ms_, kInitials),
                  pick_of(kGuests), room(), pick(10) < 6 ? 500.0 * (1 + pick(6)) : 0.0};
    open_.push_back(b);
    // Keeps at most 40 bookings open; the oldest drops out without an entry, so the list cannot
    // grow through the year.
    if (open_.size() > 40) open_.pop_front();
    json::object e = entry("booking", "create", "New booking " + b.id + " — " + b.guest, b.id,
                           {{"status", "checked-in"},
                            {"rooms", json::array{json::string(b.room)}},
                            {"advance", b.advance}});
    // Without an advance the entry carries no amount field at all, though its metadata still
    // records the 0.
    return b.advance > 0 ? with_amount(std::move(e), b.advance) : e;
  }

  json::object checkout() {
    // A copy, not a reference, because the next line removes the booking from the list while its
    // fields are still needed.
    const OpenBooking b = some_booking();
    std::erase_if(open_, [&b](const OpenBooking& o) { return o.id == b.id; });
    // One to three nights at 1500, 2000, 2500 or 3000, less the advance: two nights at 2000 with
    // 500 paid give 3500.
    const double total = (1 + pick(3)) * (1500 + 500 * pick(4)) - b.advance;
    // One check-out in eight has a discount, from 100 to 500, and the reason below is filled in
    // only then.
    const double discount = pick(8) == 0 ? 100.0 * (1 + pick(5)) : 0.0;
    return with_amount(entry("booking", "checkout", "Checked out " + b.id + " — " + b.guest, b.id,
                             {{"paymentMode", pick_of(kModes)},
                              {"discount", discount},
                              {"discountReason", discount > 0 ? "Repeat guest" : ""},
                              {"advance", b.advance},
                              {"balance", total},
                              {"narration", pick_of(kNarrations)},
                              {"replacedPriorEntries", 0},
                              {"restaurantTabsSettled", pick(6) == 0 ? 1 : 0}}),
                       total);
  }

  json::object booking_update() {
    const OpenBooking& b = some_booking();
    return entry("booking", "update", "Booking " + b.id + " updated — " + b.guest, b.id,
                 {{"status", "checked-in"}, {"rooms", json::array{json::string(b.room)}}});
  }

  json::object booking_delete() {
    // Copied for the same reason as in checkout: the booking leaves the list before the entry is
    // built.
    const OpenBooking b = some_booking();
    std::erase_if(open_, [&b](const OpenBooking& o) { return o.id == b.id; });
    return entry("booking", "delete", "Deleted booking " + b.id + " — " + b.guest, b.id,
                 {{"removedTransactions", b.advance > 0 ? 1 : 0}, {"status", "checked-in"}});
  }

  json::object booking_restore() {
    const OpenBooking& b = some_booking();
    return entry("booking", "restore", "Restored booking " + b.id + " from void register", b.id,
                 {{"customerName", b.guest}, {"voidedAt", "2026-01-12T09:41:07.000Z"}});
  }

  json::object void_stub() {
    const OpenBooking& b = some_booking();
    // The empty id keeps entityId out of this entry, so the booking is named in the summary alone.
    return entry("booking", "other", "Stubbed void " + b.id + " — Cancelled — guest no-show", "",
                 {{"guestName", "Cancelled — guest no-show"},
                  {"note", "Guest did not arrive; card declined"},
                  {"voidedAt", "2026-01-12T09:41:07.000Z"}});
  }

  json::object advance_receipt() {
    const OpenBooking& b = some_booking();
    // A booking without an advance falls back to 1000, so a receipt is not written for zero.
    const double advance = b.advance > 0 ? b.advance : 1000;
    return with_amount(
        entry("transaction", "create",
              "Advance receipt posted — " + b.id + " (" + rupees(advance) + ")",
              std::to_string(now_ms_) + "-" + std::to_string(pick(1'000'000)),
              {{"bookingId", b.id}, {"type", "advance_received"}, {"status", "checked-in"}}),
        advance);
  }

  json::object advance_resync() {
    const OpenBooking& b = some_booking();
    // A freshly drawn sum that goes into the entry only; the open booking keeps the advance it was
    // made with.
    const double advance = 500.0 * (1 + pick(6));
    return entry("transaction", "update",
                 "Advance re-synced — " + b.id + " (" + rupees(advance) + ")", b.id,
                 {{"bookingId", b.id}, {"advance", advance}, {"resynced", true}});
  }

  json::object restaurant_order() {
    // Orders count on a serial of their own, and the suffix sets their references apart from
    // booking numbers.
    const std::string reference =
        store::format_serial_number(++order_serial_, now_ms_, kInitials, "-R");
    const bool tab = pick(5) == 0;
    // Runs from 120 to 1875: 60 times 2 to 31, plus 0, 5, 10 or 15.
    const double total = 60.0 * (2 + pick(30)) + 5 * pick(4);
    return with_amount(entry("system", "create",
                             "Restaurant order " + reference + " (" + (tab ? "tab" : "prepaid") +
                                 ") — " + rupees(total),
                             "ord_" + std::to_string(now_ms_),
                             {{"reference", reference},
                              {"items", 1 + pick(5)},
                              {"tableNo", std::to_string(1 + pick(12))}}),
                       total);
  }

  json::object tab_settlement() {
    const OpenBooking& b = some_booking();
    const int tabs = 1 + pick(2);
    const double sum = 180.0 * (1 + pick(10));
    return with_amount(
        entry("system", "update",
              "Settled " + std::to_string(tabs) + " restaurant tab(s) with checkout " + b.id, b.id,
              {{"tabIds", json::array{"ord_" + std::to_string(now_ms_ - 86'400'000)}},
               {"via", "hotel_checkout"}}),
        sum);
  }

  json::object maintenance_flag() {
    // Drawn once and kept, so that the summary, the room id and the room number agree.
    const std::string number = room();
    return entry(
        "system", "other",
        "Room " + number + " flagged for maintenance — AC not cooling, technician called", "",
        {{"roomId", "room_" + number}, {"roomNumber", number}, {"note", "AC not cooling"}});
  }

  json::object counter_override() {
    const int old = static_cast<int>(booking_serial_);
    // Puts the counter back by one, but not below 0. The next new booking then takes the same
    // count again: after 57 becomes 56, it gets 57 a second time.
    booking_serial_ = std::max(0, old - 1);
    return entry("system", "config",
                 "Booking counter manually set to " + std::to_string(booking_serial_) + " (was " +
                     std::to_string(old) + ")",
                 "", {{"from", old}, {"to", booking_serial_}, {"bookings", old}});
  }

  json::object stock_purchase() {
    const char* item = pick_of(kStockItems);
    // Quantities are multiples of 5 up to 100 and prices multiples of 10 up to 300, so 20 pieces
    // at 50 give an amount of 1000.
    const int qty = 5 * (1 + pick(20));
    const double price = 10.0 * (1 + pick(30));
    return with_amount(entry("inventory", "create",
                             std::string("Bulk purchase: ") + item + " × " + std::to_string(qty) +
                                 " @ " + rupees(price),
                             "inv_" + std::to_string(pick(40)),
                             {{"qty", qty}, {"price", price}, {"bulkOp", true}}),
                       qty * price);
  }

  json::object stock_issue() {
    const char* item = pick_of(kStockItems);
    const int qty = 1 + pick(12);
    // An issue has no amount field, and its price is 0, as stock is used and not bought.
    return entry("inventory", "update",
                 std::string("Bulk consume: ") + item + " × " + std::to_string(qty),
                 "inv_" + std::to_string(pick(40)), {{"qty", qty}, {"price", 0}, {"bulkOp", true}});
  }

  json::object guest_edit() {
    const char* guest = pick_of(kGuests);
    return entry("customer", "update", std::string("Edited guest record — ") + guest,
                 std::to_string(now_ms_ - 86'400'000LL * pick(200)),
                 {{"phone", std::to_string(9000000000LL + pick(999'999'999))}});
  }

  json::object guest_delete() {
    const char* guest = pick_of(kGuests);
    // The phone number has ten digits whatever is drawn, because less than 1,000,000,000 is added
    // to 9,000,000,000.
    return entry("customer", "delete", std::string("Deleted guest record — ") + guest, "",
                 {{"phone", std::to_string(9000000000LL + pick(999'999'999))},
                  {"orphanedBookings", pick(3)}});
  }

  std::int64_t end_ms_;
  // The time of the entry being built. trail sets it before each method runs, and the methods only
  // read it.
  std::int64_t now_ms_ = 0;
  std::mt19937_64 random_;
  double booking_serial_ = 0, order_serial_ = 0;
  // New bookings join at the back, so the front holds the oldest, the one dropped when the list is
  // full.
  std::deque<OpenBooking> open_;
};

}  // namespace

// Each call starts with a writer of its own, so no serials or open bookings carry over from one
// trail to the next.
json::array generate_audit_trail(std::int64_t end_ms, std::uint64_t seed) {
  return TrailWriter(end_ms, seed).trail();
}

}  // namespace roomvale::bench
