/*
 * Registers the front office's commands for the catalogue, reception, booking numbers and guests.
 * Each one names its arguments and permission, and its handler reads the arguments and passes the
 * work to a function of the matching module. Changes go through the store's write, whose callback
 * works out the new lists from the document it is handed and returns them with an answer. Where a
 * change is audited, the entry follows the write, so a change refused in the callback leaves no
 * entry.
 */
#include "core/frontoffice/frontoffice_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/frontoffice/availability/availability_chart.hpp"
#include "core/frontoffice/catalogue/catalogue_editor.hpp"
#include "core/frontoffice/catalogue/catalogue_table.hpp"
#include "core/frontoffice/catalogue/reception_grid.hpp"
#include "core/frontoffice/guests/guest_directory.hpp"
#include "core/frontoffice/guests/guest_export.hpp"
#include "core/frontoffice/stays/booking_numbers.hpp"
#include "core/frontoffice/stays/id_number_text.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
namespace permission = access::permission;
using bridge::ArgType;
using bridge::object_arg;
using bridge::optional_text_arg;
using bridge::text_arg;
using Change = store::DataStore::Change;

json::object drawn_answer(const store::DrawnNumber& drawn) {
  return {{"serial", store::number_value(drawn.serial)}, {"number", drawn.number}};
}

// Handlers capture the services by value because they run long after this function has returned,
// when a reference would dangle. The store is fetched anew through s.store() on each run.
void add_catalogue_commands(bridge::Registry& registry, const FrontOfficeServices& s) {
  registry.add({.name = "catalogue_get",
                .permission = permission::kViewReception,
                .run = [s](const json::object&) {
                  json::object answer;
                  for (const auto key :
                       {store::key::kRoomTypes, store::key::kFloors, store::key::kRooms,
                        store::key::kAddons, store::key::kServices}) {
                    json::value list = s.store().read(key);
                    // A list that is missing or is not an array is answered as an empty one, so
                    // the terminal finds all five keys even in a new document.
                    answer[key] = list.is_array() ? std::move(list) : json::array();
                  }
                  return json::value(std::move(answer));
                }});
  registry.add({.name = "catalogue_stock_choices",
                .permission = permission::kViewAdmin,
                .run = [s](const json::object&) {
                  return json::value(stock_choices(s.store().document()));
                }});
  registry.add({.name = "catalogue_save",
                .args = {{"tab", ArgType::Text}, {"record", ArgType::Object}},
                .permission = permission::kManageSettings,
                .run = [s](const json::object& args) {
                  // Settled before the write begins, so a tab name that is refused never reaches
                  // the store.
                  const auto tab = catalogue_tab(text_arg(args, "tab"));
                  const auto& given = object_arg(args, "record");
                  return s.store().write([&](const json::object& current) {
                    // The new list is made from `current`, the document being written, and not
                    // from an earlier read that could be out of date. Ids are offered as a
                    // function, which leaves it to save_catalogue_record whether to draw one.
                    auto saved =
                        save_catalogue_record(current, tab, given, [] { return IdSource::next(); });
                    json::object set;
                    set[catalogue_key(tab)] = std::move(saved.list);
                    // The saved record travels with the change and becomes the command's answer,
                    // so the terminal can show it as stored.
                    return Change{std::move(set), std::move(saved.record)};
                  });
                }});
  registry.add({.name = "catalogue_delete",
                .args = {{"tab", ArgType::Text}, {"id", ArgType::Text}, {"passkey", ArgType::Text}},
                .permission = permission::kManageSettings,
                .run = [s](const json::object& args) {
                  const auto tab = catalogue_tab(text_arg(args, "tab"));
                  // Has to stay ahead of the write: a wrong passkey must end the command while the
                  // catalogue is still untouched.
                  s.passkey().require(text_arg(args, "passkey"), "Invalid security passkey");
                  const std::string id = text_arg(args, "id");
                  s.store().write([&](const json::object& current) {
                    json::object set;
                    // Only the list of this tab goes into the set; removing a record here rewrites
                    // no other list.
                    set[catalogue_key(tab)] = remove_catalogue_record(current, tab, id);
                    return Change{std::move(set), nullptr};
                  });
                  return json::value(nullptr);
                }});
  registry.add({.name = "catalogue_table",
                .args = {{"tab", ArgType::Text},
                         {"search", ArgType::Text, false},
                         {"floor", ArgType::Text, false},
                         {"typeId", ArgType::Text, false},
                         {"status", ArgType::Text, false},
                         {"category", ArgType::Text, false},
                         {"order", ArgType::Text, false},
                         {"sortColumn", ArgType::Text, false},
                         {"sortDirection", ArgType::Text, false}},
                .permission = permission::kViewAdmin,
                .run = [s](const json::object& args) {
                  // Every field gets a value whatever the terminal leaves out: absent filters
                  // become "", the order "newest" and the direction "asc". The tab is the one
                  // argument that is required.
                  CatalogueQuery query;
                  query.search = optional_text_arg(args, "search").value_or("");
                  query.floor = optional_text_arg(args, "floor").value_or("");
                  query.type_id = optional_text_arg(args, "typeId").value_or("");
                  query.status = optional_text_arg(args, "status").value_or("");
                  query.category = optional_text_arg(args, "category").value_or("");
                  query.order = optional_text_arg(args, "order").value_or("newest");
                  query.sort_column = optional_text_arg(args, "sortColumn").value_or("");
                  query.sort_direction = optional_text_arg(args, "sortDirection").value_or("asc");
                  return json::value(catalogue_table(s.store().document(),
                                                     catalogue_tab(text_arg(args, "tab")), query));
                }});
}

