/*
 * Lists guests, shows one guest's stays and prepares edits and removals, all from a JSON document
 * that it does not modify. The list and the detail view take visit counts and stays from a visit
 * index, which the caller may pass in; with null they build one for the call. A passed index has
 * to match the document, because its entries are looked up again in the document's own lists.
 * Listed guests borrow from both the document and the index. Edit and removal return a changed
 * copy of the customer list for the caller to store.
 */
#include "core/frontoffice/guests/guest_directory.hpp"

#include <algorithm>

#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/frontoffice/guests/guest_matching.hpp"
#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/frontoffice/stays/stay_text.hpp"
#include "core/frontoffice/stays/text_search.hpp"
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
namespace field = customer_field;

std::string text(const json::object& record, std::string_view key) {
  return text_or_empty(record, key);
}

// The first character of the name, upper-cased ("?" without a name).
std::string initial_of(const std::string& name) {
  const std::string trimmed_name = trimmed(name);
  if (trimmed_name.empty()) return "?";
  const auto lead = static_cast<unsigned char>(trimmed_name[0]);
  // Reads the character's byte count from its UTF-8 lead byte: below 0xC0 one, from 0xC0 two, from
  // 0xE0 three, from 0xF0 four. A name starting with 0xE0 or above but below 0xF0 thus yields its
  // first three bytes.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::string initial = trimmed_name.substr(0, std::min(length, trimmed_name.size()));
  if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z') initial[0] -= 'a' - 'A';
  return initial;
}

// Gives a position rather than a pointer, so that delete_guest can erase at it and update_guest
// can edit its own copy of the list.
std::size_t find_guest(const json::array& customers, const std::string& id) {
  const auto at = record_index(customers, id);
  if (!at) refuse("Guest not found");
  return *at;
}

// Digits past the limit are dropped without an error: "560 001 99" with limit 6 gives "560001".
std::string digits_only(const std::string& given, std::size_t limit) {
  std::string digits;
  for (const char ch : given) {
    if (ch >= '0' && ch <= '9' && digits.size() < limit) digits.push_back(ch);
  }
  return digits;
}

// Upper case (ASCII letters), at most `limit` characters.
std::string upper_limited(const std::string& given, std::size_t limit) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < given.size(); ++at) {
    const auto byte = static_cast<unsigned char>(given[at]);
    const bool starts_character = (byte & 0xC0) != 0x80;
    // The count rises on lead bytes alone, so the break falls between characters. With limit 2,
    // "aéb" gives "Aé", three bytes long.
    if (starts_character && ++characters > limit) break;
    out.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : given[at]);
  }
  return out;
}

json::object delete_question(const std::string& name, std::size_t bookings) {
  std::string message;
  if (bookings > 0) {
    message = "Guest \"" + name + "\" has " + std::to_string(bookings) +
              (bookings == 1 ? " booking" : " bookings") +
              " on record. Deleting the guest will leave those bookings without a guest reference "
              "(they'll show as \"Unknown Guest\"). This cannot be undone. Continue?";
  } else {
    message = "Permanently delete guest \"" + name + "\"? This cannot be undone.";
  }
  return {{"title", "Delete guest record?"}, {"message", message}};
}

}  // namespace

