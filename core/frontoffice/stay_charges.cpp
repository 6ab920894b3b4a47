/*
 * Works out what a booking costs by looking its rooms, add-ons and services up in the document's
 * catalogue lists. stay_charges fills a StayCharges with one line per charge, and the total
 * methods add those lines up on each call, so they follow later changes to the lines. The shorter
 * overload only supplies the night count from stay_nights.
 */
#include "core/frontoffice/stay_charges.hpp"

#include <algorithm>
#include <cmath>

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

double sum(const std::vector<ExtraCharge>& lines) {
  double total = 0;
  for (const auto& line : lines) total += line.amount;
  return total;
}

// An item gone from the catalogue still yields a line with its quantity, at amount 0 and with
// known set to false, so the result has one line per use, in the same order.
std::vector<ExtraCharge> extra_charges(const json::array& catalogue,
                                       const std::vector<ExtraUse>& uses) {
  std::vector<ExtraCharge> lines;
  for (const auto& use : uses) {
    const auto* item = find_record(catalogue, use.id);
    const double price = item != nullptr ? catalogue_price(*item) : 0;
    lines.push_back({item != nullptr ? text_or_empty(*item, catalogue_field::kName) : "Unknown",
                     use.quantity, price * use.quantity, item != nullptr});
  }
  return lines;
}

}  // namespace

double stay_nights(const json::object& booking) {
  const auto in = booking_instant(booking, booking_field::kCheckInDate);
  const auto out = booking_instant(booking, booking_field::kCheckOutDate);
  if (!in || !out) return 1;
  // Any started day is billed in full: 49 hours is 2.04 days, hence 3 nights. The lower bound of 1
  // also absorbs a check-out that precedes the check-in.
  return std::max(1.0, std::ceil(static_cast<double>(*out - *in) / kDayMs));
}

double StayCharges::room_total() const {
  double total = 0;
  for (const auto& room : rooms) total += room.amount;
  return total;
}

double StayCharges::addon_total() const { return sum(addons); }
double StayCharges::service_total() const { return sum(services); }

StayCharges stay_charges(const json::object& document, const json::object& booking,
                         bool with_services) {
  return stay_charges(document, booking, with_services, stay_nights(booking));
}

StayCharges stay_charges(const json::object& document, const json::object& booking,
                         bool with_services, double nights) {
  StayCharges charges;
  charges.nights = nights;
  const auto& rooms = record_list(document, key::kRooms);
  const auto& types = record_list(document, key::kRoomTypes);
  for (const auto& room_id : booking_room_ids(booking)) {
    const auto* room = find_record(rooms, room_id);
    // A vanished room drops out entirely, whereas a room whose type has vanished keeps its line at
    // amount 0.
    if (room == nullptr) continue;
    const auto* type = find_record(types, text_or_empty(*room, catalogue_field::kTypeId));
    // The amount already includes the nights, so changing charges.nights afterwards would not
    // reprice the rooms.
    charges.rooms.push_back(
        {room_number(*room), type != nullptr ? text_or_empty(*type, catalogue_field::kName) : "",
         (type != nullptr ? catalogue_price(*type) : 0) * charges.nights});
  }
  charges.addons = extra_charges(record_list(document, key::kAddons), booking_addons(booking));
  if (with_services) {
    charges.services =
        extra_charges(record_list(document, key::kServices), booking_services(booking));
  }
  return charges;
}

}  // namespace roomvale::frontoffice
