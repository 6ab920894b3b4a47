/*
 * Registers the commands behind the check-in form: loading and pricing it, saving it, preparing
 * its papers, and listing arrivals and guest suggestions. Each handler reads the current store
 * document when it runs and leaves pricing, saving and paper layout to the neighbouring
 * registration modules. Only the save writes. It checks the passkey first, then builds the whole
 * change inside one store write, where a refusal stops it before a change is handed back. The
 * services are bundled once and copied into every handler, so they outlive the registration call.
 */
#include "core/frontoffice/registration/registration_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/date_text.hpp"
#include "core/common/diagnostics.hpp"
#include "core/common/refuse.hpp"
#include "core/frontoffice/availability/availability_chart.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/registration/registration_documents.hpp"
#include "core/frontoffice/registration/registration_form.hpp"
#include "core/frontoffice/registration/registration_lists.hpp"
#include "core/frontoffice/registration/registration_save.hpp"
#include "core/frontoffice/stays/booking_numbers.hpp"
#include "core/frontoffice/stays/id_number_text.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
namespace permission = access::permission;
using bridge::ArgType;
using bridge::optional_text_arg;
using bridge::text_arg;

// "registration_form: bookingId must be a text or null", as the registry words its refusals.
constexpr bridge::Refusal kBookingIdRefusal = bridge::Refusal::key_must_be("registration_form: ");

constexpr const char* kGuestMissing =
    "Guest record missing for this booking — please re-enter guest details to re-link.";

// `sign_in` is a callback and not a stored user, so each command sees whoever is signed in at the
// moment it runs.
struct RegistrationServices {
  FrontOfficeServices office;
  std::function<const access::SignInService&()> sign_in;
};

// Rooms the form may list: every available room and the booking's own.
json::array selectable_rooms(const json::object& document, const json::object* booking) {
  json::array rooms;
  const auto& types = store::record_list(document, store::key::kRoomTypes);
  for (const auto& entry : store::record_list(document, store::key::kRooms)) {
    const auto* room = entry.if_object();
    if (room == nullptr) continue;
    const std::string id = store::record_id(*room);
    // The booking's own rooms are kept whatever their status. Without this, a room it already
    // occupies would vanish from the form being updated.
    const bool ours = booking != nullptr && store::booking_lists_room(*booking, id);
    if (!ours && store::room_status_of(*room) != store::room_status::kAvailable) continue;
    const auto* type =
        store::find_record(types, store::text_or_empty(*room, store::catalogue_field::kTypeId));
    // A room whose type cannot be found is still offered, with an empty type name and a price of
    // 0, matching form_charges, which adds nothing for it.
    rooms.push_back(json::object{
        {"id", id},
        {"number", store::room_number(*room)},
        {"floor", store::text_or_empty(*room, store::catalogue_field::kFloor)},
        {"status", store::room_status_of(*room)},
        {"typeName",
         type != nullptr ? store::text_or_empty(*type, store::catalogue_field::kName) : ""},
        {"price", store::number_value(type != nullptr ? store::catalogue_price(*type) : 0)},
        {"booked", ours}});
  }
  return rooms;
}

