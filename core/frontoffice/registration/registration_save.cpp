/*
 * Turns a filled registration form into the set of document lists to be written for it, for a new
 * booking and for a changed one alike. The form is first checked against the document and refused
 * if it does not fit; only then are the guest, the booking, the rooms, the ledger entries, the
 * stock and the audit entries worked out. The document is only read: changes go into copies, which
 * are handed back together under their keys. The stored booking thus stays as it was, and later
 * steps compare it with the new one. The steps rely on `refuse` not returning, since they go on to
 * use what it has just ruled out.
 */
#include "core/frontoffice/registration/registration_save.hpp"

#include <algorithm>
#include <cctype>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/documents/amounts.hpp"
#include "core/frontoffice/guests/guest_matching.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/stays/booking_numbers.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

// Limit on the decoded picture, 5,242,880 bytes; the base64 text that carries it may be about a
// third longer.
constexpr std::size_t kMaxScanBytes = 5 * 1024 * 1024;

// Accepts standard base64 only: a length divisible by 4, then letters, digits, '+' and '/', closed
// by at most two '='. "QQ==" passes with its padding at index 2, while "Q===" has three and fails.
// An empty payload passes.
bool is_base64(std::string_view payload) {
  if (payload.size() % 4 != 0) return false;
  const auto padding = payload.find('=');
  if (padding != std::string_view::npos &&
      (payload.size() - padding > 2 ||
       payload.find_first_not_of('=', padding) != std::string_view::npos))
    return false;
  // Only the part before the padding is tested. Without padding `find` gave npos, which `min` cuts
  // down to the payload size.
  return std::all_of(
      payload.begin(),
      payload.begin() + static_cast<std::ptrdiff_t>(std::min(padding, payload.size())),
      [](char ch) {
        // The cast matters because `isalnum` is undefined for a negative char, which a byte above
        // 127 can be.
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '/';
      });
}

// A room passes if it is available, or if the stored booking already lists it. Without the second
// case, saving a checked-in stay again would be refused over its own occupied rooms. An unknown
// room is refused by its id, as it has no number to show.
void check_rooms(const json::object& document, const RegistrationForm& form,
                 const json::object* stored) {
  const auto& rooms = record_list(document, key::kRooms);
  for (const auto& id : form.room_ids) {
    const auto* room = find_record(rooms, id);
    const bool ours = stored != nullptr && booking_lists_room(*stored, id);
    if (room == nullptr || (room_status_of(*room) != room_status::kAvailable && !ours))
      refuse("Room " + (room != nullptr ? room_number(*room) : id) + " is not available");
  }
}

// The discount a finished stay keeps: a blank field keeps the stored one.
double kept_discount(const RegistrationForm& form, const json::object& stored) {
  return form.discount ? *form.discount : booking_money(stored, booking_field::kDiscount);
}

// Figures no booking can mean: refused before anything is stored.
void check_figures(const RegistrationForm& form) {
  // A count left blank is checked as 0.
  for (const auto& members : {form.males, form.females, form.children})
    limits::require_within(members.value_or(0), limits::kHeadcount);
  for (const auto& [id, quantity] : form.addons)
    limits::require_within(quantity, limits::kHeadcount);
  limits::require_within(form.advance_or_zero(), limits::kAmount);
  limits::require_within(form.discount.value_or(0), limits::kAmount);
  // The cast drops the fraction, so 2.5 is compared with 2 and refused, while 2 passes.
  if (form.reserves_by_type() &&
      (form.room_count < 1 || form.room_count != static_cast<int>(form.room_count)))
    refuse("Enter a room count of 1 or more");
  if (form.reserves_by_type()) limits::require_within(form.room_count, limits::kHeadcount);
}

// Zero or less counts as no discount and needs no reason. Both sides are rounded before the
// comparison, so the limit holds in the same rounded rupees that the total bill is later built
// from.
void check_discount(double discount, const std::string& reason, const FormCharges& charges) {
  if (discount <= 0) return;
  if (reason.empty()) refuse("Please enter a reason for the discount");
  if (round_rupees(discount) > round_rupees(charges.total()))
    refuse("Discount cannot exceed the bill (₹" + documents::format_rupees(charges.total(), false) +
           ")");
}

