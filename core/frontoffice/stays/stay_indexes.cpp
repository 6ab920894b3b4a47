/*
 * Builds lookup tables over the document's bookings, customers and restaurant orders, so callers
 * can reach records by id, guest, status or room without scanning the lists. The tables mostly
 * store positions in a list rather than pointers, so they have to be used with the list they were
 * built from. The free functions each make one table in a single pass. StayIndexes wraps them:
 * each accessor hands its member the store and a function that builds the table from a document.
 */
#include "core/frontoffice/stays/stay_indexes.hpp"

#include <algorithm>

#include "core/restaurant/order_record.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/field_views.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

// When the stuck-room question dates a room's last booking: its booking
// date, or its check-out date when it has none.
std::optional<std::int64_t> last_booking_time(const json::object& booking) {
  // The check-out date stands in only for a missing booking date, not for one that is present but
  // unreadable.
  if (is_missing(booking, booking_field::kBookingDate))
    return booking_instant(booking, booking_field::kCheckOutDate);
  return booking_instant(booking, booking_field::kBookingDate);
}

}  // namespace

IdPositions::IdPositions(const json::array& list) {
  positions_.reserve(list.size());
  for (std::size_t at = 0; at < list.size(); ++at) {
    // emplace does not overwrite, so a repeated id keeps the position of its first record.
    // Non-object entries are left out but still count towards the positions.
    if (const auto* record = list[at].if_object()) positions_.emplace(record_id_view(*record), at);
  }
}

