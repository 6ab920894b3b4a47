#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/store/data_store.hpp"
#include "core/store/derived_cache.hpp"
#include "core/store/records/document_keys.hpp"

// Lookups into the hotel's long lists (bookings, customers, restaurant
// orders) so that a screen reads the few records it shows instead of
// scanning tens of thousands on every call. They hold positions in the
// lists, never pointers: a write swaps the document's values. Every
// function taking an index also works without one (it builds its own), so
// the rules stay testable on a plain document.
namespace roomvale::frontoffice {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The first position of each `id` in a list, as a search of the list finds
// it (records without a text id answer to "").
class IdPositions {
 public:
  IdPositions() = default;
  explicit IdPositions(const boost::json::array& list);

  std::optional<std::size_t> at(std::string_view id) const;
  // The record of `id` in `list`, the list the positions were taken from.
  const boost::json::object* find(const boost::json::array& list, std::string_view id) const;

 private:
  TextMap<std::size_t> positions_;
};

// The positions of a list's records grouped by one text field, in stored order.
using GroupedPositions = TextMap<std::vector<std::size_t>>;
GroupedPositions positions_by(const boost::json::array& list, std::string_view field);

// The positions of the records whose `field` is the text `value`.
std::vector<std::size_t> positions_where(const boost::json::array& list, std::string_view field,
                                         std::string_view value);

// The records at `positions` of `list`.
std::vector<const boost::json::object*> records_at(const boost::json::array& list,
                                                   const std::vector<std::size_t>& positions);

// A guest's bookings (positions in the bookings, stored order) and the
// greatest readable `bookingDate` among them (0 when none).
struct GuestVisits {
  std::vector<std::size_t> bookings;
  std::int64_t latest = 0;
};
using GuestVisitIndex = TextMap<GuestVisits>;  // by customer id
GuestVisitIndex visits_by_guest(const boost::json::array& bookings);

// The bookings a room is tied to, as positions in the bookings.
struct RoomBookings {
  // The first `checked-in` booking listing the room: the one a click on
  // the occupied room opens.
  std::optional<std::size_t> holder;
  // The booking listing the room with the latest `bookingDate` (its
  // `checkOutDate` when it has none); the first of equals.
  std::optional<std::size_t> last;
  std::optional<std::int64_t> last_time;
};
using RoomBookingIndex = TextMap<RoomBookings>;  // by room id
RoomBookingIndex bookings_by_room(const boost::json::array& bookings);

// The restaurant orders by id and by `bookingId`.
struct OrderIndex {
  IdPositions by_id;
  GroupedPositions by_booking;
};
OrderIndex order_index(const boost::json::array& orders);

// The indexes of one store, each rebuilt only when its list has changed.
// Kept by the commands for as long as they are registered.
class StayIndexes {
 public:
  const IdPositions& bookings(store::DataStore& store);
  const IdPositions& customers(store::DataStore& store);
  const GuestVisitIndex& visits(store::DataStore& store);
  // The bookings' positions by `status`.
  const GroupedPositions& statuses(store::DataStore& store);
  // The positions of the bookings in `status` (none when no booking is).
  const std::vector<std::size_t>& with_status(store::DataStore& store, std::string_view status);
  const RoomBookingIndex& rooms(store::DataStore& store);
  const OrderIndex& orders(store::DataStore& store);

 private:
  store::DerivedCache<IdPositions, 1> bookings_{{store::key::kBookings}};
  store::DerivedCache<IdPositions, 1> customers_{{store::key::kCustomers}};
  store::DerivedCache<GuestVisitIndex, 1> visits_{{store::key::kBookings}};
  store::DerivedCache<GroupedPositions, 1> statuses_{{store::key::kBookings}};
  store::DerivedCache<RoomBookingIndex, 1> rooms_{{store::key::kBookings}};
  store::DerivedCache<OrderIndex, 1> orders_{{store::key::kRestaurantOrders}};
};

}  // namespace roomvale::frontoffice