// Updates the matching customer in place or appends a new one, and returns a copy of the result.
// The form wins for each field set here, so a blank entry overwrites a stored value; other fields
// of a known customer stay.
json::object upsert_guest(json::array& customers, const GuestEntry& guest) {
  const auto at = match_registration_guest(customers, guest.id, guest.phone);
  json::object fresh{{customer_field::kId, IdSource::next()}};
  // Refers either into the list or to `fresh`, so the assignments below serve both cases. The list
  // grows only after them and only when nothing matched, so the reference into it is never left
  // dangling.
  json::object& customer = at ? customers[*at].as_object() : fresh;
  customer[customer_field::kName] = guest.name;
  customer[customer_field::kPhone] = guest.phone;
  customer[customer_field::kEmail] = guest.email;
  customer[customer_field::kIdProofType] = guest.id_proof_type;
  customer[customer_field::kIdProofNo] = guest.id_proof_no;
  customer[customer_field::kIdProofImage] = guest.id_proof_image;
  customer[customer_field::kAddress] = guest.address;
  customer[customer_field::kPincode] = guest.pincode;
  customer[customer_field::kVehicleNo] = guest.vehicle_no;
  if (at) return customer;
  customers.push_back(fresh);
  return fresh;
}

json::array room_id_list(const std::vector<std::string>& ids) {
  json::array list;
  for (const auto& id : ids) list.emplace_back(id);
  return list;
}

// The fields a registration writes on a new booking and an update alike.
void write_stay(json::object& booking, const RegistrationForm& form, const StayInstants& stay,
                std::string_view customer_id, std::string_view status, const std::string& now_iso) {
  booking[booking_field::kCustomerId] = customer_id;
  booking[booking_field::kRoomIds] = room_id_list(form.room_ids);
  booking[booking_field::kCheckInDate] = Clock::iso_utc(stay.arrival_ms);
  booking[booking_field::kCheckInTime] = form.arrival_time;
  booking[booking_field::kCheckOutDate] = Clock::iso_utc(stay.check_out_ms);
  booking[booking_field::kCheckOutTime] = form.check_out_time;
  booking[booking_field::kStatus] = status;
  booking[booking_field::kMembers] =
      json::object{{"males", number_value(form.males.value_or(0))},
                   {"females", number_value(form.females.value_or(0))},
                   {"children", number_value(form.children.value_or(0))}};
  booking[booking_field::kAdvancePayment] = number_value(form.advance_or_zero());
  booking[booking_field::kPurposeOfVisit] = form.purpose_of_visit;
  booking[booking_field::kComingFrom] = form.coming_from;
  booking[booking_field::kGoingTo] = form.going_to;
  booking[booking_field::kReferenceBy] = form.reference_by;
  // Erased rather than stored empty, because an update starts from the stored booking and would
  // otherwise keep the old text.
  if (form.narration.empty())
    booking.erase(booking_field::kNarration);
  else
    booking[booking_field::kNarration] = form.narration;
  if (form.reserves_by_type()) {
    booking[booking_field::kRoomTypeId] = *form.room_type_id;
    booking[booking_field::kRoomCount] = number_value(form.room_count);
  } else {
    // A booking that no longer reserves by type must lose both fields, which its stored copy may
    // still carry.
    booking.erase(booking_field::kRoomTypeId);
    booking.erase(booking_field::kRoomCount);
  }
  // The list is rebuilt from the form on each save, so each add-on gets the time of this save as
  // its date, even one booked earlier.
  json::array addons;
  for (const auto& [id, quantity] : form.addons) {
    addons.push_back(
        json::object{{"addonId", id}, {"quantity", number_value(quantity)}, {"date", now_iso}});
  }
  booking[booking_field::kAddons] = std::move(addons);
}