// Writes the rooms list of a room change, then records it.
json::value commit_room_change(const FrontOfficeServices& s,
                               const std::function<RoomChange(const json::object&)>& make,
                               std::string_view action) {
  // Kept outside the callback because the audit entry and the answer need it once the write is
  // done.
  RoomChange change;
  s.store().write([&](const json::object& current) {
    change = make(current);
    json::object set;
    // An empty summary is how `make` says that nothing changed. The set then stays empty and no
    // audit entry follows, but the room is still answered.
    if (!change.summary.empty()) set[store::key::kRooms] = change.rooms;
    return Change{std::move(set), nullptr};
  });
  // Comes after the write, so a refusal or a failed write raised there leaves no trace of a change
  // that did not happen.
  if (!change.summary.empty())
    s.audit().system(action, change.summary, {.metadata = change.metadata});
  return change.room;
}

void add_reception_commands(bridge::Registry& registry, const FrontOfficeServices& s) {
  registry.add({.name = "reception_grid",
                .args = {{"status", ArgType::Text, false},
                         {"floor", ArgType::Text, false},
                         {"search", ArgType::Text, false}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  const GridFilter filter{optional_text_arg(args, "status").value_or("all"),
                                          optional_text_arg(args, "floor").value_or(""),
                                          optional_text_arg(args, "search").value_or("")};
                  // The document and the room index are taken from the same store, so the index
                  // describes the list it is used on.
                  auto& store = s.store();
                  return json::value(
                      reception_grid(store.document(), filter, &s.indexes->rooms(store)));
                }});
  registry.add({.name = "availability_chart",
                .args = {{"from", ArgType::Text}, {"days", ArgType::Any, false}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  // Two weeks are shown when no count is given. The value is read as a double so
                  // that a fraction such as 2.5 arrives whole and can be refused instead of being
                  // cut to 2.
                  const double days = bridge::optional_finite_arg(args, "days").value_or(14);
                  if (days != static_cast<int>(days) || days < 1 || days > 62)
                    refuse("Show 1 to 62 days");
                  // This local name hides the namespace only in plain use. Before `::` the
                  // language looks for namespaces and types alone, so store::booking_status below
                  // still means the namespace.
                  auto& store = s.store();
                  // The two index lists are told apart by place alone: checked-in bookings first,
                  // then those with an advance. Swapping them would still compile.
                  return json::value(availability_chart(
                      store.document(), text_arg(args, "from"), static_cast<int>(days),
                      Clock::local_date(Clock::now_ms()),
                      {s.indexes->with_status(store, store::booking_status::kCheckedIn),
                       s.indexes->with_status(store, store::booking_status::kAdvance)}));
                }});
  registry.add({.name = "room_housekeeping_apply",
                .args = {{"roomId", ArgType::Text}, {"note", ArgType::Text}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  const std::string room_id = text_arg(args, "roomId");
                  const std::string note = text_arg(args, "note");
                  // Capturing by reference is sound here because commit_room_change calls the
                  // function before it returns. "other" is the action its audit entry is filed
                  // under.
                  return commit_room_change(
                      s,
                      [&](const json::object& current) {
                        return apply_housekeeping(current, room_id, note);
                      },
                      "other");
                }});
  registry.add(
      {.name = "room_stuck_repair",
       .args = {{"roomId", ArgType::Text}},
       .permission = permission::kViewReception,
       .run = [s](const json::object& args) {
         const std::string room_id = text_arg(args, "roomId");
         // The room comes back even when the repair had nothing to change, and the notice below is
         // built from it.
         const json::value room = commit_room_change(
             s, [&](const json::object& current) { return repair_stuck_room(current, room_id); },
             "update");
         // as_object throws on any other kind of value, so repair_stuck_room has to answer the
         // room as an object in every case it does not refuse.
         return json::value(
             json::object{{"notice", "Room " + store::text_or_empty(room.as_object(), "number") +
                                         " is now available"}});
       }});
}

