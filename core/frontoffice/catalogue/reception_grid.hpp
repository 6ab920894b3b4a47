#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "core/frontoffice/stays/stay_indexes.hpp"

// The Reception room grid and the two changes made from it: the
// housekeeping dialog and the repair of a room left occupied without a
// checked-in booking. Both re-check the room in the current document, so a
// stale grid can neither flag nor reset an occupied room.
namespace roomvale::frontoffice {

struct GridFilter {
  std::string status = "all";  // "all" or a room status
  std::string floor;           // "" = any
  std::string search;          // room number, case-insensitive substring
};

// {rooms, floors, empty}: see docs/commands.md. Refused (invalid): an
// unknown status. `by_room` is the bookings' index by room when the caller
// keeps one.
boost::json::object reception_grid(const boost::json::object& document, const GridFilter& filter,
                                   const RoomBookingIndex* by_room = nullptr);

struct RoomChange {
  boost::json::array rooms;  // the whole list with the change made
  boost::json::object room;  // the changed room
  std::string summary;       // the audit summary; empty when nothing changed
  boost::json::object metadata;
};

// A room in `cleaning` or `maintenance`: a non-blank trimmed note flags it
// for maintenance with that note; a blank one makes it available and drops
// the note. An `available` room with a note is taken out of order the same
// way; with a blank one nothing changes. Refused: "Room not found", "Room
// {number} is not available, in cleaning or in maintenance".
RoomChange apply_housekeeping(const boost::json::object& document, const std::string& room_id,
                              const std::string& note);

// An occupied room that no checked-in booking lists goes back to
// available. Refused: "Room not found", "Room {number} is not stuck —
// nothing to repair".
RoomChange repair_stuck_room(const boost::json::object& document, const std::string& room_id);

}  // namespace roomvale::frontoffice
