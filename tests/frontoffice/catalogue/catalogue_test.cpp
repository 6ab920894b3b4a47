// The four catalogue tabs of the admin console: one record per save, the
// form's defaults, the passkey on delete and the ordered, filtered tables.
#include <gtest/gtest.h>

#include "core/frontoffice/catalogue/catalogue_table.hpp"
#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// The helpers go through the same named commands as the rest of the tests, using ok where success
// is expected; refusals use call instead, whose answer carries the error text and kind.
class CatalogueTest : public FrontOfficeTest {
 protected:
  json::object save(const char* tab, json::object record) {
    return ok("catalogue_save", {{"tab", tab}, {"record", std::move(record)}}).as_object();
  }
  json::array rows(json::object args) { return ok("catalogue_table", args).at("rows").as_array(); }
  // Returns the ids in the order the table gives them, so one comparison checks both which rows
  // pass the filters and how they are sorted.
  std::vector<std::string> ids(json::object args) {
    std::vector<std::string> out;
    for (const auto& row : rows(std::move(args))) out.emplace_back(row.at("id").as_string());
    return out;
  }
};

TEST_F(CatalogueTest, NewRecordsTakeTheFormDefaults) {
  const auto type = save("types", {{"name", "Presidential"}, {"price", 9000}});
  EXPECT_EQ(type.at("features"), json::array());
  // The answer must equal the stored record in full, so defaults filled in on saving have to be in
  // both.
  EXPECT_EQ(stored("roomTypes").back(), type);  // appended
  // The fixture starts with three room types.
  EXPECT_EQ(stored("roomTypes").size(), 4u);

  auto room = save("rooms", {{"number", "301"}});
  EXPECT_EQ(room.at("typeId"), "1");
  EXPECT_EQ(room.at("floor"), "1st Floor");
  EXPECT_EQ(room.at("status"), "available");

  const auto addon = save("addons", {{"name", "Airport Transfer"}, {"price", 800}});
  EXPECT_EQ(addon.at("category"), "General");
  EXPECT_FALSE(addon.contains("inventoryItemId"));

  // No floors and no types: the defaults still name "1st Floor".
  seed({{"floors", json::array()}, {"roomTypes", json::array()}});
  room = save("rooms", {{"number", "401"}});
  EXPECT_EQ(room.at("floor"), "1st Floor");
  // A type id has no fixed fallback as the floor has: with no type to pick, it is left empty.
  EXPECT_EQ(room.at("typeId"), "");

  // Ids are fresh and distinct even within one millisecond.
  const auto again = save("rooms", {{"number", "402"}});
  EXPECT_NE(again.at("id"), room.at("id"));
  EXPECT_TRUE(ok("catalogue_save", {{"tab", "floors"}, {"record", {{"name", "Roof"}}}})
                  .at("id")
                  .is_string());
}

TEST_F(CatalogueTest, AnEditChangesOneRecordOfTheCurrentDocument) {
  // The console was opened while 101 was free; a check-in made it occupied
  // since. Saving the console's edit keeps what the check-in wrote.
  seed({{"rooms", json::array{room("r1", "101", "1st Floor", "1", "available"),
                              room("r2", "102", "1st Floor", "1", "available")}}});
  // Reading the list back, changing it and seeding it again plays the part of another writer
  // between the console's opening and its save.
  auto rooms = stored("rooms");
  rooms[0].as_object()["status"] = "occupied";
  rooms[1].as_object()["status"] = "maintenance";
  rooms[1].as_object()["maintenanceNote"] = "Tap leaking";
  seed({{"rooms", rooms}});

  // The edit sends neither status nor floor. Fields left out keep their stored values, so the
  // result combines the new number and type with the "occupied" written in the meantime.
  const auto edited = save("rooms", {{"id", "r1"}, {"number", "101A"}, {"typeId", "2"}});
  EXPECT_EQ(edited.at("status"), "occupied");
  EXPECT_EQ(edited.at("floor"), "1st Floor");
  EXPECT_EQ(stored("rooms").at(0), edited);
  EXPECT_EQ(stored("rooms").at(1), rooms[1]);  // the other room is untouched

  const auto note_kept = save("rooms", {{"id", "r2"}, {"floor", "2nd Floor"}});
  EXPECT_EQ(note_kept.at("maintenanceNote"), "Tap leaking");

  // A type keeps its features; "" unlinks an add-on's stock item.
  EXPECT_EQ(save("types", {{"id", "2"}, {"price", 2700}}).at("features").as_array().size(), 4u);
  const auto linked =
      save("addons", {{"name", "Water"}, {"category", "F&B"}, {"inventoryItemId", "inv1"}});
  // The empty string removes the field altogether rather than storing "", so a reader can test for
  // a link by the field's presence.
  const auto unlinked = save("addons", {{"id", linked.at("id")}, {"inventoryItemId", ""}});
  EXPECT_FALSE(unlinked.contains("inventoryItemId"));
  EXPECT_EQ(unlinked.at("name"), "Water");
}

