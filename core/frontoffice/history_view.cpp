/*
 * Answers History requests straight from the document, with nothing kept between calls. One pass
 * over the bookings picks the checked-out ones, applies the date range, joins guest and rooms,
 * applies the search and sorts by check-out. The list can then be re-sorted by a column before its
 * rows are worded, while the report keeps the check-out order and adds charges and guest details.
 * The stays in between hold pointers into the document, which must stay unchanged until the rows
 * are made.
 */
#include "core/frontoffice/history_view.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/date_text.hpp"
#include "core/frontoffice/stay_charges.hpp"
#include "core/frontoffice/stay_text.hpp"
#include "core/store/document/booking.hpp"
#include "core/store/document/catalogue.hpp"
#include "core/store/document/customer.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/field_views.hpp"
#include "core/store/document/json_fields.hpp"
#include "core/store/document/money.hpp"
#include "core/store/document/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

struct Bounds {
  std::int64_t from, to;  // both included
};

// Takes the day by value, so clearing its time leaves the caller's copy alone.
std::int64_t day_start(LocalDateTime day) {
  day.hour = day.minute = day.second = day.millisecond = 0;
  return Clock::from_local(day);
}

// Paired with `day_start` and the included upper bound: a check-out at 23:59:59.999 still belongs
// to the day.
std::int64_t day_end(LocalDateTime day) {
  day.hour = 23;
  day.minute = day.second = 59;
  day.millisecond = 999;
  return Clock::from_local(day);
}

// The local day `days` after `day` (negative: before), by calendar fields so
// that daylight-saving days are whole days.
LocalDateTime shifted(LocalDateTime day, int days) {
  // Counting from noon absorbs a clock change of an hour. Across a 23-hour day, 24 hours later is
  // 13:00 on the next date, still the day wanted. The result therefore carries a time near noon,
  // and callers use its date or pass it to `day_start` or `day_end`.
  day.hour = 12;
  day.minute = day.second = day.millisecond = 0;
  return Clock::to_local(Clock::from_local(day) + static_cast<std::int64_t>(days) * 86'400'000);
}

// Returns 0 for Monday up to 6 for Sunday, the number of days to go back to reach the week's
// Monday.
int weekday_from_monday(const LocalDateTime& day) {
  // Zeller-free: 1970-01-05 was a Monday.
  LocalDateTime noon = day;
  noon.hour = 12;
  noon.minute = noon.second = noon.millisecond = 0;
  // Whole days since 1970-01-01, shifted so that the Monday is zero: Saturday 1970-01-10 is day 9,
  // which gives 5.
  const std::int64_t days = (Clock::from_local(noon) / 86'400'000) - 4;
  // The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
  // again to stay within 0 to 6.
  return static_cast<int>(((days % 7) + 7) % 7);
}

// An absent and an empty date both mean the fallback; only text that is there but cannot be read
// is refused.
LocalDateTime typed_day(const std::optional<std::string>& text, LocalDateTime fallback) {
  if (!text || text->empty()) return fallback;
  const auto day = read_calendar_date(*text);
  if (!day) refuse("Invalid date: " + *text);
  return *day;
}

// An empty result switches the date test off. "week", "month" and "year" cover the whole calendar
// period around today, including the days still to come.
std::optional<Bounds> range_bounds(const HistoryQuery& query, std::int64_t now_ms) {
  const auto today = Clock::to_local(now_ms);
  if (query.range == "all") return std::nullopt;
  if (query.range == "today") return Bounds{day_start(today), day_end(today)};
  if (query.range == "week") {
    const auto monday = shifted(today, -weekday_from_monday(today));
    return Bounds{day_start(monday), day_end(shifted(monday, 6))};
  }
  if (query.range == "month") {
    LocalDateTime first = today;
    // The day is set to 1 before the month is stepped, so a 31st cannot end up in a shorter month.
    // In December 2024 the step gives month 13, which becomes January 2025.
    first.day = 1;
    LocalDateTime next = first;
    if (++next.month > 12) {
      next.month = 1;
      ++next.year;
    }
    // One millisecond before the next month begins, which is right for any month length.
    return Bounds{day_start(first), day_start(next) - 1};
  }
  if (query.range == "year") {
    LocalDateTime first = today;
    first.month = first.day = 1;
    LocalDateTime next = first;
    ++next.year;
    return Bounds{day_start(first), day_start(next) - 1};
  }
  if (query.range == "custom") {
    // On 31 March with neither date given, the range runs from 1 March, 30 days earlier, to the
    // end of 31 March. Reversed dates give a range that no check-out can meet.
    return Bounds{day_start(typed_day(query.from, shifted(today, -30))),
                  day_end(typed_day(query.to, today))};
  }
  refuse("Unknown range: " + query.range);
}

