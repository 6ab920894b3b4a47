#pragma once
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rooms of each type still free on the nights ahead, so the desk sees whether
// the hotel is full next Friday.
namespace roomvale::frontoffice {

// The stays that take rooms: checked-in stays (their rooms, from the
// check-in day up to the expected check-out, and through today when that has
// passed) and reservations (their rooms once assigned, else `roomCount`
// rooms of their `roomTypeId`, from arrival up to check-out). Positions into
// the document's bookings.
struct StaysTakingRooms {
  const std::vector<std::size_t>& in_house;
  const std::vector<std::size_t>& reserved;
};

// Rooms of each type free on each of `days` nights from `from` ("yyyy-MM-dd",
// the night of each date): rooms of the type − stays in house −
// reservations that night; below 0 is overbooked. `today` is the local
// "yyyy-MM-dd".
struct FreeRooms {
  struct Type {
    std::string id, name;
    double rooms = 0;
    std::vector<double> free;  // one per date
  };
  std::vector<std::string> dates;
  std::vector<Type> types;  // in the catalogue's order
};
FreeRooms free_rooms(const boost::json::object& document, std::string_view from, int days,
                     std::string_view today, const StaysTakingRooms& stays);

// The same as the command answers it: {dates: ["yyyy-MM-dd"…], types: [{roomTypeId, name, rooms,
// free: [n per date]}]}.
boost::json::object availability_chart(const boost::json::object& document, std::string_view from,
                                       int days, std::string_view today,
                                       const StaysTakingRooms& stays);

// The first of `nights` nights from `from` on which `count` more rooms of
// `type_id` would overbook the type ("yyyy-MM-dd"); nullopt when none would.
std::optional<std::string> overbooked_night(const boost::json::object& document,
                                            std::string_view type_id, std::string_view from,
                                            int nights, double count, std::string_view today,
                                            const StaysTakingRooms& stays);

}  // namespace roomvale::frontoffice
