/*
 * Prepares the room cards for the reception desk and makes two changes to a room's status:
 * housekeeping and the repair of a stuck room. The grid joins the stored status of a room with the
 * bookings tied to it; a room marked occupied without a holding booking is offered for repair.
 * Both changes work on a copy of the rooms list, check the room's status again themselves and
 * return the new list with a summary and metadata. The document itself is not changed here.
 */
#include "core/frontoffice/catalogue/reception_grid.hpp"

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/frontoffice/stays/stay_indexes.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;
namespace field = catalogue_field;

// The break goes between entries, so an empty entry shows up as a blank line: "a", "", "b" leaves
// one blank line between a and b.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (at > 0) text += "\n";
    text += lines[at];
  }
  return text;
}

// Gives nullptr for no position, for one past the end of the bookings and for an entry that is not
// an object, so callers need a single test.
const json::object* booking_at(const json::object& document, std::optional<std::size_t> at) {
  const auto& bookings = record_list(document, key::kBookings);
  return at && *at < bookings.size() ? bookings[*at].if_object() : nullptr;
}

// The text that asks the desk to confirm a repair. The block about the last booking drops out when
// there is none, and its guest line drops out when the customer record is not found.
json::object repair_question(const json::object& document, const std::string& number,
                             const RoomBookings& bookings) {
  std::vector<std::string> lines{
      "Room " + number + " is marked OCCUPIED, but no active check-in references it.", ""};
  if (const auto* found = booking_at(document, bookings.last)) {
    const auto& last = *found;
    lines.push_back("Last booking: " + record_id(last));
    const auto* guest = find_record(record_list(document, key::kCustomers),
                                    text_or_empty(last, booking_field::kCustomerId));
    if (guest != nullptr) {
      const std::string phone = text_or_empty(*guest, customer_field::kPhone);
      lines.push_back("Guest: " + text_or_empty(*guest, customer_field::kName) +
                      (phone.empty() ? "" : " (" + phone + ")"));
    }
    lines.push_back("Status: " + text_or_empty(last, booking_field::kStatus));
    lines.push_back("Date: " + (bookings.last_time
                                    ? short_date_text(Clock::to_local(*bookings.last_time))
                                    : std::string("N/A")));
    // This blank line belongs to the booking block. Added outside it, a room without a last
    // booking would show two blank lines in a row.
    lines.push_back("");
  }
  lines.push_back(
      "This usually happens when a checkout is interrupted (power loss, app crash, etc.) and the "
      "room status update never lands.");
  lines.push_back("");
  lines.push_back("Reset this room to AVAILABLE so it can be booked again?");
  return {{"title", "Room " + number + " is in an inconsistent state"},
          {"message", join_lines(lines)}};
}

// Chooses what a click on the card does. Occupied splits by whether a booking holds the room:
// "update" if so, "repair" if not. A status other than the three tested here leads to "register".
std::string_view click_of(std::string_view status, bool held) {
  if (status == room_status::kOccupied) return held ? "update" : "repair";
  if (status == room_status::kCleaning || status == room_status::kMaintenance)
    return "housekeeping";
  return "register";
}

// Owns a copy of the rooms list and marks one room by position. A position stays valid when the
// struct is moved or copied, while a stored pointer could be left aimed at the old array.
struct FoundRoom {
  json::array rooms;
  std::size_t at = 0;
  json::object& room() { return rooms[at].as_object(); }
};

FoundRoom find_room(const json::object& document, const std::string& room_id) {
  FoundRoom found{record_list(document, key::kRooms)};
  const auto at = record_index(found.rooms, room_id);
  if (!at) refuse("Room not found");
  found.at = *at;
  return found;
}

}  // namespace