// One finished stay with what filtering and sorting need, computed once.
struct Stay {
  // Points into the document and owns nothing, so a stay is valid only while the document is left
  // alone.
  const json::object* booking;
  const json::object* guest;  // null without a guest record
  std::string rooms;          // numbers joined with ", "
  std::optional<std::int64_t> check_in, check_out;
};

// Gives "" both without a guest record and for an empty name; the row builders look at
// `stay.guest` to tell these apart.
std::string guest_name(const Stay& stay) {
  return stay.guest != nullptr ? text_or_empty(*stay.guest, customer_field::kName) : "";
}

std::string guest_field(const Stay& stay, std::string_view key) {
  return stay.guest != nullptr ? text_or_empty(*stay.guest, key) : "";
}

// Used for search and for the rooms sort, so both see "101,102" where the row shows "101, 102".
std::string rooms_for_search(std::string_view rooms) {
  std::string joined;
  joined.reserve(rooms.size());
  for (char c : rooms)
    if (c != ' ') joined += c;
  return joined;  // room numbers joined with ","
}

// Changes A to Z only and leaves the bytes of accented or other non-ASCII letters as they are.
char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `haystack` holds `needle` (already lower case), ASCII case aside,
// without making a lower-case copy of every field of every stay.
bool contains_folded(std::string_view haystack, std::string_view needle) {
  // Without this, a needle longer than the text would simply find no start position below; the
  // test just ends early.
  if (needle.size() > haystack.size()) return false;
  // Tries each start at which the needle still fits. "om" in "Room" fails at 0 and 1 and is found
  // at 2, the last start possible.
  for (std::size_t at = 0; at + needle.size() <= haystack.size(); ++at) {
    std::size_t i = 0;
    while (i < needle.size() && fold(haystack[at + i]) == needle[i]) ++i;
    // The whole needle was matched. An empty needle gets here at the first start and so counts as
    // found.
    if (i == needle.size()) return true;
  }
  return false;
}

// `needle` must be the lower-case form of `search`, because only the text searched is folded
// during the comparison. The phone is matched against `search` unchanged.
bool matches(const Stay& stay, const std::string& search, const std::string& needle) {
  if (search.empty()) return true;
  const auto guest_text = [&stay](std::string_view key) {
    // A stay without a guest offers empty text, which cannot hold a non-empty search; it can still
    // be found by booking id or room.
    return stay.guest != nullptr ? text_view(*stay.guest, key) : std::string_view();
  };
  return contains_folded(guest_text(customer_field::kName), needle) ||
         guest_text(customer_field::kPhone).find(search) != std::string_view::npos ||
         contains_folded(record_id_view(*stay.booking), needle) ||
         contains_folded(rooms_for_search(stay.rooms), needle);
}

