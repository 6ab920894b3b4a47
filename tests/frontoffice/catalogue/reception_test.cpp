// The Reception grid, the housekeeping dialog and the stuck-room repair.
#include <gtest/gtest.h>

#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Drives the reception_grid, room_housekeeping_apply and room_stuck_repair commands against a
// small hotel and checks their answers, the stored data and the audit trail. SetUp seeds the
// rooms, customers and bookings. The helpers ask for a fresh grid on each call, so a card read
// after a command or a new seed shows the changed state. Within a test the steps share one store,
// so later checks build on what earlier commands left behind.
class ReceptionTest : public FrontOfficeTest {
 protected:
  // Rooms 102 and 205 are both occupied, but only 102 has a checked-in booking (b1). That
  // difference makes 205 the stuck room in the tests below.
  void SetUp() override {
    FrontOfficeTest::SetUp();
    // The note is added by hand to this one room, so the other cards can be checked for having no
    // maintenanceNote key at all.
    auto flagged = room("r4", "104", "1st Floor", "3", "maintenance");
    flagged["maintenanceNote"] = "AC not cooling";
    // Positions matter: tests reach b3 as bookings[2] and r5 as rooms.at(4). The newest booking of
    // 205 sits between two older ones, so taking the first or the last match would name the wrong
    // one. Type "gone" matches no room type.
    seed({{"rooms", json::array{room("r1", "101", "1st Floor", "1", "available"),
                                room("r2", "102", "1st Floor", "2", "occupied"),
                                room("r3", "201", "2nd Floor", "gone", "cleaning"), flagged,
                                room("r5", "205", "2nd Floor", "1", "occupied")}},
          {"customers",
           json::array{customer("c1", "Asha Rao", "9876543210"), customer("c2", "Ravi", "")}},
          {"bookings",
           json::array{booking("b1", "c1", {"r2"}, "checked-in", "2026-03-10T09:00:00.000Z"),
                       booking("b2", "c2", {"r5"}, "checked-out", "2026-03-02T09:00:00.000Z"),
                       booking("b3", "c1", {"r5", "r1"}, "checked-out", "2026-03-08T09:00:00.000Z"),
                       booking("b4", "c2", {"r5"}, "advance", "2026-02-01T09:00:00.000Z")}}});
  }

  json::object grid(json::object args = {}) { return ok("reception_grid", args).as_object(); }
  // An unknown number records a failure and returns an empty object, so the at() that follows in
  // the caller throws instead of comparing wrong data.
  json::object card(const char* number) {
    // The grid is held in a named value because the loop walks references into it; looping over a
    // temporary would leave them dangling.
    const auto shown_grid = grid();
    for (const auto& shown : shown_grid.at("rooms").as_array()) {
      if (shown.at("number") == number) return shown.as_object();
    }
    // FAIL() cannot be used here, since it returns without a value and this function returns an
    // object.
    ADD_FAILURE() << "no card for room " << number;
    return {};
  }
  // Keeps the order of the grid, so comparisons with a list check the order of the cards as well
  // as the selection.
  std::vector<std::string> numbers(json::object args) {
    std::vector<std::string> out;
    const auto shown_grid = grid(std::move(args));
    for (const auto& shown : shown_grid.at("rooms").as_array())
      out.emplace_back(shown.at("number").as_string());
    return out;
  }
};

TEST_F(ReceptionTest, CardsTellWhatAClickOpens) {
  // No seeded room is on the 3rd floor, so the floor list cannot be gathered from the rooms alone.
  EXPECT_EQ(grid().at("floors"), (json::array{"1st Floor", "2nd Floor", "3rd Floor"}));
  EXPECT_EQ(card("101").at("click"), "register");
  // The key is present and null for a room without a stay; at() would throw if it were missing.
  EXPECT_EQ(card("101").at("bookingId"), nullptr);
  EXPECT_EQ(card("102").at("click"), "update");
  EXPECT_EQ(card("102").at("bookingId"), "b1");
  EXPECT_EQ(card("102").at("typeName"), "Deluxe");
  EXPECT_EQ(card("201").at("click"), "housekeeping");
  // A type id that matches nothing gives an empty name, and the card is still shown.
  EXPECT_EQ(card("201").at("typeName"), "");
  EXPECT_EQ(card("104").at("maintenanceNote"), "AC not cooling");
  EXPECT_FALSE(card("101").contains("maintenanceNote"));
  EXPECT_EQ(card("205").at("click"), "repair");
}