std::vector<ListedGuest> listed_guests(const json::object& document, const GuestVisitIndex& visits,
                                       const std::string& search, const std::string& sort) {
  // Also decides below whether folded names are worked out at all.
  const bool by_name = sort == "name_asc" || sort == "name_desc";
  if (!by_name && sort != "visits_desc" && sort != "visits_asc" && sort != "recent")
    refuse("Unknown sort: " + sort);
  const std::string needle = lower_ascii(search);
  // Each guest with its sort keys, worked out once rather than per comparison.
  struct Keyed {
    ListedGuest guest;
    // Filled for the two name sorts alone; the other sorts leave it empty and do not read it.
    std::string folded_name;
    // A view of the text inside the document, not a copy, so the document must stay unchanged
    // while sorting.
    std::string_view name;
    std::int64_t latest = 0;
  };
  std::vector<Keyed> keyed;
  for (const auto& entry : record_list(document, key::kCustomers)) {
    if (!entry.is_object()) continue;
    const auto& customer = entry.get_object();
    const std::string_view name = text_view(customer, field::kName);
    // An empty search keeps everyone. Otherwise one hit in name, phone or ID number is enough, the
    // phone being matched against the search as typed rather than the folded needle.
    if (!search.empty() && !contains_folded(name, needle) &&
        text_view(customer, field::kPhone).find(search) == std::string_view::npos &&
        !contains_folded(text_view(customer, field::kIdProofNo), needle))
      continue;
    const auto found = visits.find(record_id_view(customer));
    // Null when the index has no entry for the guest, which counts as 0 visits with `latest` 0.
    const GuestVisits* visited = found != visits.end() ? &found->second : nullptr;
    keyed.push_back({{&customer, visited},
                     by_name ? lower_ascii(name) : std::string(),
                     name,
                     visited != nullptr ? visited->latest : 0});
  }
  // Names in the order a person reads a directory: letters without regard
  // to case first, the exact text only to break ties.
  const auto name_less = [](const Keyed& a, const Keyed& b) {
    // Equal names must give false in both directions, or the order would not be one
    // std::stable_sort accepts.
    return a.folded_name != b.folded_name ? a.folded_name < b.folded_name : a.name < b.name;
  };
  std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (sort == "name_asc") return name_less(a, b);
    // Descending by swapped arguments, so identical names still compare as equal and keep their
    // stored order.
    if (sort == "name_desc") return name_less(b, a);
    const auto a_visits = a.guest.visit_count();
    const auto b_visits = b.guest.visit_count();
    // With counts 5 and 2, "visits_desc" puts the 5 first and "visits_asc" the 2. Equal counts
    // fall through to the latest booking first in both cases.
    if (sort != "recent" && a_visits != b_visits)
      return sort == "visits_desc" ? a_visits > b_visits : a_visits < b_visits;
    return a.latest > b.latest;
  });
  std::vector<ListedGuest> guests;
  guests.reserve(keyed.size());
  // The sort keys end here; what remains are pointers into the document and the visit index.
  for (const auto& entry : keyed) guests.push_back(entry.guest);
  return guests;
}

json::object guests_list(const json::object& document, const std::string& search,
                         const std::string& sort, const GuestVisitIndex* visits) {
  // Declared outside the `if` because `visits` may point to it and the listed guests point into it
  // until the rows are done.
  GuestVisitIndex built;
  // The assignment yields `built` itself, so its address is taken after it is filled.
  if (visits == nullptr) visits = &(built = visits_by_guest(record_list(document, key::kBookings)));
  const auto guests = listed_guests(document, *visits, search, sort);
  json::array rows;
  rows.reserve(guests.size());
  for (const auto& guest : guests) {
    const std::string name = text(*guest.customer, field::kName);
    rows.push_back(json::object{{"id", record_id(*guest.customer)},
                                {"name", name},
                                {"phone", text(*guest.customer, field::kPhone)},
                                {"initial", initial_of(name)},
                                {"visits", guest.visit_count()}});
  }
  // Null tells the caller there are rows to show. Without rows, an empty search means no guests at
  // all, and a given one means no match.
  json::value empty = nullptr;
  if (rows.empty()) {
    empty = search.empty()
                ? json::object{{"title", "No guests yet"},
                               {"text",
                                "Guests appear here automatically when you complete a "
                                "check-in."}}
                : json::object{{"title", "No guests found"},
                               {"text", "Try a different name, phone number, or ID proof."}};
  }
  // Elements of a braced list are evaluated left to right, so the count is read before `rows` is
  // handed over.
  return {{"count", rows.size()}, {"guests", std::move(rows)}, {"empty", std::move(empty)}};
}

// `bookings` must be the list the visit entry was built from, since the entry's bookings are
// looked up in it.
std::vector<const json::object*> stays_newest_first(const json::array& bookings,
                                                    const GuestVisits* visits) {
  if (visits == nullptr) return {};
  // Holds the check-in date beside its booking, so each date is parsed once and not again at every
  // comparison.
  struct Dated {
    const json::object* booking;
    std::optional<std::int64_t> check_in;
  };
  std::vector<Dated> dated;
  for (const auto* booking : records_at(bookings, visits->bookings))
    dated.push_back({booking, booking_instant(*booking, booking_field::kCheckInDate)});
  std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
    // A readable date goes before an unreadable one. If neither can be read, the next line returns
    // false and stored order stands.
    if (a.check_in.has_value() != b.check_in.has_value()) return a.check_in.has_value();
    return a.check_in && *a.check_in > *b.check_in;
  });
  std::vector<const json::object*> stays;
  stays.reserve(dated.size());
  for (const auto& entry : dated) stays.push_back(entry.booking);
  return stays;
}