// Returns the matching stays, newest check-out first. `checked_out_total` may be null and
// otherwise receives the number of finished stays before range and search are applied.
std::vector<Stay> filtered_stays(const json::object& document, const CatalogueIndex& catalogue,
                                 const HistoryQuery& query, std::int64_t now_ms,
                                 std::size_t* checked_out_total) {
  // Comes first so that an unknown range or unreadable date is refused before any record is read.
  const auto bounds = range_bounds(query, now_ms);
  const auto& customers = record_list(document, key::kCustomers);
  std::unordered_map<std::string_view, const json::object*> guests;
  guests.reserve(customers.size());
  for (const auto& entry : customers) {
    // `emplace` does not replace an existing key, so of two customers with the same id the first
    // in the list is used. Entries that are not objects are passed over.
    if (const auto* guest = entry.if_object()) guests.emplace(record_id_view(*guest), guest);
  }
  const std::string needle = lower_ascii(query.search);
  std::vector<Stay> stays;
  std::size_t total = 0;
  for (const auto& entry : record_list(document, key::kBookings)) {
    const auto* booking = entry.if_object();
    if (booking == nullptr ||
        text_view(*booking, booking_field::kStatus) != booking_status::kCheckedOut)
      continue;
    // Counted ahead of the range and search tests, as the total must not depend on the filter.
    ++total;
    Stay stay{booking, nullptr, {}, booking_instant(*booking, booking_field::kCheckInDate),
              booking_instant(*booking, booking_field::kCheckOutDate)};
    // Tested before the guest and rooms are looked up, which spares that work for stays out of
    // range. With bounds set, a stay without a readable check-out is dropped.
    if (bounds && (!stay.check_out || *stay.check_out < bounds->from || *stay.check_out > bounds->to))
      continue;
    const auto guest = guests.find(text_view(*booking, booking_field::kCustomerId));
    // The pointer stays null when the booking's customer is not in the list; the stay is kept.
    if (guest != guests.end()) stay.guest = guest->second;
    stay.rooms = stay_room_numbers(catalogue, *booking);
    if (matches(stay, query.search, needle)) stays.push_back(std::move(stay));
  }
  // Newest check-out first; stays without a readable check-out go last.
  std::stable_sort(stays.begin(), stays.end(), [](const Stay& a, const Stay& b) {
    // Two stays that both lack a check-out compare as equal, as the sort requires, and the stable
    // sort keeps them in bookings order.
    if (a.check_out && b.check_out) return *a.check_out > *b.check_out;
    return a.check_out.has_value() && !b.check_out.has_value();
  });
  if (checked_out_total != nullptr) *checked_out_total = total;
  return stays;
}

// A sort key: absent for empty values, which go last in both directions.
struct SortKey {
  bool present = false;
  bool numeric = false;
  double number = 0;
  std::string text;
};

SortKey text_key(const std::string& text) {
  SortKey key;
  if (text.empty()) return key;
  key.present = true;
  // Text that reads as a number also gets a numeric key, so room "20" comes before "100", although
  // "100" is the smaller text.
  if (const auto number = read_number_text(text)) {
    key.numeric = true;
    key.number = *number;
  }
  // Filled in for numeric keys too, because the text is what counts when the other key is not a
  // number.
  key.text = lower_ascii(text);
  return key;
}

SortKey instant_key(const std::optional<std::int64_t>& ms) {
  SortKey key;
  if (!ms) return key;
  key.present = key.numeric = true;
  // A double holds whole numbers exactly up to 2^53, far beyond present-day millisecond times, so
  // no two instants merge.
  key.number = static_cast<double>(*ms);
  return key;
}

// The last return serves "rooms" and would also take an unknown name; `sort_stays` refuses those
// before calling.
SortKey sort_key(const Stay& stay, const std::string& column) {
  if (column == "receipt") return text_key(record_id(*stay.booking));
  if (column == "guest") return text_key(guest_name(stay));
  if (column == "checkIn") return instant_key(stay.check_in);
  if (column == "checkOut") return instant_key(stay.check_out);
  return text_key(rooms_for_search(stay.rooms));
}

// -1, 0, 1 between two present keys.
int compare(const SortKey& a, const SortKey& b) {
  if (a.numeric && b.numeric) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  return a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
}

