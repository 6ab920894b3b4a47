/*
 * Converts a registration between the JSON the view sends, the RegistrationForm struct and the
 * stored booking with its guest record. Reading JSON is strict and cleans as it goes, so the form
 * that comes out has a known mode and payment mode, distinct room ids and money in whole rupees.
 * Loading a booking is lenient: gaps are filled with defaults, and a lost guest is reported by a
 * flag. Writing uses the same keys that reading asks for, so an answered form can be sent back. No
 * state is kept between calls.
 */
#include "core/frontoffice/registration/registration_form.hpp"

#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/frontoffice/registration/registration_input.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;
using bridge::nullable_amount_arg;
using bridge::nullable_text_arg;
using bridge::object_arg;
using bridge::text_arg;

// 86,400,000 ms, added to the present moment to find a new form's check-out date.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// Every field is sent, blank ones as null; what is missing or of another
// type is refused as "Invalid registration form: <key>".
constexpr bridge::Refusal kForm = bridge::Refusal::naming_key("Invalid registration form: ");

// The ID type has to be read before the number, because clean_id_number picks its rule by it:
// "1234 5678 9012" becomes "123456789012" under Aadhaar but stays as typed under a type it does
// not know. The type, the image and the address are taken over unchanged.
GuestEntry read_guest(const json::object& given) {
  GuestEntry guest;
  guest.id = nullable_text_arg(given, "id", kForm);
  guest.name = trimmed(text_arg(given, "name", kForm));
  guest.phone = clean_phone(text_arg(given, "phone", kForm));
  guest.email = trimmed(text_arg(given, "email", kForm));
  guest.id_proof_type = text_arg(given, "idProofType", kForm);
  guest.id_proof_no = clean_id_number(guest.id_proof_type, text_arg(given, "idProofNo", kForm));
  guest.id_proof_image = text_arg(given, "idProofImage", kForm);
  guest.address = text_arg(given, "address", kForm);
  guest.pincode = clean_pincode(text_arg(given, "pincode", kForm));
  guest.vehicle_no = clean_vehicle_no(text_arg(given, "vehicleNo", kForm));
  return guest;
}

// Keeps an unset number apart from 0: unset goes out as null, so an amount left empty does not
// come back as a typed 0.
json::value optional_number(const std::optional<double>& number) {
  return number ? number_value(*number) : json::value(nullptr);
}

// The local calendar day of a stored instant, or "" when there is none, so a booking without that
// date still loads and shows it blank.
std::string local_date_of(const json::object& booking, std::string_view field) {
  const auto instant = booking_instant(booking, field);
  return instant ? Clock::local_date(*instant) : std::string();
}

}  // namespace