json::object reception_grid(const json::object& document, const GridFilter& filter,
                            const RoomBookingIndex* by_room) {
  // "all" is the grid's own word for no filter and not a room status, so it is let through before
  // the status check.
  if (filter.status != "all" && !is_room_status(filter.status))
    refuse("Unknown room status: " + filter.status);
  const auto& rooms = record_list(document, key::kRooms);
  // Declared outside the `if` so that the index built there lives as long as the pointer to it. An
  // index passed in must come from this same document, since it holds positions in its bookings.
  RoomBookingIndex built;
  if (by_room == nullptr)
    by_room = &(built = bookings_by_room(record_list(document, key::kBookings)));
  const auto& index = *by_room;
  const std::string search = lower_ascii(filter.search);
  json::array shown;
  for (const auto& entry : rooms) {
    if (!entry.is_object()) continue;
    const auto& room = entry.get_object();
    const std::string number = room_number(room);
    const std::string status = room_status_of(room);
    const std::string floor = text_or_empty(room, field::kFloor);
    if (filter.status != "all" && status != filter.status) continue;
    if (!filter.floor.empty() && floor != filter.floor) continue;
    // Matches a part of the number without regard to case, so "10" finds 101 and 210.
    if (!search.empty() && lower_ascii(number).find(search) == std::string::npos) continue;

    const std::string id = record_id(room);
    const std::string type_id = text_or_empty(room, field::kTypeId);
    const auto found = index.find(id);
    // A room that is not in the index gets an empty entry, which means no holder and no last
    // booking.
    const RoomBookings bookings = found != index.end() ? found->second : RoomBookings{};
    const auto* holder = booking_at(document, bookings.holder);
    json::object card{{"id", id},
                      {"number", number},
                      {"floor", floor},
                      {"typeId", type_id},
                      {"typeName", room_type_name(document, type_id)},
                      {"status", status}};
    // The note is added for maintenance alone; cards with another status do not have this key.
    if (status == room_status::kMaintenance)
      card["maintenanceNote"] = text_or_empty(room, field::kMaintenanceNote);
    // The key is present on all cards, with null when no booking holds the room.
    card["bookingId"] = holder != nullptr ? json::value(record_id(*holder)) : json::value(nullptr);
    const auto click = click_of(status, holder != nullptr);
    card["click"] = click;
    if (click == "repair") card["repair"] = repair_question(document, number, bookings);
    shown.push_back(std::move(card));
  }

  // Taken from the floors list and not from the cards shown, so the floor choices do not shrink
  // while a filter is on.
  json::array floors;
  for (const auto& entry : record_list(document, key::kFloors)) {
    if (entry.is_object())
      floors.push_back(json::value(text_or_empty(entry.get_object(), field::kName)));
  }
  json::value empty = nullptr;
  // Tested first because a hotel without rooms also has no cards to show, and it should get the
  // setup hint and not the advice to change the filter.
  if (rooms.empty()) {
    empty = json::object{
        {"title", "No rooms configured"},
        {"text", "Add your floors and rooms in the Admin panel before checking guests in."}};
  } else if (shown.empty()) {
    empty = json::object{{"title", "No rooms match this filter"},
                         {"text", "Try a different floor, room type, or status filter."}};
  }
  return {{"rooms", std::move(shown)}, {"floors", std::move(floors)}, {"empty", std::move(empty)}};
}

// The note decides the outcome. With a note, a room that is available, in cleaning or in
// maintenance goes to maintenance and the note replaces an older one; with a blank note, a room in
// cleaning or maintenance becomes available.
RoomChange apply_housekeeping(const json::object& document, const std::string& room_id,
                              const std::string& note) {
  auto found = find_room(document, room_id);
  auto& room = found.room();
  const std::string number = room_number(room);
  const std::string status = room_status_of(room);
  const bool available = status == room_status::kAvailable;
  // Stops an occupied room from being released or flagged here while a guest may still be in it.
  if (!available && status != room_status::kCleaning && status != room_status::kMaintenance)
    refuse("Room " + number + " is not available, in cleaning or in maintenance");
  // Trimmed first, so a note of spaces counts as blank and clears the room instead of flagging it.
  const std::string cleaned = trimmed(note);
  RoomChange change;
  // Set before the early return so that the unchanged room is still in the answer when there is
  // nothing to do. After a change it is set again below.
  change.room = room;
  change.metadata = {{"roomId", room_id}, {"roomNumber", number}};
  if (available && cleaned.empty()) return change;  // nothing to flag: no change
  if (cleaned.empty()) {
    room[field::kStatus] = room_status::kAvailable;
    // The note goes together with the status, so an old reason does not stay on an available room.
    room.erase(field::kMaintenanceNote);
    change.summary = "Room " + number + " marked clean & available";
  } else {
    room[field::kStatus] = room_status::kMaintenance;
    room[field::kMaintenanceNote] = cleaned;
    change.summary = "Room " + number + " flagged for maintenance — " + cleaned;
    change.metadata["note"] = cleaned;
  }
  change.room = room;
  change.rooms = std::move(found.rooms);
  return change;
}

// Finds the bookings tied to the room afresh from the given document and does not rely on what a
// grid showed earlier, as a guest may have been checked in since.
RoomChange repair_stuck_room(const json::object& document, const std::string& room_id) {
  auto found = find_room(document, room_id);
  auto& room = found.room();
  const std::string number = room_number(room);
  const auto index = bookings_by_room(record_list(document, key::kBookings));
  const auto bookings = index.find(room_id);
  const RoomBookings tied = bookings != index.end() ? bookings->second : RoomBookings{};
  // Used just for the metadata below; whether the repair may go ahead depends on the status and
  // the holder.
  const auto* last = booking_at(document, tied.last);
  // Both conditions must hold: marked occupied, and no booking holding it. Once a repair has been
  // stored, a second one for the same room is refused here because the room is already available.
  if (room_status_of(room) != room_status::kOccupied || tied.holder)
    refuse("Room " + number + " is not stuck — nothing to repair");
  room[field::kStatus] = room_status::kAvailable;
  RoomChange change;
  change.summary =
      "Repaired stuck room " + number + " — reset OCCUPIED → AVAILABLE (no active booking found)";
  change.metadata = {
      {"roomId", room_id},
      {"roomNumber", number},
      {"lastBookingId", last != nullptr ? json::value(record_id(*last)) : json::value(nullptr)},
      {"lastBookingStatus", last != nullptr
                                ? json::value(text_or_empty(*last, booking_field::kStatus))
                                : json::value(nullptr)}};
  // `room` refers into found.rooms, so it is copied after the status change and before the list is
  // moved out.
  change.room = room;
  change.rooms = std::move(found.rooms);
  return change;
}

}  // namespace roomvale::frontoffice