std::optional<std::size_t> IdPositions::at(std::string_view id) const {
  const auto found = positions_.find(id);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

// Pass the list the index was built from. The bounds check turns a position beyond a shorter list
// into null, but it cannot notice records that have moved.
const json::object* IdPositions::find(const json::array& list, std::string_view id) const {
  const auto at = this->at(id);
  return at && *at < list.size() ? list[*at].if_object() : nullptr;
}

// Groups positions by the text of one field, in list order within each group. Records where the
// field is absent or not a string belong to no group.
GroupedPositions positions_by(const json::array& list, std::string_view field) {
  GroupedPositions groups;
  for (std::size_t at = 0; at < list.size(); ++at) {
    const auto* record = list[at].if_object();
    if (record == nullptr) continue;
    const auto* value = find_field(*record, field);
    if (value == nullptr || !value->is_string()) continue;
    const std::string_view key = value->get_string();
    auto found = groups.find(key);
    // The key is copied into a string only when a new group starts, so the group's key does not
    // depend on the record's text.
    if (found == groups.end())
      found = groups.emplace(std::string(key), std::vector<std::size_t>{}).first;
    found->second.push_back(at);
  }
  return groups;
}

// Gives the same positions as one group of positions_by, but by scanning for a single value
// without building a table.
std::vector<std::size_t> positions_where(const json::array& list, std::string_view field,
                                         std::string_view value) {
  std::vector<std::size_t> positions;
  for (std::size_t at = 0; at < list.size(); ++at) {
    const auto* record = list[at].if_object();
    const auto* found = record != nullptr ? find_field(*record, field) : nullptr;
    if (found != nullptr && found->is_string() && found->get_string() == value)
      positions.push_back(at);
  }
  return positions;
}

std::vector<const json::object*> records_at(const json::array& list,
                                            const std::vector<std::size_t>& positions) {
  std::vector<const json::object*> records;
  records.reserve(positions.size());
  for (const auto at : positions) {
    // Positions that are out of range or not objects are dropped, so the result can be shorter
    // than `positions` and need not line up with it.
    if (at < list.size() && list[at].is_object()) records.push_back(&list[at].get_object());
  }
  return records;
}

GuestVisitIndex visits_by_guest(const json::array& bookings) {
  GuestVisitIndex index;
  for (std::size_t at = 0; at < bookings.size(); ++at) {
    const auto* booking = bookings[at].if_object();
    if (booking == nullptr) continue;
    const std::string_view guest_id = text_view(*booking, booking_field::kCustomerId);
    auto found = index.find(guest_id);
    if (found == index.end()) found = index.emplace(std::string(guest_id), GuestVisits{}).first;
    auto& guest = found->second;
    guest.bookings.push_back(at);
    // A missing or unreadable booking date counts as 0, so it cannot lower the latest date found
    // so far.
    guest.latest =
        std::max(guest.latest, booking_instant(*booking, booking_field::kBookingDate).value_or(0));
  }
  return index;
}

// Records each room's holder and last booking as positions. Position 0 is a valid booking, so the
// tests below ask whether a value is present, not whether it is non-zero.
RoomBookingIndex bookings_by_room(const json::array& bookings) {
  RoomBookingIndex index;
  for (std::size_t at = 0; at < bookings.size(); ++at) {
    const auto* booking = bookings[at].if_object();
    if (booking == nullptr) continue;
    const auto* room_ids = find_field(*booking, booking_field::kRoomIds);
    if (room_ids == nullptr || !room_ids->is_array() || room_ids->get_array().empty()) continue;
    const bool checked_in =
        text_view(*booking, booking_field::kStatus) == booking_status::kCheckedIn;
    // The date belongs to the booking, so it is read once and reused for each room listed.
    const auto time = last_booking_time(*booking);
    for (const auto& room_id : room_ids->get_array()) {
      if (!room_id.is_string()) continue;
      auto found = index.find(std::string_view(room_id.get_string()));
      if (found == index.end())
        found = index.emplace(std::string(room_id.get_string()), RoomBookings{}).first;
      auto& room = found->second;
      // The first checked-in booking in list order stays the holder, even if a later one also
      // lists the room.
      if (checked_in && !room.holder) room.holder = at;
      // For example, with an undated booking at 0 and two at 1 and 2 sharing a date, `last` moves
      // from 0 to 1 and stays there, because only a strictly later date replaces it.
      if (!room.last || (time && (!room.last_time || *time > *room.last_time))) {
        room.last = at;
        room.last_time = time;
      }
    }
  }
  return index;
}

OrderIndex order_index(const json::array& orders) {
  // Pairs a lookup by order id with a grouping by booking id; an order without a text booking id
  // appears only in the first.
  return {IdPositions(orders), positions_by(orders, restaurant::order_field::kBookingId)};
}

const IdPositions& StayIndexes::bookings(DataStore& store) {
  return bookings_.get(store, [](const json::object& document) {
    return IdPositions(record_list(document, key::kBookings));
  });
}

const IdPositions& StayIndexes::customers(DataStore& store) {
  return customers_.get(store, [](const json::object& document) {
    return IdPositions(record_list(document, key::kCustomers));
  });
}

const GuestVisitIndex& StayIndexes::visits(DataStore& store) {
  return visits_.get(store, [](const json::object& document) {
    return visits_by_guest(record_list(document, key::kBookings));
  });
}

const GroupedPositions& StayIndexes::statuses(DataStore& store) {
  return statuses_.get(store, [](const json::object& document) {
    return positions_by(record_list(document, key::kBookings), booking_field::kStatus);
  });
}

const std::vector<std::size_t>& StayIndexes::with_status(DataStore& store,
                                                         std::string_view status) {
  // The function returns a reference, so the empty answer has to outlive the call; a static serves
  // each status that no booking has.
  static const std::vector<std::size_t> kNone;
  const auto& groups = statuses(store);
  const auto found = groups.find(status);
  return found != groups.end() ? found->second : kNone;
}

// Finding a room here gives positions in the bookings list, so the caller still needs that list to
// reach the records.
const RoomBookingIndex& StayIndexes::rooms(DataStore& store) {
  return rooms_.get(store, [](const json::object& document) {
    return bookings_by_room(record_list(document, key::kBookings));
  });
}

// Covers restaurant orders, so the orders charged to a booking can be found from the booking's id.
const OrderIndex& StayIndexes::orders(DataStore& store) {
  return orders_.get(store, [](const json::object& document) {
    return order_index(record_list(document, key::kRestaurantOrders));
  });
}

}  // namespace roomvale::frontoffice