// The booking number doubles as the advance receipt number. The payment mode is set only when an
// advance above 0 was paid.
json::object new_booking(const std::string& id, const RegistrationForm& form,
                         const StayInstants& stay, std::string_view customer_id,
                         std::string_view status, const SaveContext& context) {
  const std::string now_iso = Clock::iso_utc(context.now_ms);
  json::object booking{{booking_field::kId, id}};
  write_stay(booking, form, stay, customer_id, status, now_iso);
  if (form.advance_or_zero() > 0) booking[booking_field::kAdvancePaymentMode] = form.payment_mode;
  booking["advanceReceiptNo"] = id;
  booking[booking_field::kServices] = json::array();
  booking[booking_field::kBookingDate] = now_iso;
  // `if_object` gives null when no user object is present, and the booking then gets no
  // "checkedInBy". Only the four listed keys are copied, so other fields of the user record do not
  // end up in the booking.
  if (const auto* user = context.signed_in.if_object()) {
    json::object by;
    for (const auto* key : {"id", "displayName", "username", "role"}) {
      if (const auto* value = user->if_contains(key)) by[key] = *value;
    }
    booking["checkedInBy"] = std::move(by);
  }
  return booking;
}

// Starts from a copy of the stored booking, so whatever `write_stay` does not touch, such as the
// services, the booking date and the receipt number, survives the update.
json::object updated_record(const json::object& stored, const RegistrationForm& form,
                            const StayInstants& stay, std::string_view customer_id,
                            std::string_view status, const FormCharges& charges,
                            const SaveContext& context) {
  json::object booking = stored;
  write_stay(booking, form, stay, customer_id, status, Clock::iso_utc(context.now_ms));
  if (form.advance_or_zero() > 0) {
    // A payment mode already stored wins over the form's; the form only fills in a missing one.
    const std::string mode = text_or_empty(stored, booking_field::kAdvancePaymentMode);
    booking[booking_field::kAdvancePaymentMode] = mode.empty() ? form.payment_mode : mode;
  }
  // The discount, its reason and the total bill are written only for a finished stay; for other
  // statuses these stored fields stay as they are.
  if (status == booking_status::kCheckedOut) {
    const double discount = kept_discount(form, stored);
    booking[booking_field::kDiscount] = number_value(discount);
    if (form.discount_reason.empty())
      booking.erase(booking_field::kDiscountReason);
    else
      booking[booking_field::kDiscountReason] = form.discount_reason;
    // What the rebuilt entries settle, so booking and books agree.
    const double gross = round_rupees(charges.total() - round_rupees(charges.advance));
    // With charges of 5000, an advance of 1000 and a discount of 500, gross is 4000 and the total
    // bill 3500.
    booking[booking_field::kTotalBill] = number_value(gross - round_rupees(discount));
  }
  return booking;
}

// Returns the room list with the statuses this save brings about. If a checked-in stay moves from
// rooms A and B to B and C, then A becomes available and B and C occupied. Rooms that are neither
// taken nor given back keep their status, as do all chosen rooms when the booking is not checked
// in.
json::array moved_rooms(const json::object& document, const std::vector<std::string>& selected,
                        const json::object* stored, std::string_view status) {
  json::array rooms = record_list(document, key::kRooms);
  const bool occupy = status == booking_status::kCheckedIn;
  // Only a stay that held its rooms gives back the ones it drops; an old
  // booking's rooms may be another guest's by now.
  const bool frees = stored != nullptr &&
                     text_or_empty(*stored, booking_field::kStatus) == booking_status::kCheckedIn;
  for (auto& entry : rooms) {
    auto* room = entry.if_object();
    if (room == nullptr) continue;
    const std::string id = record_id(*room);
    const bool chosen = std::find(selected.begin(), selected.end(), id) != selected.end();
    if (occupy && chosen)
      (*room)[catalogue_field::kStatus] = room_status::kOccupied;
    else if (frees && !chosen && booking_lists_room(*stored, id))
      (*room)[catalogue_field::kStatus] = room_status::kAvailable;
  }
  return rooms;
}

