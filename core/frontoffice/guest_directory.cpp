/*
 * Answers questions about guests from a JSON document handed in, and prepares edits and removals
 * without writing to that document. The list and the detail view both start by grouping the
 * bookings by customer id, then take visit counts and stays from that grouping. The grouping and
 * the listed guests hold pointers into the document, so it has to stay alive and unchanged while
 * they are in use. Edit and removal work on a copy of the customer list and return it in a
 * GuestChange; storing it is left to the caller.
 */
#include "core/frontoffice/guest_directory.hpp"

#include <algorithm>

#include "core/access/trimmed_text.hpp"
#include "core/common/refuse.hpp"
#include "core/frontoffice/guest_matching.hpp"
#include "core/frontoffice/stay_text.hpp"
#include "core/store/document/booking.hpp"
#include "core/store/document/customer.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/json_fields.hpp"
#include "core/store/document/record_list.hpp"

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
  const std::string trimmed_name = access::trimmed(name);
  if (trimmed_name.empty()) return "?";
  const auto lead = static_cast<unsigned char>(trimmed_name[0]);
  // The lead byte of a UTF-8 character tells how many bytes it has, so a non-ASCII initial is not
  // cut in half: "Élan" begins with 0xC3 and gives two bytes. The min below covers a name that
  // ends before its last character is complete.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::string initial = trimmed_name.substr(0, std::min(length, trimmed_name.size()));
  // Only a single-byte a-z is raised: "ravi" gives "R", while a multi-byte initial is returned as
  // stored.
  if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z') initial[0] -= 'a' - 'A';
  return initial;
}

// Names in the order a person reads a directory: letters without regard to
// case first, the exact text only to break ties.
bool name_less(const json::object& a, const json::object& b) {
  const std::string a_name = text(a, field::kName);
  const std::string b_name = text(b, field::kName);
  const std::string a_folded = lower_ascii(a_name);
  const std::string b_folded = lower_ascii(b_name);
  // "anna" and "Anna" fold to the same text, so the exact text decides and puts "Anna" first, 'A'
  // being the smaller byte. Two identical names compare false both ways, which the sort needs.
  return a_folded != b_folded ? a_folded < b_folded : a_name < b_name;
}

std::size_t find_guest(const json::array& customers, const std::string& id) {
  const auto at = record_index(customers, id);
  // The dereference below relies on refuse not returning.
  if (!at) refuse("Guest not found");
  return *at;
}

// Keeps the first `limit` ASCII digits and drops everything else: "98765-43210 x5" with limit 10
// gives "9876543210". Text without digits gives an empty string.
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
    // UTF-8 continuation bytes have the form 10xxxxxx and do not count as characters, so the limit
    // is in characters, not bytes.
    const bool starts_character = (byte & 0xC0) != 0x80;
    // Stops at the first byte of character limit + 1, which leaves the last kept character with
    // all its bytes.
    if (starts_character && ++characters > limit) break;
    out.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : given[at]);
  }
  return out;
}

// The booking count picks the wording: none gives the short question, 1 gives "1 booking", 2 gives
// "2 bookings".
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

std::unordered_map<std::string, GuestBookings> bookings_by_guest(const json::object& document) {
  std::unordered_map<std::string, GuestBookings> index;
  for (const auto& entry : record_list(document, key::kBookings)) {
    if (!entry.is_object()) continue;
    const auto& booking = entry.get_object();
    // The group is created on its first booking, so a customer without bookings has no entry;
    // callers turn that into a null pointer.
    auto& guest = index[text(booking, booking_field::kCustomerId)];
    guest.bookings.push_back(&booking);
    // An unreadable date counts as 0 and so never raises the maximum, yet its booking still counts
    // as a visit.
    guest.latest =
        std::max(guest.latest, booking_instant(booking, booking_field::kBookingDate).value_or(0));
  }
  return index;
}

