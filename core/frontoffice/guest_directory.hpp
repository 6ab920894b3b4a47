#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The guest directory: the register of customers with their visits, one
// guest's stays, and the edit and removal of guest records.
namespace roomvale::frontoffice {

// A guest's bookings, in stored order.
struct GuestBookings {
  std::vector<const boost::json::object*> bookings;
  std::int64_t latest = 0;  // greatest readable `bookingDate`, 0 when none
};
// Per customer id; the pointers point into the document's bookings.
std::unordered_map<std::string, GuestBookings> bookings_by_guest(const boost::json::object& document);

struct ListedGuest {
  const boost::json::object* customer = nullptr;
  const GuestBookings* visits = nullptr;  // null without bookings
  std::size_t visit_count() const { return visits != nullptr ? visits->bookings.size() : 0; }
};

// The guests a search keeps (name or ID number, case-insensitive; phone as
// typed), in the order of `sort` ("visits_desc", "visits_asc", "recent",
// "name_asc", "name_desc"; anything else refused as invalid).
std::vector<ListedGuest> listed_guests(const boost::json::object& document,
                                       const std::unordered_map<std::string, GuestBookings>& index,
                                       const std::string& search, const std::string& sort);

// {count, guests: [{id, name, phone, initial, visits}], empty}
boost::json::object guests_list(const boost::json::object& document, const std::string& search,
                                const std::string& sort);

// A guest's bookings, newest `checkInDate` first (unreadable dates last).
std::vector<const boost::json::object*> stays_newest_first(const GuestBookings* visits);

// {guest, visits, stays, deleteQuestion}. Refused: "Guest not found".
boost::json::object guest_detail(const boost::json::object& document, const std::string& id);

// The texts of the directory's edit form, cleaned as the form cleans them.
struct GuestForm {
  std::string name, phone, email, vehicle_no, address, pincode, id_proof_type, id_proof_no;
};
GuestForm cleaned_guest_form(GuestForm form);

struct GuestChange {
  boost::json::array customers;  // the whole list with the change made
  boost::json::object customer;  // the edited or removed record
  std::size_t orphaned_bookings = 0;
};

// Replaces the form's fields of guest `id`; every other stored field stays.
// Refused (invalid): "Guest not found", "Name and phone are required",
// "Phone already used by guest "{name}". Cannot save duplicate.".
GuestChange update_guest(const boost::json::object& document, const std::string& id,
                         const GuestForm& form);
// Removes guest `id`; its bookings keep their `customerId`.
GuestChange delete_guest(const boost::json::object& document, const std::string& id);

}  // namespace roomvale::frontoffice