TEST_F(CatalogueTest, RefusedSavesChangeNothing) {
  seed({{"rooms", json::array{room("r1", "101", "1st Floor", "1", "occupied")}}});
  // The whole database text is kept, so a stray change to any list would show, not just one to the
  // rooms.
  const std::string db_before = read_db();
  struct Case {
    const char* tab;
    json::object record;
    const char* error;
  };
  // The cases cover fields a tab does not accept (a room's status cannot be set by a save), values
  // of the wrong type, blank required fields, unknown ids and tabs, and duplicate numbers. A blank
  // value is refused on an edit as well as on a new record, and spaces alone count as blank.
  const Case cases[] = {
      {"rooms", {{"id", "r1"}, {"status", "available"}}, "Invalid catalogue field: status"},
      {"rooms", {{"number", 301}}, "Invalid catalogue field: number"},
      {"types", {{"name", "Loft"}, {"price", "900"}}, "Invalid catalogue field: price"},
      {"floors", {{"name", "Roof"}, {"price", 1}}, "Invalid catalogue field: price"},
      {"rooms", {{"id", 5}, {"number", "1"}}, "Invalid catalogue field: id"},
      {"types", {{"name", "   "}, {"price", 1}}, "Please fill in all required fields"},
      {"rooms", {{"id", "r1"}, {"number", ""}}, "Please fill in all required fields"},
      {"addons", {{"name", "Cab"}, {"category", " "}}, "Please fill in all required fields"},
      {"floors", {}, "Please fill in all required fields"},
      {"rooms", {{"id", "r9"}, {"number", "1"}}, "Room not found"},
      {"suites", {{"name", "x"}}, "Unknown catalogue tab: suites"},
      // Two rooms with one number cannot be told apart.
      {"rooms", {{"number", "101"}}, "Room 101 already exists"},
      {"rooms", {{"number", " 101 "}}, "Room 101 already exists"},
  };
  for (const auto& c : cases) {
    const auto answer = call("catalogue_save", {{"tab", c.tab}, {"record", c.record}});
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << json::serialize(c.record);
    EXPECT_EQ(answer.error, c.error);
  }
  // One comparison after the loop covers all the refusals, since none of them may write.
  EXPECT_EQ(read_db(), db_before);
  // Numbers compare trimmed and in any case; the room itself may keep its own.
  const auto suite_a = save("rooms", {{"number", "A1"}});
  EXPECT_EQ(call("catalogue_save", {{"tab", "rooms"}, {"record", {{"number", "a1"}}}}).error,
            "Room a1 already exists");
  // The duplicate check skips the record being saved, otherwise this edit would clash with its own
  // "A1". Trimming serves the comparison only: the number is stored with its leading space.
  EXPECT_EQ(save("rooms", {{"id", suite_a.at("id")}, {"number", " A1"}}).at("number"), " A1");
  // The role stays changed for the rest of the test, so the admin saves have to come before this.
  sign_in_as("receptionist");
  EXPECT_EQ(call("catalogue_save", {{"tab", "floors"}, {"record", {{"name", "Roof"}}}}).kind,
            ErrorKind::Denied);
  EXPECT_EQ(stored("floors").size(), 3u);
}

TEST_F(CatalogueTest, DeletingAlwaysAsksThePasskeyAndLeavesReferences) {
  seed({{"rooms", json::array{room("r1", "101", "1st Floor", "2", "occupied")}},
        {"bookings",
         json::array{booking("b1", "c1", {"r1"}, "checked-in", "2026-03-01T10:00:00.000Z")}}});
  ok("security_lock_set", {{"enabled", false}});  // ignored: deletion always asks
  // Taken after the lock setting is sent, so that only the refused deletion lies between the two
  // readings.
  const std::string db_before = read_db();
  const auto wrong = call("catalogue_delete", {{"tab", "types"}, {"id", "2"}, {"passkey", "0000"}});
  EXPECT_EQ(wrong.kind, ErrorKind::Denied);
  EXPECT_EQ(wrong.error, "Invalid security passkey");
  EXPECT_EQ(read_db(), db_before);

  // Type "2" is still used by room r1, which does not stop the deletion; a successful delete
  // answers null.
  EXPECT_EQ(ok("catalogue_delete", {{"tab", "types"}, {"id", "2"}, {"passkey", kDefaultPasskey}}),
            nullptr);
  EXPECT_EQ(stored("roomTypes").size(), 2u);
  // The room is occupied and has a guest checked in, yet it can be deleted too.
  ok("catalogue_delete", {{"tab", "rooms"}, {"id", "r1"}, {"passkey", kDefaultPasskey}});
  EXPECT_EQ(stored("rooms"), json::array());
  // The booking keeps the id of the deleted room, so code that looks up a booking's rooms must
  // cope with an id that finds nothing.
  EXPECT_EQ(stored("bookings").at(0).at("roomIds"), json::array{"r1"});
  // With the right passkey, deleting the same room again is an error and not a silent success.
  EXPECT_EQ(call("catalogue_delete", {{"tab", "rooms"}, {"id", "r1"}, {"passkey", kDefaultPasskey}})
                .error,
            "Room not found");
}

