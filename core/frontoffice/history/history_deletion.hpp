#pragma once
#include <boost/json/object.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

// Deleting a finished or running stay: the only way bookings leave the
// system. The booking goes to the void register with its guest and the
// count of its removed postings, so the receipt gap can be worked later.
namespace roomvale::frontoffice {

struct BookingDeletion {
  boost::json::object set;  // bookings, rooms, transactions, voidedBookings
  std::size_t removed_transactions = 0;
  std::string void_id;
  std::string guest_name;  // "" without a guest record
  std::string status;
};

// Everything one deletion changes, for one write. "Booking not found" (invalid).
BookingDeletion delete_booking(const boost::json::object& document, const std::string& id,
                               std::int64_t now_ms);

}  // namespace roomvale::frontoffice
