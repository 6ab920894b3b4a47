#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/frontoffice/stays/stay_indexes.hpp"

// The registration form as the core receives and answers it
// (`RegistrationForm` in docs/commands.md): the guest, the stay and the
// money of one booking, new or loaded.
namespace roomvale::frontoffice {

inline constexpr std::string_view kModeDirect = "Direct";
inline constexpr std::string_view kModeAdvance = "Advance";

struct GuestEntry {
  std::optional<std::string> id;
  std::string name, phone, email, id_proof_type, id_proof_no, id_proof_image, address, pincode,
      vehicle_no;
};

struct RegistrationForm {
  std::optional<std::string> booking_id;
  std::string mode{kModeDirect};
  std::vector<std::string> room_ids;
  GuestEntry guest;
  std::string arrival_date, check_out_date;  // yyyy-MM-dd
  std::string arrival_time, check_out_time;  // HH:mm or ""
  std::optional<double> advance;
  std::string payment_mode{"Cash"};
  std::optional<double> males, females, children;
  std::string coming_from, going_to, purpose_of_visit, reference_by;
  std::vector<std::pair<std::string, double>> addons;  // add-on id → quantity, as given
  std::optional<double> discount;
  std::string discount_reason, narration;
  // A reservation that holds no room yet: how many rooms of which type.
  std::optional<std::string> room_type_id;
  double room_count = 1;

  bool advance_mode() const { return mode == kModeAdvance; }
  // Priced and counted by its room type rather than by rooms.
  bool reserves_by_type() const { return advance_mode() && room_ids.empty() && room_type_id; }
  double advance_or_zero() const { return advance.value_or(0); }
};

// Reads a form sent by the view and cleans its texts as the form does
// (phone, pincode, vehicle and ID number; name, narration and reason
// trimmed, narration cut to 300 and reason to 120 characters; add-ons at 0
// dropped; Advance mode holds no rooms). Every key must be present with its
// JSON type, else "Invalid registration form: {key}" (invalid); "Direct" /
// "Advance", "Cash" / "Online" / "Bank" and numbers not below 0 likewise.
RegistrationForm read_registration_form(const boost::json::object& given);

boost::json::object registration_form_json(const RegistrationForm& form);

// A new registration at `now_ms`: arrival now, check-out 24 hours later at
// 11:00, one male guest, paid in cash, Aadhaar as ID.
RegistrationForm new_registration_form(std::int64_t now_ms);

struct LoadedForm {
  RegistrationForm form;
  bool guest_missing = false;  // the booking's guest record is gone
};
// `booking` loaded into the form, its guest from `document` (through
// `customers`, the customers by id, when the caller keeps them).
LoadedForm booking_registration_form(const boost::json::object& document,
                                     const boost::json::object& booking,
                                     const IdPositions* customers = nullptr);

}  // namespace roomvale::frontoffice