json::object guest_detail(const json::object& document, const std::string& id,
                          const GuestVisitIndex* visits, const IdPositions* customer_index) {
  const auto& customers = record_list(document, key::kCustomers);
  // Either way gives an optional position, so the one check below covers an unknown id. A passed
  // customer index must belong to this same customer list, as its position is used there directly.
  const auto at = customer_index != nullptr ? customer_index->at(id) : record_index(customers, id);
  if (!at) refuse("Guest not found");
  const auto& guest = customers[*at].get_object();
  const auto& bookings = record_list(document, key::kBookings);
  GuestVisitIndex built;
  if (visits == nullptr) visits = &(built = visits_by_guest(bookings));
  const auto found = visits->find(std::string_view(id));
  const auto stays =
      stays_newest_first(bookings, found != visits->end() ? &found->second : nullptr);
  // Built once for the whole loop, as each stay needs it to find its room numbers.
  const CatalogueIndex catalogue(document);
  json::array rows;
  // Raised before use, so the newest stay is session 1.
  std::size_t session = 0;
  for (const auto* booking : stays) {
    const std::string status = text(*booking, booking_field::kStatus);
    // A date that cannot be given shows as "N/A", so a stay with a check-in date alone reads as
    // that date followed by " - N/A".
    const auto or_na = [](const std::optional<std::string>& value) {
      return value.value_or("N/A");
    };
    const auto time_or_na = [&](std::string_view key) {
      const std::string time = text(*booking, key);
      return time.empty() ? std::string("N/A") : time;
    };
    const std::string rooms = stay_room_numbers(catalogue, *booking);
    rows.push_back(json::object{
        {"session", ++session},
        {"bookingId", record_id(*booking)},
        {"status", status},
        {"badge", status == booking_status::kCheckedOut ? "Past Stay" : "Live Stay"},
        {"dates", or_na(stay_short_date(*booking, booking_field::kCheckInDate)) + " - " +
                      or_na(stay_short_date(*booking, booking_field::kCheckOutDate))},
        {"rooms", "Room " + (rooms.empty() ? std::string("—") : rooms)},
        {"times", time_or_na(booking_field::kCheckInTime) + " ARR | " +
                      time_or_na(booking_field::kCheckOutTime) + " DEP"}});
  }
  return {{"guest", guest},
          {"visits", stays.size()},
          {"stays", std::move(rows)},
          {"deleteQuestion", delete_question(text(guest, field::kName), stays.size())}};
}

// Trims the name, limits phone and pincode to 10 and 6 digits and the vehicle number to 13
// characters; the other fields stay as typed.
GuestForm cleaned_guest_form(GuestForm form) {
  form.name = trimmed(form.name);
  form.phone = digits_only(form.phone, 10);
  form.pincode = digits_only(form.pincode, 6);
  form.vehicle_no = upper_limited(form.vehicle_no, 13);
  return form;
}

GuestChange update_guest(const json::object& document, const std::string& id,
                         const GuestForm& given) {
  GuestChange change{record_list(document, key::kCustomers), {}, 0};
  const std::size_t at = find_guest(change.customers, id);
  // Cleaned before the checks, so the required-field test and the duplicate lookup see the same
  // text that is stored.
  const GuestForm form = cleaned_guest_form(given);
  if (form.name.empty() || form.phone.empty()) refuse("Name and phone are required");
  if (const auto* other = phone_taken_by(change.customers, form.phone, id)) {
    refuse("Phone already used by guest \"" + text(*other, field::kName) +
           "\". Cannot save duplicate.");
  }
  // Points into the copied list. Assigning by key overwrites or adds that field and leaves the
  // record's others alone.
  auto& customer = change.customers[at].as_object();
  customer[field::kName] = form.name;
  customer[field::kPhone] = form.phone;
  customer[field::kEmail] = form.email;
  customer[field::kVehicleNo] = form.vehicle_no;
  customer[field::kAddress] = form.address;
  customer[field::kPincode] = form.pincode;
  customer[field::kIdProofType] = form.id_proof_type;
  customer[field::kIdProofNo] = form.id_proof_no;
  change.customer = customer;
  return change;
}

GuestChange delete_guest(const json::object& document, const std::string& id) {
  GuestChange change{record_list(document, key::kCustomers), {}, 0};
  const std::size_t at = find_guest(change.customers, id);
  // Taken before the erase, after which this position holds the next guest or the end of the list.
  change.customer = change.customers[at].as_object();
  change.customers.erase(change.customers.begin() + static_cast<std::ptrdiff_t>(at));
  // Reports how many bookings still carry the removed id; a guest with two bookings gives 2, and
  // the bookings stay as they are.
  for (const auto& entry : record_list(document, key::kBookings)) {
    if (entry.is_object() && text(entry.get_object(), booking_field::kCustomerId) == id)
      ++change.orphaned_bookings;
  }
  return change;
}

}  // namespace roomvale::frontoffice
