/*
 * Prices a registration form against the catalogue held in the store document. The form's dates
 * become instants, their distance gives the nights, and the nights multiply the room prices before
 * add-ons, stored services, advance and discount are filled in. Nothing is kept between calls, so
 * the same form can come to a different sum once a catalogue price changes. Receipts round their
 * nights differently, so the two counts can differ for one stay.
 */
#include "core/frontoffice/registration/registration_charges.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

constexpr double kDayMs = 24.0 * 60 * 60 * 1000;

// The dereference at the end relies on refuse throwing, so each caller passes the full sentence
// the user will see.
std::int64_t instant(std::string_view date, std::string_view time, std::string_view blank_time,
                     const char* refusal) {
  const auto at = local_instant(date, time.empty() ? blank_time : time);
  if (!at) refuse(refusal);
  return *at;
}

}  // namespace

// Braced initialisers run left to right, so when both dates are bad the arrival message is the one
// raised.
StayInstants form_instants(const RegistrationForm& form) {
  return {instant(form.arrival_date, form.arrival_time, "12:00",
                  "Please enter a valid arrival date and time"),
          instant(form.check_out_date, form.check_out_time, "11:00",
                  "Please enter a valid check-out date and time")};
}

// A started day counts whole: 12:00 to 11:00 two days later is 47 hours and gives 2, while leaving
// at 13:00 makes 49 hours and gives 3. A check-out before arrival still gives 1.
double form_nights(const StayInstants& stay) {
  return std::max(1.0,
                  std::ceil(static_cast<double>(stay.check_out_ms - stay.arrival_ms) / kDayMs));
}

// Rounds to the nearest day, so a 23-hour or 25-hour day at a clock change still counts as 1,
// where rounding up would turn 25 hours into 2.
double receipt_nights(std::int64_t arrival_ms, std::int64_t check_out_ms) {
  return std::max(1.0, std::floor(static_cast<double>(check_out_ms - arrival_ms) / kDayMs + 0.5));
}

FormCharges form_charges(const json::object& document, const RegistrationForm& form,
                         const json::object* stored) {
  FormCharges charges;
  charges.nights = form_nights(form_instants(form));
  const auto& rooms = record_list(document, key::kRooms);
  const auto& types = record_list(document, key::kRoomTypes);
  for (const auto& id : form.room_ids) {
    const auto* room = find_record(rooms, id);
    const auto* type = room != nullptr
                           ? find_record(types, text_or_empty(*room, catalogue_field::kTypeId))
                           : nullptr;
    // A room or type that is no longer in the catalogue adds nothing here, whereas an unknown type
    // in a reservation by type is refused below.
    if (type != nullptr) charges.rooms += catalogue_price(*type) * charges.nights;
  }
  if (form.reserves_by_type()) {
    const auto* type = find_record(types, *form.room_type_id);
    if (type == nullptr) refuse("Room type not found");
    // For example, a price of 2000 for 2 nights and 3 rooms adds 12000.
    charges.rooms += catalogue_price(*type) * charges.nights * form.room_count;
  }
  const auto& addons = record_list(document, key::kAddons);
  for (const auto& [id, quantity] : form.addons) {
    const auto* addon = find_record(addons, id);
    if (addon == nullptr) refuse("Add-on not found");
    charges.addons += catalogue_price(*addon) * quantity;
  }
  if (stored != nullptr) {
    const auto& services = record_list(document, key::kServices);
    for (const auto& use : booking_services(*stored)) {
      // A service since removed from the catalogue is skipped instead of refused, so an old
      // booking can still be priced.
      if (const auto* service = find_record(services, use.id))
        charges.services += catalogue_price(*service) * use.quantity;
    }
  }
  charges.advance = form.advance_or_zero();
  charges.discount = form.discount.value_or(0);
  return charges;
}

json::object quote_json(const FormCharges& charges) {
  return {{"nights", number_value(charges.nights)},
          {"roomCharges", number_value(charges.rooms)},
          {"addonCharges", number_value(charges.addons)},
          {"serviceCharges", number_value(charges.services)},
          {"total", number_value(charges.total())},
          {"advance", number_value(charges.advance)},
          {"discount", number_value(charges.discount)},
          {"balance", number_value(charges.balance())}};
}

}  // namespace roomvale::frontoffice