// Keys are checked in the order they are read, so with several bad ones the first is the one
// refused. The mode comes before the rooms and the room type because both depend on it.
RegistrationForm read_registration_form(const json::object& given) {
  RegistrationForm form;
  form.booking_id = nullable_text_arg(given, "bookingId", kForm);
  form.mode = text_arg(given, "mode", kForm);
  // The match is exact, so "advance" in lower case is refused. From here on advance_mode() can be
  // relied on.
  if (form.mode != kModeDirect && form.mode != kModeAdvance)
    refuse("Invalid registration form: mode");
  // A repeated id is kept once, at its first place: 101, 102, 101 gives 101, 102. In Advance mode
  // the entries must still be strings but none is kept, so room_ids stays empty, as
  // reserves_by_type() requires.
  for (const auto& room : bridge::list_arg(given, "roomIds", kForm)) {
    if (!room.is_string()) refuse("Invalid registration form: roomIds");
    const std::string id(room.get_string());
    bool listed = false;
    for (const auto& kept : form.room_ids) listed = listed || kept == id;
    if (!listed && !form.advance_mode()) form.room_ids.push_back(id);
  }
  form.guest = read_guest(object_arg(given, "guest", kForm));
  form.arrival_date = text_arg(given, "arrivalDate", kForm);
  form.check_out_date = text_arg(given, "checkOutDate", kForm);
  form.arrival_time = text_arg(given, "arrivalTime", kForm);
  form.check_out_time = text_arg(given, "checkOutTime", kForm);
  // Money as the next load reads it back: whole rupees by the one rule.
  const auto rupees = [](std::optional<double> typed) {
    // An amount left empty must stay empty rather than turn into 0, so only a typed one is
    // rounded.
    return typed ? std::optional<double>(round_rupees(*typed)) : std::nullopt;
  };
  form.advance = rupees(nullable_amount_arg(given, "advancePayment", kForm));
  form.payment_mode = text_arg(given, "paymentMode", kForm);
  // These are also the modes booking_registration_form can fill in, so a loaded booking passes
  // this test; a mode added here has to be added there too.
  if (form.payment_mode != "Cash" && form.payment_mode != "Online" && form.payment_mode != "Bank")
    refuse("Invalid registration form: paymentMode");
  // The members object itself must be present, but each count in it may be null and then stays
  // unset.
  const auto& members = object_arg(given, "members", kForm);
  form.males = nullable_amount_arg(members, "males", kForm);
  form.females = nullable_amount_arg(members, "females", kForm);
  form.children = nullable_amount_arg(members, "children", kForm);
  form.coming_from = text_arg(given, "comingFrom", kForm);
  form.going_to = text_arg(given, "goingTo", kForm);
  form.purpose_of_visit = text_arg(given, "purposeOfVisit", kForm);
  form.reference_by = text_arg(given, "referenceBy", kForm);
  const auto& addons = object_arg(given, "addons", kForm);
  // The keys are add-on ids, so a bad count is refused under "addons" and not under the id. With a
  // at 2 and b at 0, only a is kept.
  for (const auto& entry : addons) {
    const double count =
        bridge::amount_arg(addons, entry.key(), "Invalid registration form: addons");
    if (count > 0) form.addons.emplace_back(std::string(entry.key()), count);
  }
  form.discount = rupees(nullable_amount_arg(given, "discount", kForm));
  // Trimmed before the cut, so that leading blanks do not use up the 120 characters.
  form.discount_reason = limit_characters(trimmed(text_arg(given, "discountReason", kForm)), 120);
  form.narration = limit_characters(trimmed(text_arg(given, "narration", kForm)), 300);
  // Optional: a reservation's room type and how many rooms of it.
  const std::string type = bridge::optional_text_arg(given, "roomTypeId", kForm).value_or("");
  // In Direct mode a room type that was sent is dropped without a refusal.
  if (form.advance_mode() && !type.empty()) form.room_type_id = type;
  form.room_count = bridge::optional_number_arg(given, "roomCount", kForm).value_or(1);
  return form;
}

// Unset ids and numbers are written as null instead of being left out, because the reader expects
// the keys even when blank. The add-on pairs become an object keyed by id, which loses nothing as
// long as ids are distinct in the list; both ways of filling it see to that.
json::object registration_form_json(const RegistrationForm& form) {
  json::array rooms;
  for (const auto& id : form.room_ids) rooms.emplace_back(id);
  json::object addons;
  for (const auto& [id, quantity] : form.addons) addons[id] = number_value(quantity);
  const auto& g = form.guest;
  return {
      {"bookingId", form.booking_id ? json::value(*form.booking_id) : json::value(nullptr)},
      {"mode", form.mode},
      {"roomIds", std::move(rooms)},
      {"guest", json::object{{"id", g.id ? json::value(*g.id) : json::value(nullptr)},
                             {"name", g.name},
                             {"phone", g.phone},
                             {"email", g.email},
                             {"idProofType", g.id_proof_type},
                             {"idProofNo", g.id_proof_no},
                             {"idProofImage", g.id_proof_image},
                             {"address", g.address},
                             {"pincode", g.pincode},
                             {"vehicleNo", g.vehicle_no}}},
      {"arrivalDate", form.arrival_date},
      {"checkOutDate", form.check_out_date},
      {"arrivalTime", form.arrival_time},
      {"checkOutTime", form.check_out_time},
      {"advancePayment", optional_number(form.advance)},
      {"paymentMode", form.payment_mode},
      {"members", json::object{{"males", optional_number(form.males)},
                               {"females", optional_number(form.females)},
                               {"children", optional_number(form.children)}}},
      {"comingFrom", form.coming_from},
      {"goingTo", form.going_to},
      {"purposeOfVisit", form.purpose_of_visit},
      {"referenceBy", form.reference_by},
      {"addons", std::move(addons)},
      {"discount", optional_number(form.discount)},
      {"discountReason", form.discount_reason},
      {"narration", form.narration},
      {"roomTypeId", form.room_type_id ? json::value(*form.room_type_id) : json::value(nullptr)},
      {"roomCount", number_value(form.room_count)}};
}

