#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

// Which bookings a room is tied to, found in one pass over the bookings.
namespace roomvale::frontoffice {

struct RoomBookings {
  // The first `checked-in` booking listing the room: the one a click on
  // the occupied room opens.
  const boost::json::object* holder = nullptr;
  // The booking listing the room with the latest `bookingDate` (its
  // `checkOutDate` when it has none); the first of equals.
  const boost::json::object* last = nullptr;
  std::optional<std::int64_t> last_time;
};

// Per room id. The pointers point into `bookings`.
using RoomBookingIndex = std::unordered_map<std::string, RoomBookings>;
RoomBookingIndex room_bookings(const boost::json::array& bookings);

// The date the stuck-room question shows for a room's last booking.
std::optional<std::int64_t> last_booking_time(const boost::json::object& booking);

}  // namespace roomvale::frontoffice