// Answers with the same keys for a new form and for an update, so the page can read both alike;
// the values that only an update has are null or false on a new form. An id that matches no
// booking is refused and does not fall back to a blank form.
json::value form_answer(const RegistrationServices& s,
                        const std::optional<std::string>& booking_id) {
  auto& store = s.office.store();
  auto& indexes = *s.office.indexes;
  const auto& document = store.document();
  const std::int64_t now = Clock::now_ms();
  const json::object* booking = nullptr;
  if (booking_id) {
    booking = indexes.bookings(store).find(store::record_list(document, store::key::kBookings),
                                           *booking_id);
    if (booking == nullptr) refuse("Booking not found");
  }
  json::object answer;
  if (booking != nullptr) {
    auto loaded = booking_registration_form(document, *booking, &indexes.customers(store));
    // A whole Aadhaar number is for those who may edit the booking (and so
    // save the form back); everyone else sees its last four digits.
    if (!s.sign_in().has_permission(permission::kEditBooking)) {
      // `loaded` is a local value, so shortening the number here changes only what is sent out.
      auto& guest = loaded.form.guest;
      guest.id_proof_no = shown_id_number(guest.id_proof_type, guest.id_proof_no);
    }
    answer["form"] = registration_form_json(loaded.form);
    answer["title"] = "Update Check-in";
    answer["receiptLabel"] = "Receipt No";
    answer["receiptNo"] = normalise_booking_id(*booking, now);
    answer["warning"] = loaded.guest_missing ? json::value(kGuestMissing) : json::value(nullptr);
    answer["status"] = store::text_or_empty(*booking, store::booking_field::kStatus);
    // This only tells the page whether to ask for a passkey. The save makes its own check, so
    // changing this flag does not loosen it.
    answer["passkeyRequired"] =
        registration_needs_passkey(booking) && s.office.passkey().lock_enabled();
  } else {
    answer["form"] = registration_form_json(new_registration_form(now));
    answer["title"] = "Guest Check-in";
    answer["receiptLabel"] = "Next Receipt No";
    answer["receiptNo"] = preview_booking_number(document, now).number;
    answer["warning"] = nullptr;
    answer["status"] = nullptr;
    answer["passkeyRequired"] = false;
  }
  answer["rooms"] = selectable_rooms(document, booking);
  // A reservation may name a room type instead of rooms.
  json::array types;
  for (const auto& value : store::record_list(document, store::key::kRoomTypes)) {
    // Entries that are not objects are passed over, as in the room list, because get_object would
    // throw on them and lose the whole form.
    if (!value.is_object()) continue;
    const json::object& type = value.get_object();
    types.push_back(
        json::object{{"id", store::record_id(type)},
                     {"name", store::text_or_empty(type, store::catalogue_field::kName)},
                     {"price", store::number_value(store::catalogue_price(type))}});
  }
  answer["roomTypes"] = std::move(types);
  answer["addons"] = store::record_list(document, store::key::kAddons);
  return answer;
}

// The receipt a save offers: nights on the dates alone.
json::value saved_receipt(const json::object& document, const json::object& booking,
                          const RegistrationForm& form, std::int64_t now) {
  // Null means there is no receipt to offer: the advance must be above zero and the booking must
  // be a reservation or checked in. An advance of 0, or a booking already checked out, gives none.
  const std::string status = store::text_or_empty(booking, store::booking_field::kStatus);
  if (!(form.advance_or_zero() > 0) ||
      (status != store::booking_status::kAdvance && status != store::booking_status::kCheckedIn))
    return nullptr;
  const auto arrival = read_calendar_date(form.arrival_date);
  const auto check_out = read_calendar_date(form.check_out_date);
  // Both ends are taken from the dates without their times, so the 10th to the 12th is 2 nights
  // whether the guest leaves at 08:00 or 20:00. If either date cannot be read the count falls back
  // to 1.
  const double nights = arrival && check_out ? receipt_nights(Clock::from_local(*arrival),
                                                              Clock::from_local(*check_out))
                                             : 1;
  return prepared_registration_document(
      document, advance_receipt_description(document, booking, nights, now));
}