// Without a column the check-out order stands and the direction is not even checked. Otherwise
// both names are checked before anything moves, so a refusal leaves `stays` as it was.
void sort_stays(std::vector<Stay>& stays, const HistoryQuery& query) {
  if (query.sort_column.empty()) return;
  static const std::vector<std::string> kColumns{"receipt", "guest", "checkIn", "checkOut",
                                                  "rooms"};
  if (std::find(kColumns.begin(), kColumns.end(), query.sort_column) == kColumns.end())
    refuse("Unknown sort column: " + query.sort_column);
  if (query.sort_direction != "asc" && query.sort_direction != "desc")
    refuse("Unknown sort direction: " + query.sort_direction);
  const bool descending = query.sort_direction == "desc";
  std::vector<std::pair<SortKey, Stay>> keyed;
  keyed.reserve(stays.size());
  // Keys are worked out once per stay. The key is an argument beside `std::move(stay)`, which is
  // only a cast; the stay is really moved when the pair is built, after the key has been read.
  for (auto& stay : stays) keyed.emplace_back(sort_key(stay, query.sort_column), std::move(stay));
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    // A missing value loses to a present one whatever the direction.
    if (a.first.present != b.first.present) return a.first.present;
    // Both are missing here, so neither goes first.
    if (!a.first.present) return false;
    const int order = compare(a.first, b.first);
    // Swapping the test, rather than reversing a sorted list, keeps stays with equal keys newest
    // check-out first in both directions.
    return descending ? order > 0 : order < 0;
  });
  // Puts the stays back in their new order; until here the vector holds only moved-from entries.
  for (std::size_t i = 0; i < stays.size(); ++i) stays[i] = std::move(keyed[i].second);
}

// A check-in or check-out as the History shows it: "dd MMM yyyy" and, below
// it, the stored time or else HH:mm of the instant. One local-time
// conversion serves both.
struct ShownInstant {
  std::string date, time;
};

// Without a readable instant the date is "", but a stored time is still returned.
ShownInstant shown_instant(const json::object& booking, std::string_view time_field,
                           const std::optional<std::int64_t>& instant) {
  ShownInstant shown{{}, text_or_empty(booking, time_field)};
  if (!instant) return shown;
  const auto local = Clock::to_local(*instant);
  shown.date = short_date_text(local);
  // Only fills a gap: a stored time is shown as it stands even if the instant says otherwise.
  // Two-digit padding turns 7:05 into "07:05".
  if (shown.time.empty()) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    shown.time = text;
  }
  return shown;
}

// The guest name falls back to "Unknown Guest" only when the record is missing, while the phone is
// then "".
json::object list_row(const Stay& stay) {
  const auto& booking = *stay.booking;
  auto in = shown_instant(booking, booking_field::kCheckInTime, stay.check_in);
  auto out = shown_instant(booking, booking_field::kCheckOutTime, stay.check_out);
  json::object row(9);
  row.emplace("id", record_id_view(booking));
  row.emplace("guestName", stay.guest != nullptr ? guest_name(stay) : std::string("Unknown Guest"));
  row.emplace("phone", guest_field(stay, customer_field::kPhone));
  row.emplace("checkInDate", std::move(in.date));
  row.emplace("checkInTime", std::move(in.time));
  row.emplace("checkOutDate", std::move(out.date));
  row.emplace("checkOutTime", std::move(out.time));
  row.emplace("rooms", stay.rooms);
  row.emplace("status", text_view(booking, booking_field::kStatus));
  return row;
}

// Follows the order of the charged rooms and does not merge equal types, so two rooms of one type
// name it twice.
std::string room_type_names(const StayCharges& charges) {
  std::string names;
  for (const auto& room : charges.rooms) {
    if (!names.empty()) names += ", ";
    names += room.type_name;
  }
  return names;
}

