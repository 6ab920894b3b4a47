/*
 * Ties rooms to their bookings in one pass over the list, keeping for each room both the
 * checked-in booking that holds it and the latest dated booking that lists it. last_booking_time
 * supplies the date for that comparison.
 */
#include "core/frontoffice/room_occupancy.hpp"

#include "core/store/document/booking.hpp"
#include "core/store/document/json_fields.hpp"

namespace roomvale::frontoffice {

using namespace store;

std::optional<std::int64_t> last_booking_time(const boost::json::object& booking) {
  // A booking date that is present but fails to read is not replaced by the check-out date.
  if (is_missing(booking, booking_field::kBookingDate)) {
    return booking_instant(booking, booking_field::kCheckOutDate);
  }
  return booking_instant(booking, booking_field::kBookingDate);
}

RoomBookingIndex room_bookings(const boost::json::array& bookings) {
  RoomBookingIndex index;
  for (const auto& entry : bookings) {
    if (!entry.is_object()) continue;
    const auto& booking = entry.get_object();
    const bool checked_in = text_or_empty(booking, booking_field::kStatus) == booking_status::kCheckedIn;
    const auto time = last_booking_time(booking);
    for (const auto& room_id : booking_room_ids(booking)) {
      auto& room = index[room_id];
      if (checked_in && room.holder == nullptr) room.holder = &booking;
      // An undated booking is taken only while the room has none, and any dated one then replaces
      // it.
      const bool later = room.last == nullptr || (time && (!room.last_time || *time > *room.last_time));
      if (later) {
        room.last = &booking;
        room.last_time = time;
      }
    }
  }
  return index;
}

}  // namespace roomvale::frontoffice