std::vector<ListedGuest> listed_guests(const json::object& document,
                                       const std::unordered_map<std::string, GuestBookings>& index,
                                       const std::string& search, const std::string& sort) {
  // Checked before any filtering, so an unknown sort is refused even when no guest would be
  // listed.
  if (sort != "visits_desc" && sort != "visits_asc" && sort != "recent" && sort != "name_asc" &&
      sort != "name_desc")
    refuse("Unknown sort: " + sort);
  const std::string needle = lower_ascii(search);
  std::vector<ListedGuest> guests;
  for (const auto& entry : record_list(document, key::kCustomers)) {
    if (!entry.is_object()) continue;
    const auto& customer = entry.get_object();
    // A guest is dropped only when name, phone and ID number all miss. The phone is compared with
    // the search as typed, the other two with the lower-cased needle.
    if (!search.empty() &&
        lower_ascii(text(customer, field::kName)).find(needle) == std::string::npos &&
        text(customer, field::kPhone).find(search) == std::string::npos &&
        lower_ascii(text(customer, field::kIdProofNo)).find(needle) == std::string::npos)
      continue;
    const auto found = index.find(record_id(customer));
    // Both pointers are borrowed, one from the document and one from `index`, so the result must
    // not outlive either.
    guests.push_back({&customer, found != index.end() ? &found->second : nullptr});
  }
  const auto latest = [](const ListedGuest& g) { return g.visits ? g.visits->latest : 0; };
  std::stable_sort(guests.begin(), guests.end(), [&](const ListedGuest& a, const ListedGuest& b) {
    if (sort == "name_asc") return name_less(*a.customer, *b.customer);
    // Swapping the arguments gives the descending order. Negating name_less instead would make
    // equal names each come before the other, which std::stable_sort does not allow.
    if (sort == "name_desc") return name_less(*b.customer, *a.customer);
    if (sort != "recent" && a.visit_count() != b.visit_count()) {
      return sort == "visits_desc" ? a.visit_count() > b.visit_count()
                                   : a.visit_count() < b.visit_count();
    }
    // Reached for "recent" and for equal visit counts, so ties put the latest booking first under
    // both visit sorts: two guests with 3 visits each are ordered by `latest`. If that is equal
    // too, the stable sort keeps stored order.
    return latest(a) > latest(b);
  });
  return guests;
}

json::object guests_list(const json::object& document, const std::string& search,
                         const std::string& sort) {
  // Has to live until the rows are built, since the listed guests point into it for their visit
  // counts.
  const auto index = bookings_by_guest(document);
  const auto guests = listed_guests(document, index, search, sort);
  json::array rows;
  for (const auto& guest : guests) {
    const std::string name = text(*guest.customer, field::kName);
    rows.push_back(json::object{{"id", record_id(*guest.customer)},
                                {"name", name},
                                {"phone", text(*guest.customer, field::kPhone)},
                                {"initial", initial_of(name)},
                                {"visits", guest.visit_count()}});
  }
  // Stays null while there are rows; otherwise the text depends on whether a search was given.
  json::value empty = nullptr;
  if (rows.empty()) {
    empty = search.empty()
                ? json::object{{"title", "No guests yet"},
                               {"text", "Guests appear here automatically when you complete a "
                                        "check-in."}}
                : json::object{{"title", "No guests found"},
                               {"text", "Try a different name, phone number, or ID proof."}};
  }
  return {{"count", rows.size()}, {"guests", std::move(rows)}, {"empty", std::move(empty)}};
}