TEST_F(CatalogueTest, NewestAndOldestOrderTimeIdsByNumber) {
  // As text "2" and "3" would rank above "1765000000000"; by number they are older.
  EXPECT_TRUE(id_older("3", "1765000000000"));
  // Leading zeros do not count: 99 is below 100, although a comparison by length would rank the
  // four-character id higher.
  EXPECT_TRUE(id_older("0099", "100"));
  // A numeric id ranks as older than one that is not a number, however large the number is.
  EXPECT_TRUE(id_older("1765000000000", "cat_x"));
  // Equal ids are not older than each other, as a sort's comparison requires.
  EXPECT_FALSE(id_older("2", "2"));

  const auto added = save("types", {{"name", "Loft"}, {"price", 1500}});
  const std::string loft = std::string(added.at("id").as_string());
  // Newest first is the order used when none is given.
  EXPECT_EQ(ids({{"tab", "types"}}), (std::vector<std::string>{loft, "3", "2", "1"}));
  EXPECT_EQ(ids({{"tab", "types"}, {"order", "oldest"}}),
            (std::vector<std::string>{"1", "2", "3", loft}));
  // Header sorts apply only under "Order"; prices sort as numbers.
  EXPECT_EQ(ids({{"tab", "types"}, {"sortColumn", "price"}}),
            (std::vector<std::string>{loft, "3", "2", "1"}));
  // Loft at 1500 falls between types 1 and 2 by price, a place it gets in neither of the time
  // orders.
  EXPECT_EQ(ids({{"tab", "types"}, {"order", "order"}, {"sortColumn", "price"}}),
            (std::vector<std::string>{"1", loft, "2", "3"}));
  // Descending by name gives Suite, Standard, Loft and then type 2.
  EXPECT_EQ(ids({{"tab", "types"},
                 {"order", "order"},
                 {"sortColumn", "name"},
                 {"sortDirection", "desc"}}),
            (std::vector<std::string>{"3", "1", loft, "2"}));
  // Rooms have a status but types do not, so a sort column is checked against its own tab and
  // refused, not ignored.
  EXPECT_EQ(
      call("catalogue_table", {{"tab", "types"}, {"order", "order"}, {"sortColumn", "status"}})
          .kind,
      ErrorKind::Invalid);
}