json::array ids_json(const std::vector<std::string>& ids) { return room_id_list(ids); }

}  // namespace

// A finished stay remains finished whatever the form says. An advance booking turns into a
// check-in once its arrival is due and it has rooms: due today with a room gives checked in, due
// today without one stays an advance. Outside advance mode the arrival date plays no part.
std::string_view registration_status(std::string_view stored_status, bool advance_mode,
                                     bool arrival_due, bool has_rooms) {
  if (stored_status == booking_status::kCheckedOut) return booking_status::kCheckedOut;
  if (advance_mode && !(arrival_due && has_rooms)) return booking_status::kAdvance;
  return booking_status::kCheckedIn;
}

// An empty scan is allowed. Otherwise the text must be a data URL of one of four image types with
// a base64 payload; only the declared type is compared, the picture itself is not decoded.
void check_id_scan(std::string_view data_url) {
  if (data_url.empty()) return;
  constexpr std::string_view kUnsupported =
      "Unsupported image type — please upload a JPEG, PNG, WebP, or GIF";
  constexpr std::string_view kMarker = ";base64,";
  const auto marker = data_url.find(kMarker);
  // Without the marker the type becomes empty and is refused below, so `marker` is a real position
  // by the time the payload is cut out.
  const std::string_view type = data_url.substr(0, marker == std::string_view::npos ? 0 : marker);
  if (type != "data:image/jpeg" && type != "data:image/png" && type != "data:image/webp" &&
      type != "data:image/gif")
    refuse(std::string(kUnsupported));
  const std::string_view payload = data_url.substr(marker + kMarker.size());
  if (!is_base64(payload)) refuse(std::string(kUnsupported));
  // Every 4 characters carry 3 bytes, less one for each '='. A payload of 8 characters ending in
  // "==" thus counts as 8 / 4 * 3 - 2 = 4 bytes.
  const std::size_t padding = payload.size() - std::min(payload.size(), payload.find('='));
  if (payload.size() / 4 * 3 - padding > kMaxScanBytes) refuse("Image is too large (max 5 MB)");
}

// Null means the form names no booking and so makes a new one; an id that is not found is refused
// instead of being treated as new. The result points into the document and is valid only while
// that stays unchanged. `bookings` is an optional index that replaces the search through the list.
const json::object* updated_booking(const json::object& document, const RegistrationForm& form,
                                    const IdPositions* bookings) {
  if (!form.booking_id) return nullptr;
  const auto& list = record_list(document, key::kBookings);
  const auto* stored = bookings != nullptr ? bookings->find(list, *form.booking_id)
                                           : find_record(list, *form.booking_id);
  if (stored == nullptr) refuse("Booking not found");
  return stored;
}

// Decided by the stored status alone: new bookings and checked-in stays need no passkey, while
// advances and finished stays do. A booking with no status reads as empty and needs one too.
bool registration_needs_passkey(const json::object* stored) {
  if (stored == nullptr) return false;
  const std::string status = text_or_empty(*stored, booking_field::kStatus);
  return status != booking_status::kCheckedIn;
}

