#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/frontoffice/stays/stay_indexes.hpp"

// The guest directory: the register of customers with their visits, one
// guest's stays, and the edit and removal of guest records.
namespace roomvale::frontoffice {

struct ListedGuest {
  const boost::json::object* customer = nullptr;
  const GuestVisits* visits = nullptr;  // null without bookings
  std::size_t visit_count() const { return visits != nullptr ? visits->bookings.size() : 0; }
};

// The guests a search keeps (name or ID number, case-insensitive; phone as
// typed), in the order of `sort` ("visits_desc", "visits_asc", "recent",
// "name_asc", "name_desc"; anything else refused as invalid).
std::vector<ListedGuest> listed_guests(const boost::json::object& document,
                                       const GuestVisitIndex& visits, const std::string& search,
                                       const std::string& sort);

// {count, guests: [{id, name, phone, initial, visits}], empty}. `visits` is
// the bookings' index by guest when the caller keeps one.
boost::json::object guests_list(const boost::json::object& document, const std::string& search,
                                const std::string& sort, const GuestVisitIndex* visits = nullptr);

// A guest's bookings, newest `checkInDate` first (unreadable dates last).
std::vector<const boost::json::object*> stays_newest_first(const boost::json::array& bookings,
                                                           const GuestVisits* visits);

// {guest, visits, stays, deleteQuestion}. Refused: "Guest not found".
boost::json::object guest_detail(const boost::json::object& document, const std::string& id,
                                 const GuestVisitIndex* visits = nullptr,
                                 const IdPositions* customers = nullptr);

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