// Arrival date, arrival time and check-out date all derive from the one now_ms, so they agree even
// around midnight. What is not set here keeps the struct's defaults, among them Direct mode, Cash,
// one room and no booking id.
RegistrationForm new_registration_form(std::int64_t now_ms) {
  RegistrationForm form;
  form.guest.id_proof_type = "Aadhaar";
  form.arrival_date = Clock::local_date(now_ms);
  form.arrival_time = local_clock_text(now_ms);
  form.check_out_date = Clock::local_date(now_ms + kDayMs);
  form.check_out_time = "11:00";
  form.males = 1;
  form.females = 0;
  form.children = 0;
  return form;
}

// The booking's own fields are loaded without regard to the guest, so a stay whose guest record is
// gone still opens with its dates and money. The mode is not taken from the booking and stays
// Direct unless the caller sets it.
LoadedForm booking_registration_form(const json::object& document, const json::object& booking,
                                     const IdPositions* customers) {
  LoadedForm loaded;
  auto& form = loaded.form;
  form.booking_id = record_id(booking);
  form.room_ids = booking_room_ids(booking);
  const auto field = [&booking](std::string_view key) { return text_or_empty(booking, key); };
  // The count is read only along with a type; a missing, zero or negative one loads as 1.
  if (const std::string type = field(booking_field::kRoomTypeId); !type.empty()) {
    form.room_type_id = type;
    const double count = number_or_zero(booking, booking_field::kRoomCount);
    form.room_count = count > 0 ? count : 1;
  }
  form.arrival_date = local_date_of(booking, booking_field::kCheckInDate);
  form.check_out_date = local_date_of(booking, booking_field::kCheckOutDate);
  const std::string in_time = field(booking_field::kCheckInTime);
  const std::string out_time = field(booking_field::kCheckOutTime);
  // Dates come from the stored instants but times from their own text fields, so either can be
  // blank without the other.
  form.arrival_time = in_time.empty() ? "12:00" : in_time;
  form.check_out_time = out_time.empty() ? "11:00" : out_time;
  form.advance = booking_money(booking, booking_field::kAdvancePayment);
  // The advance's own mode: a settlement on Pay Later is not how the
  // deposit was paid.
  const std::string mode = field(booking_field::kAdvancePaymentMode);
  // Blank or unlisted text falls back to Cash: "Bank" stays Bank, "Credit" loads as Cash.
  form.payment_mode = mode == "Online" || mode == "Bank" ? mode : "Cash";
  form.males = booking_members(booking, "males");
  form.females = booking_members(booking, "females");
  form.children = booking_members(booking, "children");
  form.coming_from = field(booking_field::kComingFrom);
  form.going_to = field(booking_field::kGoingTo);
  form.purpose_of_visit = field(booking_field::kPurposeOfVisit);
  form.reference_by = field(booking_field::kReferenceBy);
  // A repeated add-on keeps its first place and takes the later quantity: a 1, b 2, a 3 loads as a
  // 3, b 2.
  for (const auto& use : booking_addons(booking)) {
    bool replaced = false;
    for (auto& [id, quantity] : form.addons) {
      if (id == use.id) quantity = use.quantity, replaced = true;
    }
    if (!replaced) form.addons.emplace_back(use.id, use.quantity);
  }
  // An absent discount stays unset and goes out as null, while the advance above is set without
  // such a test.
  if (!is_missing(booking, booking_field::kDiscount))
    form.discount = booking_money(booking, booking_field::kDiscount);
  form.discount_reason = field(booking_field::kDiscountReason);
  form.narration = field(booking_field::kNarration);

  // Set before the lookup, so a form without a guest record still has an ID type.
  form.guest.id_proof_type = "Aadhaar";
  const auto& guests = record_list(document, key::kCustomers);
  const std::string guest_id = field(booking_field::kCustomerId);
  const auto* guest =
      customers != nullptr ? customers->find(guests, guest_id) : find_record(guests, guest_id);
  loaded.guest_missing = guest == nullptr;
  if (guest != nullptr) {
    const auto g = [guest](std::string_view key) { return text_or_empty(*guest, key); };
    // Values are matched by position, so their order must follow the members of GuestEntry. All
    // but the id are strings: a swapped pair would still compile and put, say, the phone into the
    // email.
    form.guest = {
        record_id(*guest),
        g(customer_field::kName),
        g(customer_field::kPhone),
        g(customer_field::kEmail),
        g(customer_field::kIdProofType).empty() ? "Aadhaar" : g(customer_field::kIdProofType),
        g(customer_field::kIdProofNo),
        g(customer_field::kIdProofImage),
        g(customer_field::kAddress),
        g(customer_field::kPincode),
        g(customer_field::kVehicleNo)};
  }
  return loaded;
}

}  // namespace roomvale::frontoffice