TEST_F(CatalogueTest, TablesFilterSearchAndWordTheirRows) {
  seed({{"rooms", json::array{room("1", "101", "1st Floor", "1", "available"),
                              room("2", "201", "2nd Floor", "3", "cleaning"),
                              room("3", "202", "2nd Floor", "9", "occupied")}},
        {"addons",
         json::array{{{"id", "1"}, {"name", "Breakfast"}, {"category", "F&B"}, {"price", 250}},
                     {{"id", "2"},
                      {"name", "Towel"},
                      {"category", "Linen"},
                      {"price", 0},
                      {"inventoryItemId", "inv-gone"}},
                     {{"id", "3"},
                      {"name", "Water"},
                      {"category", "F&B"},
                      {"price", 20.5},
                      {"inventoryItemId", "inv1"}}}},
        {"inventory", json::array{{{"id", "inv1"}, {"name", "Mineral Water"}}}}});

  // None of room 2's own fields contains "sui"; it is found through the name of its type, Suite,
  // whatever the case of the letters.
  EXPECT_EQ(ids({{"tab", "rooms"}, {"search", "SUI"}}), (std::vector<std::string>{"2"}));
  // Ids that are not creation times follow the time ids in both orders.
  seed({{"floors", json::array{{{"id", "f_b"}, {"name", "B"}},
                               {{"id", "5"}, {"name", "C"}},
                               {{"id", "f_a"}, {"name", "A"}},
                               {{"id", "12"}, {"name", "D"}}}}});
  EXPECT_EQ(ids({{"tab", "floors"}}), (std::vector<std::string>{"12", "5", "f_b", "f_a"}));
  // This is not the newest list reversed, which would begin with f_a. The order turns round within
  // each group while the numeric ids stay in front.
  EXPECT_EQ(ids({{"tab", "floors"}, {"order", "oldest"}}),
            (std::vector<std::string>{"5", "12", "f_a", "f_b"}));
  EXPECT_EQ(ids({{"tab", "rooms"}, {"floor", "2nd Floor"}, {"order", "oldest"}}),
            (std::vector<std::string>{"2", "3"}));
  // No type has the id 9, so the filter has to compare the room's stored typeId and not look the
  // type up.
  EXPECT_EQ(ids({{"tab", "rooms"}, {"status", "occupied"}, {"typeId", "9"}}),
            (std::vector<std::string>{"3"}));
  // A room whose type is gone still gets a row, with an empty type name; in the sort by type
  // below, that empty name comes first.
  const auto gone_type = rows({{"tab", "rooms"}, {"search", "202"}}).at(0);
  EXPECT_EQ(gone_type.at("typeName"), "");
  EXPECT_EQ(ids({{"tab", "rooms"}, {"order", "order"}, {"sortColumn", "type"}}),
            (std::vector<std::string>{"3", "1", "2"}));  // "", Standard, Suite

  const auto addons = ok("catalogue_table", {{"tab", "addons"}, {"order", "oldest"}}).as_object();
  // Two add-ons share "F&B", but each category is listed once.
  EXPECT_EQ(addons.at("categories"), (json::array{"F&B", "Linen"}));
  const auto& addon_rows = addons.at("rows").as_array();
  // No link and a broken link read differently: a dash when the add-on names no stock item,
  // "Unknown" when the item it names does not exist.
  EXPECT_EQ(addon_rows[0].at("linkedStock"), "—");
  EXPECT_EQ(addon_rows[1].at("linkedStock"), "Unknown");
  EXPECT_EQ(addon_rows[2].at("linkedStock"), "Mineral Water");
  // The price is not padded to two decimals: 20.5 does not become 20.50.
  EXPECT_EQ(addon_rows[2].at("priceText"), "Rs. 20.5");
  EXPECT_EQ(ids({{"tab", "addons"}, {"category", "F&B"}, {"search", "wat"}}),
            (std::vector<std::string>{"3"}));
  seed({{"inventory",
         json::array{
             {{"id", "inv1"}, {"name", "Mineral Water"}, {"currentStock", 24}, {"unit", "btl"}}}}});
  // The label is built from the item's name, its current stock and its unit, while the id is what
  // an add-on stores as its link.
  EXPECT_EQ(ok("catalogue_stock_choices"),
            (json::array{{{"id", "inv1"}, {"label", "Mineral Water (24 btl available)"}}}));

  seed({{"floors",
         json::array{{{"id", "1"}, {"name", "Ground"}},
                     {{"id", "2"}, {"name", "Deck"}, {"description", "Executive Wing"}}}}});
  const auto floors = rows({{"tab", "floors"}, {"order", "oldest"}});
  // The placeholder goes into a separate text field meant for display.
  EXPECT_EQ(floors[0].at("descriptionText"), "No description");
  EXPECT_EQ(floors[1].at("descriptionText"), "Executive Wing");

  // A search without matches is a normal answer with an empty list and a message, not an error.
  const auto none = ok("catalogue_table", {{"tab", "floors"}, {"search", "zzz"}}).as_object();
  EXPECT_EQ(none.at("rows"), json::array());
  EXPECT_EQ(none.at("emptyText"), "No matching records found for current filters");

  // Reading the table is refused to this role as well, not only saving.
  sign_in_as("receptionist");
  EXPECT_EQ(call("catalogue_table", {{"tab", "rooms"}}).kind, ErrorKind::Denied);
}

TEST_F(CatalogueTest, TheCatalogueReadsMissingListsAsEmpty) {
  // Both null and false stand in for a list here, so a value that is not an array must read as
  // empty instead of failing. Seeding replaces only the lists it names, which is why the room
  // types and services below still have the fixture's counts.
  seed({{"rooms", nullptr}, {"addons", false}});
  const auto catalogue = ok("catalogue_get").as_object();
  EXPECT_EQ(catalogue.at("rooms"), json::array());
  EXPECT_EQ(catalogue.at("addons"), json::array());
  EXPECT_EQ(catalogue.at("roomTypes").as_array().size(), 3u);
  EXPECT_EQ(catalogue.at("services").as_array().size(), 4u);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