// Formatting and normalising work from the arguments alone and capture no services; only the
// preview reads the store.
void add_booking_number_commands(bridge::Registry& registry, const FrontOfficeServices& s) {
  registry.add({.name = "booking_id_format",
                .args = {{"serial", ArgType::Any},
                         {"at", ArgType::Text, false},
                         {"hotelName", ArgType::Text, false}},
                .permission = permission::kViewReception,
                .run = [](const json::object& args) {
                  std::int64_t when = Clock::now_ms();
                  // Now is used only when `at` is absent. A text that cannot be read as an instant
                  // is refused, so a typing error does not quietly produce a number for today.
                  if (const auto at = optional_text_arg(args, "at")) {
                    const auto parsed = store::parse_iso_instant(*at);
                    if (!parsed) refuse("Invalid date: " + *at);
                    when = *parsed;
                  }
                  const auto hotel = optional_text_arg(args, "hotelName");
                  // `at` throws without the key, which is why serial is declared as required
                  // above. A value that numeric_value cannot read counts as 0.
                  const double serial = store::numeric_value(&args.at("serial")).value_or(0);
                  // "HTL" stands in only when no hotel name was given; a given name always goes
                  // through hotel_initials.
                  return json::value(format_booking_id(
                      serial, when, hotel ? store::hotel_initials(*hotel) : "HTL"));
                }});
  registry.add({.name = "booking_id_normalise",
                .args = {{"booking", ArgType::Object}},
                .permission = permission::kViewReception,
                .run = [](const json::object& args) {
                  return json::value(
                      normalise_booking_id(object_arg(args, "booking"), Clock::now_ms()));
                }});
  registry.add({.name = "booking_number_preview",
                .permission = permission::kViewReception,
                .run = [s](const json::object&) {
                  // Nothing is written here, so asking for a preview leaves the stored document as
                  // it was, however often it is asked.
                  return json::value(
                      drawn_answer(preview_booking_number(s.store().document(), Clock::now_ms())));
                }});
}

