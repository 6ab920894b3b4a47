/*
 * Prices a registration form from the document's catalogue and turns its typed local dates and
 * times into instants. form_charges drives the work: form_instants reads both ends of the stay,
 * form_nights turns them into billed nights, and the rooms, add-ons and stored services are then
 * summed from catalogue prices. quote_json writes the result out, asking FormCharges for the total
 * and balance. Unusable dates and unknown add-ons end in a CommandError, while an unknown room,
 * room type or service adds nothing.
 */
#include "core/frontoffice/registration_charges.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/date_text.hpp"
#include "core/store/document/booking.hpp"
#include "core/store/document/catalogue.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/json_fields.hpp"
#include "core/store/document/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

constexpr double kDayMs = 24.0 * 60 * 60 * 1000;

// Accepts exactly HH:MM on a 24-hour clock: "09:30" gives {9, 30}, while "9:30" and "24:00" give
// nullopt. The length test comes first because the fixed indexes after it rely on five characters.
std::optional<std::pair<int, int>> read_clock(std::string_view typed) {
  if (typed.size() != 5 || typed[2] != ':') return std::nullopt;
  for (const std::size_t at : {0u, 1u, 3u, 4u}) {
    if (typed[at] < '0' || typed[at] > '9') return std::nullopt;
  }
  const int hour = (typed[0] - '0') * 10 + (typed[1] - '0');
  const int minute = (typed[3] - '0') * 10 + (typed[4] - '0');
  if (hour > 23 || minute > 59) return std::nullopt;
  return std::pair{hour, minute};
}

// Only an empty time takes the default; a time that is typed but malformed is refused with the
// caller's message.
std::int64_t instant(std::string_view date, std::string_view time, std::string_view blank_time,
                     const char* refusal) {
  const auto at = local_instant(date, time.empty() ? blank_time : time);
  if (!at) throw CommandError(ErrorKind::Invalid, refusal);
  return *at;
}

}  // namespace

std::optional<std::int64_t> local_instant(std::string_view date, std::string_view time) {
  auto day = read_calendar_date(date);
  const auto clock = read_clock(time);
  if (!day || !clock) return std::nullopt;
  day->hour = clock->first;
  day->minute = clock->second;
  // Seconds and milliseconds are cleared so the instant falls on the typed minute exactly.
  day->second = 0;
  day->millisecond = 0;
  return Clock::from_local(*day);
}

std::string local_clock_text(std::int64_t ms) {
  const auto local = Clock::to_local(ms);
  // Keeps the last two decimal digits and pads with a zero, so 7 becomes "07".
  const auto two = [](int n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; };
  return two(local.hour) + ":" + two(local.minute);
}

// With both times blank, a stay to the next day runs from 12:00 to 11:00, nominally 23 hours,
// which still bills one night. The arrival is read first, so its message wins when both ends are
// wrong.
StayInstants form_instants(const RegistrationForm& form) {
  return {instant(form.arrival_date, form.arrival_time, "12:00",
                  "Please enter a valid arrival date and time"),
          instant(form.check_out_date, form.check_out_time, "11:00",
                  "Please enter a valid check-out date and time")};
}

double form_nights(const StayInstants& stay) {
  // Each started day counts: 25 hours is 2 nights. The floor of 1 covers a check-out at or before
  // the arrival.
  return std::max(1.0, std::ceil(static_cast<double>(stay.check_out_ms - stay.arrival_ms) / kDayMs));
}

// Rounds to the nearest day, halves up, unlike form_nights: 25 hours gives 1 night here but 2
// there, and 36 hours gives 2.
double receipt_nights(std::int64_t arrival_ms, std::int64_t check_out_ms) {
  return std::max(1.0, std::floor(static_cast<double>(check_out_ms - arrival_ms) / kDayMs + 0.5));
}

FormCharges form_charges(const json::object& document, const RegistrationForm& form,
                         const json::object* stored) {
  FormCharges charges;
  // Reading the dates first means a bad date is reported ahead of an unknown add-on.
  charges.nights = form_nights(form_instants(form));
  const auto& rooms = record_list(document, key::kRooms);
  const auto& types = record_list(document, key::kRoomTypes);
  for (const auto& id : form.room_ids) {
    const auto* room = find_record(rooms, id);
    const auto* type =
        room != nullptr ? find_record(types, text_or_empty(*room, catalogue_field::kTypeId)) : nullptr;
    if (type != nullptr) charges.rooms += catalogue_price(*type) * charges.nights;
  }
  const auto& addons = record_list(document, key::kAddons);
  for (const auto& [id, quantity] : form.addons) {
    const auto* addon = find_record(addons, id);
    if (addon == nullptr) throw CommandError(ErrorKind::Invalid, "Add-on not found");
    charges.addons += catalogue_price(*addon) * quantity;
  }
  // Services are taken from the stored booking rather than the form, so a new booking has no
  // service charges.
  if (stored != nullptr) {
    const auto& services = record_list(document, key::kServices);
    for (const auto& use : booking_services(*stored)) {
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