std::vector<const json::object*> stays_newest_first(const GuestBookings* visits) {
  if (visits == nullptr) return {};
  // A copy of the pointers, so sorting leaves the index in stored order.
  std::vector<const json::object*> stays = visits->bookings;
  const auto check_in = [](const json::object* booking) {
    return booking_instant(*booking, booking_field::kCheckInDate);
  };
  std::stable_sort(stays.begin(), stays.end(), [&](const json::object* a, const json::object* b) {
    const auto a_in = check_in(a);
    const auto b_in = check_in(b);
    // When just one of the two dates is readable, that booking goes first. With both unreadable
    // the line below gives false both ways, and they keep their stored order.
    if (a_in.has_value() != b_in.has_value()) return a_in.has_value();
    return a_in && *a_in > *b_in;
  });
  return stays;
}

json::object guest_detail(const json::object& document, const std::string& id) {
  const auto& customers = record_list(document, key::kCustomers);
  const auto& guest = customers[find_guest(customers, id)].get_object();
  const auto index = bookings_by_guest(document);
  // A guest without bookings is missing from the index; the null passed on then gives no stays and
  // a count of 0.
  const auto found = index.find(id);
  const auto stays = stays_newest_first(found != index.end() ? &found->second : nullptr);
  json::array rows;
  // Numbered in display order, so with three stays the newest is session 1 and the one shown last
  // is session 3.
  std::size_t session = 0;
  for (const auto* booking : stays) {
    const std::string status = text(*booking, booking_field::kStatus);
    const auto or_na = [](const std::optional<std::string>& value) {
      return value.value_or("N/A");
    };
    const auto time_or_na = [&](std::string_view key) {
      const std::string time = text(*booking, key);
      return time.empty() ? std::string("N/A") : time;
    };
    const std::string rooms = stay_room_numbers(document, *booking);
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

// Takes the form by value, leaving the caller's copy as typed. Email, address and the ID proof
// fields pass through unchanged.
GuestForm cleaned_guest_form(GuestForm form) {
  form.name = access::trimmed(form.name);
  form.phone = digits_only(form.phone, 10);
  form.pincode = digits_only(form.pincode, 6);
  form.vehicle_no = upper_limited(form.vehicle_no, 13);
  return form;
}

GuestChange update_guest(const json::object& document, const std::string& id,
                         const GuestForm& given) {
  GuestChange change{record_list(document, key::kCustomers), {}, 0};
  const std::size_t at = find_guest(change.customers, id);
  const GuestForm form = cleaned_guest_form(given);
  // Tested after cleaning, so a name of blanks or a phone without digits is refused like an empty
  // one.
  if (form.name.empty() || form.phone.empty()) refuse("Name and phone are required");
  if (const auto* other = phone_taken_by(change.customers, form.phone, id)) {
    refuse("Phone already used by guest \"" + text(*other, field::kName) +
           "\". Cannot save duplicate.");
  }
  // Refers into the copied list, so the assignments change the list that is returned.
  auto& customer = change.customers[at].as_object();
  customer[field::kName] = form.name;
  customer[field::kPhone] = form.phone;
  customer[field::kEmail] = form.email;
  customer[field::kVehicleNo] = form.vehicle_no;
  customer[field::kAddress] = form.address;
  customer[field::kPincode] = form.pincode;
  customer[field::kIdProofType] = form.id_proof_type;
  customer[field::kIdProofNo] = form.id_proof_no;
  // Copied after the assignments so that it carries the new values.
  change.customer = customer;
  return change;
}

GuestChange delete_guest(const json::object& document, const std::string& id) {
  GuestChange change{record_list(document, key::kCustomers), {}, 0};
  const std::size_t at = find_guest(change.customers, id);
  // Must be copied out before the erase, which destroys the record and shifts the later ones down.
  change.customer = change.customers[at].as_object();
  change.customers.erase(change.customers.begin() + static_cast<std::ptrdiff_t>(at));
  // Counts the bookings that still name the removed guest; they are not changed.
  for (const auto& entry : record_list(document, key::kBookings)) {
    if (entry.is_object() && text(entry.get_object(), booking_field::kCustomerId) == id)
      ++change.orphaned_bookings;
  }
  return change;
}

}  // namespace roomvale::frontoffice