SavedRegistration save_registration(const json::object& document, const RegistrationForm& form,
                                    const SaveContext& context) {
  check_figures(form);
  const json::object* stored = updated_booking(document, form);
  // Only advance mode may go without rooms.
  if (!form.advance_mode() && form.room_ids.empty())
    refuse("Please select at least one room for direct check-in");
  if (form.guest.name.empty() || form.guest.phone.empty())
    refuse("Please fill required guest details");
  check_rooms(document, form, stored);
  const StayInstants stay = form_instants(form);
  const FormCharges charges = form_charges(document, form, stored);
  check_id_scan(form.guest.id_proof_image);
  const std::string stored_status =
      stored != nullptr ? text_or_empty(*stored, booking_field::kStatus) : std::string();
  // Checked only for a finished stay, the one case in which the discount is written to the
  // booking. It has to come after the charges, whose total is the upper limit.
  if (stored_status == booking_status::kCheckedOut)
    check_discount(kept_discount(form, *stored), form.discount_reason, charges);

  SavedRegistration saved;
  json::array customers = record_list(document, key::kCustomers);
  saved.customer = upsert_guest(customers, form.guest);
  const std::string customer_id = record_id(saved.customer);
  // Compared with the local date, so a booking becomes due when the day changes here and not in
  // UTC.
  const bool due = form.arrival_date <= Clock::local_date(context.now_ms);
  const std::string status(
      registration_status(stored_status, form.advance_mode(), due, !form.room_ids.empty()));

  json::array bookings = record_list(document, key::kBookings);
  if (stored == nullptr) {
    // Reached only after the checks above, so a form they refuse draws no number.
    const auto drawn = draw_booking_serial(document, saved.set, context.now_ms);
    saved.booking = new_booking(drawn.number, form, stay, customer_id, status, context);
    bookings.push_back(saved.booking);
  } else {
    saved.booking = updated_record(*stored, form, stay, customer_id, status, charges, context);
    // The index can be dereferenced because `updated_booking` found this id in the same list.
    bookings[*record_index(bookings, *form.booking_id)] = saved.booking;
  }
  const std::string id = record_id(saved.booking);
  const std::string guest_name = form.guest.name.empty() ? "Guest" : form.guest.name;

  std::vector<AuditNote> notes;
  const double advance = form.advance_or_zero();
  if (stored == nullptr) {
    AuditNote note{"booking", "create", "New booking " + id + " — " + guest_name, {}};
    note.options.entity_id = id;
    if (advance > 0) note.options.amount = advance;
    note.options.metadata = json::object{
        {"status", status}, {"rooms", ids_json(form.room_ids)}, {"advance", number_value(advance)}};
    notes.push_back(std::move(note));
  } else {
    notes.push_back(
        {"booking",
         "update",
         "Booking " + id + " updated — " + guest_name,
         {.entity_id = id,
          .metadata = json::object{{"status", status}, {"rooms", ids_json(form.room_ids)}}}});
  }

  // Holds a reference to `saved.booking`, which therefore has to be complete by now and stay
  // unchanged until both postings are done.
  const PostingContext posting{saved.booking,    stored,  guest_name,
                               form.guest.phone, charges, context.now_ms};
  auto ledgers = post_registration_ledgers(record_list(document, key::kTransactions), posting);
  // Works on the transactions the ledger step has just returned, so both sets of postings end up
  // in one list.
  auto stock = deduct_addon_stock(document, ledgers.transactions, posting);
  const bool posted = !ledgers.audit.empty();
  for (auto& note : ledgers.audit) notes.push_back(std::move(note));
  saved.notices = std::move(ledgers.notices);

  saved.set[key::kCustomers] = std::move(customers);
  saved.set[key::kBookings] = std::move(bookings);
  saved.set[key::kRooms] = moved_rooms(document, form.room_ids, stored, status);
  if (stock.changed) {
    saved.set[key::kInventory] = std::move(stock.inventory);
    saved.set[key::kInventoryLogs] = std::move(stock.logs);
  }
  // Ledger postings count as made when they brought at least one audit note. Without such a note
  // and without a stock change, the transactions are left out of the write.
  if (stock.changed || posted) saved.set[key::kTransactions] = std::move(ledgers.transactions);
  json::value audit_logs = document.contains(key::kAuditLogs) ? document.at(key::kAuditLogs)
                                                              : json::value(json::array());
  bool audited = false;
  for (const auto& note : notes) {
    // A note may yield no entry and is then skipped; the audit log joins the write only if at
    // least one note gave an entry.
    if (auto entry = context.audit_entry(note)) {
      audit_logs = prepend_audit_entry(&audit_logs, std::move(*entry));
      audited = true;
    }
  }
  if (audited) saved.set[key::kAuditLogs] = std::move(audit_logs);
  return saved;
}

}  // namespace roomvale::frontoffice