TEST_F(ReceptionTest, TheRepairQuestionNamesTheLastBooking) {
  // b3 has the latest booking date of the bookings listing 205.
  const auto question = card("205").at("repair").as_object();
  EXPECT_EQ(question.at("title"), "Room 205 is in an inconsistent state");
  // The stored date 2026-03-08T09:00Z appears as "08 Mar 2026", and the phone follows the name in
  // brackets.
  EXPECT_EQ(question.at("message"),
            "Room 205 is marked OCCUPIED, but no active check-in references it.\n\n"
            "Last booking: b3\nGuest: Asha Rao (9876543210)\nStatus: checked-out\n"
            "Date: 08 Mar 2026\n\n"
            "This usually happens when a checkout is interrupted (power loss, app crash, etc.) "
            "and the room status update never lands.\n\n"
            "Reset this room to AVAILABLE so it can be booked again?");

  // A guest without phone shows no brackets; a missing booking date uses the check-out.
  auto bookings = stored("bookings");
  // Customer c2 has an empty phone. He also owns b2, which is checked-out too, so the date in the
  // message is what tells b3 from b2.
  bookings[2].as_object()["customerId"] = "c2";
  bookings[2].as_object().erase("bookingDate");
  bookings[2].as_object()["checkOutDate"] = "2026-03-12T05:00:00.000Z";
  seed({{"bookings", bookings}});
  const std::string message(card("205").at("repair").at("message").as_string());
  // Matching the line break right after the name proves that no empty brackets are printed.
  EXPECT_NE(message.find("\nGuest: Ravi\nStatus: checked-out\nDate: 12 Mar 2026\n"),
            std::string::npos);

  // Without any booking only the fixed lines remain.
  seed({{"bookings", json::array()}});
  // Removing the bookings takes away b1 as well, so 102 turns from "update" into a stuck room.
  EXPECT_EQ(card("102").at("click"), "repair");
  EXPECT_EQ(card("102").at("repair").at("message"),
            "Room 102 is marked OCCUPIED, but no active check-in references it.\n\n"
            "This usually happens when a checkout is interrupted (power loss, app crash, etc.) "
            "and the room status update never lands.\n\n"
            "Reset this room to AVAILABLE so it can be booked again?");
}

TEST_F(ReceptionTest, FiltersApplyTogether) {
  EXPECT_EQ(numbers({{"status", "occupied"}}), (std::vector<std::string>{"102", "205"}));
  // The search matches part of a number: "20" finds 201 and 205.
  EXPECT_EQ(numbers({{"floor", "2nd Floor"}, {"search", "20"}}),
            (std::vector<std::string>{"201", "205"}));
  // "all" and empty strings mean no filter, so the five seeded rooms come back.
  EXPECT_EQ(numbers({{"status", "all"}, {"floor", ""}, {"search", ""}}).size(), 5u);
  // Room 201 is in cleaning and three rooms are on the 1st floor, but no room meets both
  // conditions.
  const auto none = grid({{"status", "cleaning"}, {"floor", "1st Floor"}});
  EXPECT_EQ(none.at("empty"),
            (json::object{{"title", "No rooms match this filter"},
                          {"text", "Try a different floor, room type, or status filter."}}));
  EXPECT_EQ(grid().at("empty"), nullptr);
  // An unknown status is refused; it does not count as a filter that matches nothing.
  EXPECT_EQ(call("reception_grid", {{"status", "dirty"}}).kind, ErrorKind::Invalid);

  seed({{"rooms", json::array()}});
  // With no rooms at all this title wins over the filter text, even though a filter is set.
  EXPECT_EQ(grid({{"status", "occupied"}}).at("empty").at("title"), "No rooms configured");
}