void add_guest_commands(bridge::Registry& registry, const FrontOfficeServices& s) {
  // Shared by the list and the export, which also use the same default sort. A change to one
  // default has to be made in the other, or the exported rows would come in another order than the
  // list on screen.
  const std::vector<bridge::ArgSpec> list_args{{"search", ArgType::Text, false},
                                               {"sort", ArgType::Text, false}};
  registry.add({.name = "guests_list",
                .args = list_args,
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  auto& store = s.store();
                  // The visits index spares the list from gathering every guest's stays itself; it
                  // is fetched from the same store as the document.
                  return json::value(
                      guests_list(store.document(), optional_text_arg(args, "search").value_or(""),
                                  optional_text_arg(args, "sort").value_or("visits_desc"),
                                  &s.indexes->visits(store)));
                }});
  registry.add(
      {.name = "guests_export_rows",
       .args = list_args,
       .permission = permission::kViewReception,
       .run = [s](const json::object& args) {
         // Called without the visits index that guests_list passes. The rows are wrapped in an
         // object, so the answer can take further fields without changing its shape.
         return json::value(json::object{
             {"rows", guest_export_rows(s.store().document(),
                                        optional_text_arg(args, "search").value_or(""),
                                        optional_text_arg(args, "sort").value_or("visits_desc"))}});
       }});
  registry.add({.name = "guest_detail",
                .args = {{"id", ArgType::Text}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  auto& store = s.store();
                  // A separate object made for this answer, which is why the id number can be
                  // replaced below without touching the stored guest.
                  json::object detail =
                      guest_detail(store.document(), text_arg(args, "id"),
                                   &s.indexes->visits(store), &s.indexes->customers(store));
                  // The whole Aadhaar number is for those who may edit the
                  // guest's bookings; everyone else sees its last four digits.
                  if (s.signed_in_may && !s.signed_in_may(permission::kEditBooking)) {
                    // Reached when signed_in_may is set and says no. detail must hold "guest" as
                    // an object, since both `at` and as_object throw otherwise.
                    json::object& guest = detail.at("guest").as_object();
                    guest[store::customer_field::kIdProofNo] = shown_id_number(guest);
                  }
                  return json::value(std::move(detail));
                }});
  registry.add({.name = "guest_stay_invoice",
                .args = {{"bookingId", ArgType::Text}, {"purpose", ArgType::Text}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  return json::value(stay_invoice(s.store().document(), text_arg(args, "bookingId"),
                                                  text_arg(args, "purpose"), Clock::now_ms()));
                }});
  // All nine arguments are required, so an edit sends the whole form and an emptied field arrives
  // as "" instead of being left out.
  registry.add({.name = "guest_update",
                .args = {{"id", ArgType::Text},
                         {"name", ArgType::Text},
                         {"phone", ArgType::Text},
                         {"email", ArgType::Text},
                         {"vehicleNo", ArgType::Text},
                         {"address", ArgType::Text},
                         {"pincode", ArgType::Text},
                         {"idProofType", ArgType::Text},
                         {"idProofNo", ArgType::Text}},
                .permission = permission::kEditBooking,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  // Filled by position, and every field is a text, so a swapped pair would compile
                  // and store, say, the phone as the email. The order must follow GuestForm.
                  const GuestForm form{text_arg(args, "name"),        text_arg(args, "phone"),
                                       text_arg(args, "email"),       text_arg(args, "vehicleNo"),
                                       text_arg(args, "address"),     text_arg(args, "pincode"),
                                       text_arg(args, "idProofType"), text_arg(args, "idProofNo")};
                  GuestChange change;
                  s.store().write([&](const json::object& current) {
                    // The edit starts from the document being written, so it builds on the latest
                    // customers list. A refusal here leaves the list as it was.
                    change = update_guest(current, id, form);
                    json::object set;
                    set[store::key::kCustomers] = change.customers;
                    return Change{std::move(set), nullptr};
                  });
                  // Reads from `change` at the time of the call, so it is of use only after the
                  // write has filled it.
                  const auto field = [&change](std::string_view key) {
                    return store::text_or_empty(change.customer, key);
                  };
                  // The entry takes name and phone from the customer the edit returned, not from
                  // the arguments as typed.
                  s.audit().customer(
                      "update", "Edited guest record — " + field(store::customer_field::kName),
                      {.entity_id = id,
                       .metadata = json::object{{"phone", field(store::customer_field::kPhone)}}});
                  return json::value(change.customer);
                }});
  // Needs the permission to delete bookings, where editing a guest needs the one to edit them.
  registry.add(
      {.name = "guest_delete",
       .args = {{"id", ArgType::Text}},
       .permission = permission::kDeleteBooking,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "id");
         GuestChange change;
         s.store().write([&](const json::object& current) {
           change = delete_guest(current, id);
           json::object set;
           // Only the customers list is replaced. Bookings of the deleted guest keep their
           // customer id, which then finds no record, and checked_in_list shows them as "Unknown
           // Guest".
           set[store::key::kCustomers] = change.customers;
           return Change{std::move(set), nullptr};
         });
         // The guest is gone from the store by now; change.customer is the copy that still gives
         // the audit entry its name and phone.
         const auto field = [&change](std::string_view key) {
           return store::text_or_empty(change.customer, key);
         };
         const auto orphaned = change.orphaned_bookings;
         s.audit().customer(
             "delete", "Deleted guest record — " + field(store::customer_field::kName),
             {.entity_id = id,
              .metadata = json::object{{"phone", field(store::customer_field::kPhone)},
                                       {"orphanedBookings", orphaned}}});
         // With 2 bookings left behind the notice reads "Guest deleted. 2 booking(s) orphaned" and
         // goes on to explain; with 0 it ends after the first sentence.
         const std::string notice =
             orphaned > 0 ? "Guest deleted. " + std::to_string(orphaned) +
                                " booking(s) orphaned — they'll show as \"Unknown Guest\"."
                          : std::string("Guest deleted.");
         return json::value(json::object{{"orphanedBookings", orphaned}, {"notice", notice}});
       }});
}

}  // namespace

// Takes whatever services the caller supplies, so the same commands can run on another store. The
// four groups do not depend on each other, and their order does not matter.
void add_frontoffice_commands(bridge::Registry& registry, FrontOfficeServices services) {
  add_catalogue_commands(registry, services);
  add_reception_commands(registry, services);
  add_booking_number_commands(registry, services);
  add_guest_commands(registry, services);
}

FrontOfficeServices app_front_office_services() {
  // Static, so every call hands out the same StayIndexes and all handlers share one set of indexes
  // instead of each building its own.
  static const auto indexes = std::make_shared<StayIndexes>();
  // Filled by position. Store, audit log and passkey are passed as functions and looked up when a
  // command runs, not while registering. The permission check likewise asks the current sign-in
  // each time, so it follows a change of user without registering again.
  return {
      &store::app_data_store, &store::app_audit_logger, &access::app_passkey, indexes,
      [](std::string_view permission) { return access::app_sign_in().has_permission(permission); }};
}

// The form for the running application: the same commands, tied to its own store, audit log,
// passkey and sign-in.
void add_frontoffice_commands(bridge::Registry& registry) {
  add_frontoffice_commands(registry, app_front_office_services());
}

}  // namespace roomvale::frontoffice