// A reservation by room type that would leave a night of its stay with more
// reservations than rooms asks first: "Room type {name} is overbooked on
// {date}. Save anyway?" (invalid), answered with `confirmOverbook`.
void ask_before_overbooking(const RegistrationServices& s, const json::object& document,
                            const RegistrationForm& form, std::int64_t now_ms) {
  auto& store = s.office.store();
  auto& indexes = *s.office.indexes;
  const auto& bookings = store::record_list(document, store::key::kBookings);
  // An update replaces the reservation's own count: leave it out.
  std::vector<std::size_t> reserved;
  // The index yields positions in the bookings list, not ids, so `document` must be the same state
  // the indexes describe. The booking being edited is dropped here because its new room count is
  // passed on separately; counting both would take 2 rooms changed to 3 as 5.
  for (const std::size_t at : indexes.with_status(store, store::booking_status::kAdvance)) {
    const auto* booking = bookings[at].if_object();
    if (booking == nullptr || !form.booking_id || store::record_id(*booking) != *form.booking_id)
      reserved.push_back(at);
  }
  // Uses the same count as the charges, so the nights tested are the nights billed, including an
  // extra one for a check-out later in the day than the arrival.
  const int nights = static_cast<int>(form_nights(form_instants(form)));
  const auto night =
      overbooked_night(document, *form.room_type_id, form.arrival_date, nights, form.room_count,
                       Clock::local_date(now_ms),
                       {indexes.with_status(store, store::booking_status::kCheckedIn), reserved});
  // No overbooked night means there is nothing to ask, and the caller carries on with its write.
  if (!night) return;
  const auto* type =
      store::find_record(store::record_list(document, store::key::kRoomTypes), *form.room_type_id);
  const std::string name =
      type != nullptr ? store::text_or_empty(*type, store::catalogue_field::kName) : "";
  refuse("Room type " + name + " is overbooked on " + short_date_text(*read_calendar_date(*night)) +
         ". Save anyway?");
}

// Runs in a fixed order: read the form, check the passkey, write, then build the answer. The
// passkey is checked against the booking as stored, before any change, so an edit in the form
// cannot decide whether its own check applies.
json::value save(const RegistrationServices& s, const json::object& args) {
  const RegistrationForm form = read_registration_form(bridge::object_arg(args, "form"));
  auto& store = s.office.store();
  if (registration_needs_passkey(
          updated_booking(store.document(), form, &s.office.indexes->bookings(store))))
    s.office.passkey().require_if_locked(optional_text_arg(args, "passkey"),
                                         "Incorrect security passkey");
  SaveContext context;
  // One instant serves the saved records, the overbooking test and the receipt, so a save that
  // runs across midnight does not mix two dates.
  context.now_ms = Clock::now_ms();
  context.signed_in = s.sign_in().current_user();
  // Holds `s` by reference, which is sound because the context is used only within this call. Do
  // not store it anywhere that outlives the save.
  context.audit_entry = [&s](const AuditNote& note) {
    return s.office.audit().entry_or_nothing(note.category, note.action, note.summary,
                                             note.options);
  };
  // A missing flag counts as not confirmed, so a first attempt gets the question and the page
  // repeats the save with the flag set.
  const bool overbook_confirmed =
      bridge::optional_bool_arg(args, "confirmOverbook").value_or(false);
  SavedRegistration saved;
  try {
    store.write([&](const json::object& current) {
      // The result is kept outside the lambda because the answer below needs the booking, customer
      // and notices after the write has finished.
      saved = save_registration(current, form, context);
      // Asked once the form is otherwise sound; nothing is written before.
      if (form.reserves_by_type() && !overbook_confirmed)
        ask_before_overbooking(s, current, form, context.now_ms);
      // Only `set` is moved out; the other members of `saved` stay usable for the answer.
      return store::DataStore::Change{std::move(saved.set), nullptr};
    });
  } catch (const CommandError& e) {
    // Refusals keep their own kind and wording, so the overbooking question and form errors reach
    // the page unchanged. Only errors of kind Failed, and other standard exceptions, gain the
    // "Save failed: " prefix.
    if (e.kind() != ErrorKind::Failed) throw;
    throw CommandError(ErrorKind::Failed, std::string("Save failed: ") + e.what());
  } catch (const std::exception& e) {
    throw CommandError(ErrorKind::Failed, std::string("Save failed: ") + e.what());
  }
  json::array notices;
  for (const auto& notice : saved.notices) notices.emplace_back(notice);
  return json::object{
      {"booking", saved.booking},
      {"customer", saved.customer},
      {"receipt", saved_receipt(store.document(), saved.booking, form, context.now_ms)},
      {"notices", std::move(notices)}};
}

