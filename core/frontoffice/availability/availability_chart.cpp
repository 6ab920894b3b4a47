/*
 * Works out how many rooms of each type are free on each night of a date range. free_rooms does
 * the counting: it lists the nights, maps rooms to their types, adds up what in-house and reserved
 * stays take, and subtracts that from the rooms there are. availability_chart turns the result
 * into JSON, and overbooked_night looks in it for the first night that cannot hold some more
 * rooms. Days are handled as "yyyy-MM-dd" text, whose alphabetical order is also date order.
 */
#include "core/frontoffice/availability/availability_chart.hpp"

#include <algorithm>
#include <boost/json/array.hpp>
#include <string>
#include <unordered_map>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// The local day of a stored instant, "yyyy-MM-dd"; empty when unreadable.
std::string local_day(const json::object& booking, std::string_view field) {
  const auto instant = booking_instant(booking, field);
  // An empty day sorts before every date: as an arrival it reaches back to the first chart night,
  // and as a reservation's check-out it takes no night at all.
  return instant ? Clock::local_date(*instant) : std::string();
}

struct Chart {
  std::vector<std::string> dates;
  std::unordered_map<std::string, std::vector<double>> taken;  // by room type id

  // Adds `count` rooms of `type` on every chart night in [first, end).
  void take(const std::string& type, std::string_view first, std::string_view end, double count) {
    auto& nights = taken[type];
    // The first stay of a type creates its row of zeros, one per chart night, so a type nobody has
    // taken has no entry here.
    if (nights.empty()) nights.assign(dates.size(), 0);
    for (std::size_t i = 0; i < dates.size(); ++i) {
      // The check-out day is left out: a stay from the 5th to the 7th takes the nights of the 5th
      // and 6th, and the room is free again on the 7th.
      if (dates[i] >= first && dates[i] < end) nights[i] += count;
    }
  }
};

}  // namespace

FreeRooms free_rooms(const json::object& document, std::string_view from, int days,
                     std::string_view today, const StaysTakingRooms& stays) {
  const LocalDateTime first = typed_calendar_date(from);
  Chart chart;
  for (int i = 0; i < days; ++i)
    chart.dates.push_back(Clock::local_date(Clock::from_local(first) + i * kDayMs));

  std::unordered_map<std::string, std::string> type_of_room;
  std::unordered_map<std::string, double> rooms_of_type;
  for (const auto& value : record_list(document, key::kRooms)) {
    if (!value.is_object()) continue;
    const std::string type = text_or_empty(value.get_object(), catalogue_field::kTypeId);
    type_of_room[record_id(value.get_object())] = type;
    // Rooms without a type are gathered under the empty id.
    rooms_of_type[type] += 1;
  }

  const auto& bookings = record_list(document, key::kBookings);
  const auto take_rooms = [&](const json::object& booking, std::string_view first_night,
                              std::string_view end) {
    for (const auto& room_id : booking_room_ids(booking)) {
      const auto type = type_of_room.find(room_id);
      // A booked room that is no longer in the room list has no type and takes nothing from the
      // chart.
      if (type != type_of_room.end()) chart.take(type->second, first_night, end, 1);
    }
  };
  // The day after today: an overstaying guest still holds the room tonight.
  const std::string tomorrow = Clock::local_date(
      Clock::from_local(*read_calendar_date(today.empty() ? from : today)) + kDayMs);
  // The later of the two ends counts. If today is the 10th, a guest due out on the 9th is held
  // until the 11th and so takes tonight, while one due out on the 13th keeps that date. The
  // positions index this document's booking list, so the stays must have been worked out from the
  // same document.
  for (const std::size_t at : stays.in_house) {
    const auto* booking = bookings[at].if_object();
    if (booking == nullptr) continue;
    const std::string check_out = local_day(*booking, booking_field::kCheckOutDate);
    take_rooms(*booking, local_day(*booking, booking_field::kCheckInDate),
               std::max(check_out, tomorrow));
  }
  for (const std::size_t at : stays.reserved) {
    const auto* booking = bookings[at].if_object();
    if (booking == nullptr) continue;
    const std::string arrival = local_day(*booking, booking_field::kCheckInDate);
    const std::string check_out = local_day(*booking, booking_field::kCheckOutDate);
    // Assigned rooms decide the type, one per room; the requested type and count are used only
    // while no room has been assigned.
    if (!booking_room_ids(*booking).empty()) {
      take_rooms(*booking, arrival, check_out);
    } else if (const std::string type = text_or_empty(*booking, booking_field::kRoomTypeId);
               !type.empty()) {
      const double count = number_or_zero(*booking, booking_field::kRoomCount);
      // A missing, zero or negative count still takes one room.
      chart.take(type, arrival, check_out, count > 0 ? count : 1);
    }
  }

  // Every listed type gets a row, even one with no rooms, which shows 0. Stays of a type not in
  // the list do not appear.
  FreeRooms out{chart.dates, {}};
  for (const auto& value : record_list(document, key::kRoomTypes)) {
    if (!value.is_object()) continue;
    const json::object& type = value.get_object();
    FreeRooms::Type row{record_id(type), text_or_empty(type, catalogue_field::kName), 0, {}};
    if (const auto rooms = rooms_of_type.find(row.id); rooms != rooms_of_type.end())
      row.rooms = rooms->second;
    const auto taken = chart.taken.find(row.id);
    // The result may go below zero: three rooms with four taken give -1. It is not cut off at 0,
    // so an existing shortage stays visible to callers.
    for (std::size_t i = 0; i < chart.dates.size(); ++i)
      row.free.push_back(row.rooms - (taken != chart.taken.end() ? taken->second[i] : 0));
    out.types.push_back(std::move(row));
  }
  return out;
}

json::object availability_chart(const json::object& document, std::string_view from, int days,
                                std::string_view today, const StaysTakingRooms& stays) {
  const FreeRooms chart = free_rooms(document, from, days, today, stays);
  json::array types;
  for (const auto& type : chart.types) {
    json::array free;
    // Keeps the order of the dates, so the n-th number belongs to the n-th date in the answer.
    for (const double count : type.free) free.push_back(number_value(count));
    types.push_back(json::object{{"roomTypeId", type.id},
                                 {"name", type.name},
                                 {"rooms", number_value(type.rooms)},
                                 {"free", std::move(free)}});
  }
  json::array dates;
  for (const auto& date : chart.dates) dates.emplace_back(date);
  return {{"dates", std::move(dates)}, {"types", std::move(types)}};
}

// `count` comes on top of what `stays` already takes, so a booking that is being checked must not
// be among them, or its rooms are counted twice.
std::optional<std::string> overbooked_night(const json::object& document, std::string_view type_id,
                                            std::string_view from, int nights, double count,
                                            std::string_view today, const StaysTakingRooms& stays) {
  const FreeRooms chart = free_rooms(document, from, nights, today, stays);
  for (const auto& type : chart.types) {
    if (type.id != type_id) continue;
    for (std::size_t i = 0; i < type.free.size(); ++i) {
      // Nights run in date order, so the earliest short one is returned. With one room free and a
      // count of 2 the result is -1 and that date is the answer; a count of 1 just fits.
      if (type.free[i] - count < 0) return chart.dates[i];
    }
  }
  // Also reached when no listed type has this id, so an empty answer does not prove that the type
  // exists.
  return std::nullopt;
}

}  // namespace roomvale::frontoffice