TEST_F(ReceptionTest, HousekeepingFlagsOrClearsOnlyRoomsAwaitingIt) {
  struct Case {
    const char* room_id;
    const char* note;
    const char* status;
    const char* stored_note;  // nullptr: no note kept
    const char* summary;
  };
  // The rows run in order on one store. Room 201 is flagged by the first row and cleared by the
  // last; 104 is flagged again with its old note and then cleared by blanks.
  const Case cases[] = {
      {"r3", "  tap leaking ", "maintenance", "tap leaking",
       "Room 201 flagged for maintenance — tap leaking"},
      {"r4", "AC not cooling", "maintenance", "AC not cooling",
       "Room 104 flagged for maintenance — AC not cooling"},
      {"r4", "   ", "available", nullptr, "Room 104 marked clean & available"},
      {"r3", "", "available", nullptr, "Room 201 marked clean & available"},
  };
  for (const auto& c : cases) {
    const auto changed =
        ok("room_housekeeping_apply", {{"roomId", c.room_id}, {"note", c.note}}).as_object();
    EXPECT_EQ(changed.at("status"), c.status) << c.summary;
    EXPECT_EQ(changed.contains("maintenanceNote"), c.stored_note != nullptr);
    // The guard keeps a null pointer from being compared as text.
    if (c.stored_note) EXPECT_EQ(changed.at("maintenanceNote"), c.stored_note);
    const auto entry = last_audit();
    EXPECT_EQ(entry.at("category"), "system");
    EXPECT_EQ(entry.at("action"), "other");
    EXPECT_EQ(entry.at("summary"), c.summary);
    EXPECT_EQ(entry.at("metadata").as_object().contains("note"), c.stored_note != nullptr);
  }

  // An available room: a note takes it out of order, a blank one changes nothing.
  const std::string available = read_db();
  // The last row above left 201 available, so this blank note has nothing to clear.
  EXPECT_EQ(ok("room_housekeeping_apply", {{"roomId", "r3"}, {"note", "  "}}).at("status"),
            "available");
  EXPECT_EQ(read_db(), available);
  // The last table row already produced this summary, so it stands without a new entry being
  // written.
  EXPECT_EQ(last_audit().at("summary"), "Room 201 marked clean & available");
  EXPECT_EQ(ok("room_housekeeping_apply", {{"roomId", "r3"}, {"note", "AC broken"}}).at("status"),
            "maintenance");
  EXPECT_EQ(last_audit().at("summary"), "Room 201 flagged for maintenance — AC broken");

  // A stale grid: 102 was checked in since it showed as cleaning.
  const std::string db_before = read_db();
  // A note and a blank are both refused for an occupied room, so a guest's room can be neither
  // flagged nor freed from here.
  EXPECT_EQ(call("room_housekeeping_apply", {{"roomId", "r2"}, {"note", "stain"}}).kind,
            ErrorKind::Invalid);
  EXPECT_EQ(call("room_housekeeping_apply", {{"roomId", "r2"}, {"note", ""}}).error,
            "Room 102 is not available, in cleaning or in maintenance");
  EXPECT_EQ(call("room_housekeeping_apply", {{"roomId", "r9"}, {"note", ""}}).error,
            "Room not found");
  EXPECT_EQ(read_db(), db_before);
}

TEST_F(ReceptionTest, OnlyAStuckRoomIsRepaired) {
  const std::string db_before = read_db();
  // These are an available room, an occupied one with a checked-in booking and one in cleaning;
  // none of them is stuck.
  for (const char* id : {"r1", "r2", "r3"}) {
    const auto refused = call("room_stuck_repair", {{"roomId", id}});
    EXPECT_EQ(refused.kind, ErrorKind::Invalid) << id;
  }
  EXPECT_EQ(call("room_stuck_repair", {{"roomId", "r2"}}).error,
            "Room 102 is not stuck — nothing to repair");
  EXPECT_EQ(read_db(), db_before);

  EXPECT_EQ(ok("room_stuck_repair", {{"roomId", "r5"}}),
            (json::object{{"notice", "Room 205 is now available"}}));
  EXPECT_EQ(stored("rooms").at(4).at("status"), "available");
  const auto entry = last_audit();
  EXPECT_EQ(entry.at("action"), "update");
  EXPECT_EQ(entry.at("summary"),
            "Repaired stuck room 205 — reset OCCUPIED → AVAILABLE (no active booking found)");
  // The entry names b3, the same booking the repair question shows for 205.
  EXPECT_EQ(entry.at("metadata"), (json::object{{"roomId", "r5"},
                                                {"roomNumber", "205"},
                                                {"lastBookingId", "b3"},
                                                {"lastBookingStatus", "checked-out"}}));
  // The first repair made the room available, so repeating it is refused like any room that is not
  // stuck.
  EXPECT_EQ(call("room_stuck_repair", {{"roomId", "r5"}}).kind, ErrorKind::Invalid);
}

TEST_F(ReceptionTest, ReceptionNeedsItsPermission) {
  ok("auth_logout");
  EXPECT_EQ(call("reception_grid").kind, ErrorKind::Denied);
  // The receptionist role is enough for both the grid and the repair.
  sign_in_as("receptionist");
  EXPECT_TRUE(call("reception_grid").ok);
  EXPECT_TRUE(call("room_stuck_repair", {{"roomId", "r5"}}).ok);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