// Each handler takes its own copy of `s`, since the caller's is a local that is gone by the time a
// command runs. Quoting and saving both read the form through read_registration_form, so they
// start from the same parsed values.
void add_form_commands(bridge::Registry& registry, const RegistrationServices& s) {
  registry.add({.name = "registration_form",
                .args = {{"bookingId", ArgType::Any}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  // The argument is declared as Any so that null can get past the registry's type
                  // check; this call then does the narrowing to text or null.
                  return form_answer(
                      s, bridge::nullable_text_arg(args, "bookingId", kBookingIdRefusal));
                }});
  registry.add({.name = "registration_quote",
                .args = {{"form", ArgType::Object}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  const RegistrationForm form =
                      read_registration_form(bridge::object_arg(args, "form"));
                  auto& store = s.office.store();
                  const auto& document = store.document();
                  // Null for a new registration. For an update it brings in the services already
                  // on the booking, which the form itself does not carry into the price.
                  const auto* stored =
                      updated_booking(document, form, &s.office.indexes->bookings(store));
                  return json::value(quote_json(form_charges(document, form, stored)));
                }});
  registry.add({.name = "registration_save",
                .args = {{"form", ArgType::Object},
                         {"passkey", ArgType::Text, false},
                         {"confirmOverbook", ArgType::Bool, false}},
                .permission = permission::kEditBooking,
                .run = [s](const json::object& args) { return save(s, args); }});
}

// One paper is built from a stored booking by id, the other from a form that may not have been
// saved. Both handlers only read the store and return a prepared document.
void add_paper_commands(bridge::Registry& registry, const RegistrationServices& s) {
  registry.add(
      {.name = "advance_receipt_document",
       .args = {{"bookingId", ArgType::Text}},
       .permission = permission::kViewReception,
       .run = [s](const json::object& args) {
         const auto& document = s.office.store().document();
         const auto* booking = store::find_record(
             store::record_list(document, store::key::kBookings), text_arg(args, "bookingId"));
         if (booking == nullptr) refuse("Booking not found");
         return json::value(prepared_registration_document(
             document, advance_receipt_description(
                           document, *booking, stored_receipt_nights(*booking), Clock::now_ms())));
       }});
  registry.add({.name = "registration_document",
                .args = {{"form", ArgType::Object}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  const RegistrationForm form =
                      read_registration_form(bridge::object_arg(args, "form"));
                  const auto& document = s.office.store().document();
                  // The result is dropped because registration_description looks the booking up
                  // itself; the call matters only for a refusal it may raise before a paper is
                  // made.
                  updated_booking(document, form);
                  return json::value(prepared_registration_document(
                      document, registration_description(document, form, s.sign_in().current_user(),
                                                         Clock::now_ms())));
                }});
}

// The arrivals list is handed the reservation positions and customer index fetched in the same
// call as the document, so all three describe one state. Fetching them earlier and keeping them
// would let them drift apart.
void add_list_commands(bridge::Registry& registry, const RegistrationServices& s) {
  registry.add({.name = "arrivals_list",
                .permission = permission::kViewReception,
                .run = [s](const json::object&) {
                  auto& store = s.office.store();
                  auto& indexes = *s.office.indexes;
                  return json::value(
                      arrivals_list(store.document(), &indexes.customers(store),
                                    &indexes.with_status(store, store::booking_status::kAdvance)));
                }});
  registry.add({.name = "guest_suggestions",
                .args = {{"text", ArgType::Text}},
                .permission = permission::kViewReception,
                .run = [s](const json::object& args) {
                  return json::value(
                      guest_suggestions(s.office.store().document(), text_arg(args, "text")));
                }});
}

}  // namespace

// Moves the services into one bundle that the three helpers copy from. A new command belongs in
// one of those helpers and should capture the bundle by value too.
void add_registration_commands(bridge::Registry& registry, FrontOfficeServices services,
                               std::function<const access::SignInService&()> sign_in) {
  const RegistrationServices s{std::move(services), std::move(sign_in)};
  add_form_commands(registry, s);
  add_paper_commands(registry, s);
  add_list_commands(registry, s);
}

void add_registration_commands(bridge::Registry& registry) {
  add_registration_commands(registry, app_front_office_services(),
                            []() -> const access::SignInService& { return access::app_sign_in(); });
}

}  // namespace roomvale::frontoffice