// Joins three sources: the booking, the guest record if there is one, and the charges from the
// catalogue. The column names are the keys of the row, so renaming one changes the exported
// report.
json::object report_row(const CatalogueIndex& catalogue, const Stay& stay) {
  const auto& booking = *stay.booking;
  const auto charges = stay_charges(catalogue, booking, true);
  // Kept unrounded for the total below; the advance and discount columns round their own copies.
  const double advance = booking_money(booking, booking_field::kAdvancePayment);
  const double discount = booking_money(booking, booking_field::kDiscount);
  const auto field = [&booking](std::string_view key) { return text_view(booking, key); };
  auto in = shown_instant(booking, booking_field::kCheckInTime, stay.check_in);
  auto out = shown_instant(booking, booking_field::kCheckOutTime, stay.check_out);
  json::object row(34);
  row.emplace("Booking ID", record_id_view(booking));
  row.emplace("Guest Name", stay.guest != nullptr ? guest_name(stay) : std::string("Unknown"));
  row.emplace("Phone", guest_field(stay, customer_field::kPhone));
  row.emplace("Email", guest_field(stay, customer_field::kEmail));
  row.emplace("Address", guest_field(stay, customer_field::kAddress));
  row.emplace("Pincode", guest_field(stay, customer_field::kPincode));
  row.emplace("ID Proof Type", guest_field(stay, customer_field::kIdProofType));
  row.emplace("ID Proof No", guest_field(stay, customer_field::kIdProofNo));
  row.emplace("Vehicle No", guest_field(stay, customer_field::kVehicleNo));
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
  // Rounded once, after the subtraction, so rounding differences in the parts do not add up. This
  // is the amount after advance and discount, not the full charge.
  row.emplace("Total Bill", number_value(round_rupees(charges.total() - advance - discount)));
  row.emplace("Status", field(booking_field::kStatus));
  return row;
}

}  // namespace

// One catalogue index serves all stays of the call. Filtering has to come before the column sort,
// which relies on the newest-first order for ties.
json::object history_list(const json::object& document, const HistoryQuery& query,
                          std::int64_t now_ms) {
  std::size_t total = 0;
  const CatalogueIndex catalogue(document);
  auto stays = filtered_stays(document, catalogue, query, now_ms, &total);
  sort_stays(stays, query);
  json::array rows;
  rows.reserve(stays.size());
  for (const auto& stay : stays) rows.push_back(list_row(stay));
  // The items of a braced list are evaluated left to right, so the count is read before the rows
  // are given away.
  return {{"count", rows.size()}, {"checkedOutTotal", total}, {"rows", std::move(rows)}};
}

// Does not call `sort_stays`, so a sort column in the query has no effect, and an unknown one is
// not refused either.
json::object history_report(const json::object& document, const HistoryQuery& query,
                            std::int64_t now_ms) {
  const CatalogueIndex catalogue(document);
  const auto stays = filtered_stays(document, catalogue, query, now_ms, nullptr);
  // Stops before any charges are worked out, so an empty report is never returned.
  if (stays.empty()) refuse("No data in selected range");
  json::array rows;
  rows.reserve(stays.size());
  for (const auto& stay : stays) rows.push_back(report_row(catalogue, stay));
  std::string range = query.range;
  // The other ranges use their own word, as in "Booking_History_month". A custom range is spelled
  // out as dates, with the same defaults that `range_bounds` uses; the two must change together or
  // the name would state other days than the rows cover.
  if (range == "custom") {
    const auto today = Clock::to_local(now_ms);
    const auto given = [&](const std::optional<std::string>& text, LocalDateTime fallback) {
      const auto day = typed_day(text, fallback);
      // "yyyy-MM-dd" takes ten characters and the closing zero; `snprintf` would cut longer text
      // off instead of overrunning.
      char out[16];
      std::snprintf(out, sizeof out, "%04d-%02d-%02d", day.year, day.month, day.day);
      return std::string(out);
    };
    range = given(query.from, shifted(today, -30)) + "_to_" + given(query.to, today);
  }
  return {{"baseName", "Booking_History_" + range},
          {"title", "Booking History Report"},
          {"rows", std::move(rows)}};
}

}  // namespace roomvale::frontoffice
