#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/frontoffice/registration/registration_form.hpp"
#include "core/frontoffice/registration/registration_postings.hpp"

// Saving the registration form: the checks, the guest, the booking, the
// rooms, the postings and the stock, computed from one document for one
// write.
namespace roomvale::frontoffice {

// Updating a checked-out booking keeps it checked out; otherwise Direct
// checks in, and Advance reserves unless the guest is due (arrival today
// or earlier) and has a room.
std::string_view registration_status(std::string_view stored_status, bool advance_mode,
                                     bool arrival_due, bool has_rooms);

// An ID scan is a data URL of a JPEG, PNG, WebP or GIF image of at most
// 5 × 1024 × 1024 bytes; an empty text is no scan. Refused (invalid):
// "Unsupported image type — please upload a JPEG, PNG, WebP, or GIF",
// "Image is too large (max 5 MB)".
void check_id_scan(std::string_view data_url);

// The stored booking a form updates, or null for a new one (found through
// `bookings`, the bookings by id, when the caller keeps them). Refused
// (invalid): "Booking not found".
const boost::json::object* updated_booking(const boost::json::object& document,
                                           const RegistrationForm& form,
                                           const IdPositions* bookings = nullptr);

// Whether saving the form over `stored` needs the passkey while the lock
// is on: updates of reservations and of finished stays.
bool registration_needs_passkey(const boost::json::object* stored);

struct SaveContext {
  std::int64_t now_ms = 0;
  boost::json::value signed_in;  // the user's public record, or null
  // Makes the stored audit entry of a note; nullopt when it cannot be made.
  std::function<std::optional<boost::json::object>(const AuditNote&)> audit_entry;
};

struct SavedRegistration {
  boost::json::object set;  // every key the write commits
  boost::json::object booking;
  boost::json::object customer;
  std::vector<std::string> notices;
};

// Validates in the form's order (rooms for Direct, name and phone, the
// rooms' availability, dates, add-ons, the ID scan, a finished stay's
// discount), then builds every changed list. Throws CommandError (invalid)
// with the form's messages; nothing is built then.
SavedRegistration save_registration(const boost::json::object& document,
                                    const RegistrationForm& form, const SaveContext& context);

}  // namespace roomvale::frontoffice
