/*
 * Prices stays against a CatalogueIndex, which maps ids to catalogue records so that many bookings
 * can be priced without searching the lists each time. stay_charges resolves a booking's rooms,
 * add-ons and services through the index and stores one line per charge; the total methods sum
 * those lines when asked. The document overload builds a temporary index and delegates. The index
 * holds pointers into the document, while the resulting StayCharges holds its own strings and
 * numbers.
 */
#include "core/frontoffice/stays/stay_charges.hpp"

#include <algorithm>
#include <cmath>

#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/field_views.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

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

// find_item takes an id and returns the record or nullptr, which lets add-ons and services share
// this code. A null result still produces a line, named "Unknown" and priced at 0.
template <typename Find>
std::vector<ExtraCharge> extra_charges(Find find_item, const std::vector<ExtraUse>& uses) {
  std::vector<ExtraCharge> lines;
  for (const auto& use : uses) {
    const json::object* item = find_item(use.id);
    const double price = item != nullptr ? catalogue_price(*item) : 0;
    lines.push_back({item != nullptr ? text_or_empty(*item, catalogue_field::kName) : "Unknown",
                     use.quantity, price * use.quantity, item != nullptr});
  }
  return lines;
}

}  // namespace

CatalogueIndex::CatalogueIndex(const json::object& document) {
  const auto fill = [&document](Index& index, std::string_view list_key) {
    const auto& list = record_list(document, list_key);
    index.reserve(list.size());
    // Entries that are not objects are skipped. emplace leaves an existing key alone, which is
    // what makes the first record win for a repeated id.
    for (const auto& entry : list)
      if (const auto* record = entry.if_object()) index.emplace(record_id_view(*record), record);
  };
  fill(rooms_, key::kRooms);
  fill(types_, key::kRoomTypes);
  fill(addons_, key::kAddons);
  fill(services_, key::kServices);
}

const json::object* CatalogueIndex::find(const Index& index, std::string_view id) {
  const auto found = index.find(id);
  return found != index.end() ? found->second : nullptr;
}

double stay_nights(const json::object& booking) {
  const auto in = booking_instant(booking, booking_field::kCheckInDate);
  const auto out = booking_instant(booking, booking_field::kCheckOutDate);
  if (!in || !out) return 1;
  // Part days round up, so 26 hours bills 2 nights, and a check-out before the check-in still
  // bills 1.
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
                         bool with_services, std::optional<double> nights) {
  // The temporary index lives until the call returns, which is long enough because the charges
  // keep no pointers into it. Callers pricing many bookings save work by holding one index.
  return stay_charges(CatalogueIndex(document), booking, with_services, nights);
}

StayCharges stay_charges(const CatalogueIndex& catalogue, const json::object& booking,
                         bool with_services, std::optional<double> nights) {
  StayCharges charges;
  // A count given by the caller is used exactly as passed; the minimum of one night applies only
  // to the booking's own count.
  charges.nights = nights.value_or(stay_nights(booking));
  for (const auto& room_id : booking_room_ids(booking)) {
    const auto* room = catalogue.room(room_id);
    // A missing room leaves no line, but a missing type below keeps the room's line with an empty
    // type name and amount 0.
    if (room == nullptr) continue;
    const auto* type = catalogue.room_type(text_view(*room, catalogue_field::kTypeId));
    charges.rooms.push_back({room_number(*room),
                             type != nullptr ? text_or_empty(*type, catalogue_field::kName) : "",
                             (type != nullptr ? catalogue_price(*type) : 0) * charges.nights});
  }
  charges.addons = extra_charges([&](std::string_view id) { return catalogue.addon(id); },
                                 booking_addons(booking));
  // Without this flag the services list stays empty, and total() then leaves services out as well.
  if (with_services) {
    charges.services = extra_charges([&](std::string_view id) { return catalogue.service(id); },
                                     booking_services(booking));
  }
  return charges;
}

}  // namespace roomvale::frontoffice
