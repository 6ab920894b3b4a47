/*
 * Turns the loosely typed fields of a booking's JSON record into numbers, instants, ids and
 * printable dates. Only the rounding of money changes a booking; everything else returns new
 * values. The two date texts share one path: the field is parsed to an instant, moved to local
 * time, then formatted.
 */
#include "core/store/records/booking.hpp"

#include <cstdio>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::store {

double booking_money(const boost::json::object& booking, std::string_view field) {
  return number_or_zero(booking, field);
}

bool round_booking_money(boost::json::object& booking) {
  bool replaced = false;
  for (const auto field : kBookingMoneyFields) {
    auto* value = find_field(booking, field);
    const auto amount = numeric_value(value);
    // Whole amounts keep their stored form, so the text "1200" stays a text, while 1250.5 or the
    // text "1250.5" becomes the number 1251. A second run therefore finds nothing to replace.
    if (!amount || is_whole(*amount)) continue;
    *value = number_value(round_rupees(*amount));
    replaced = true;
  }
  return replaced;
}

std::vector<std::string> booking_room_ids(const boost::json::object& booking) {
  std::vector<std::string> ids;
  for (const auto& id : record_list(booking, booking_field::kRoomIds)) {
    // Entries that are not texts are dropped, so the result can be shorter than the stored list.
    // Duplicates are kept.
    if (id.is_string()) ids.emplace_back(id.get_string());
  }
  return ids;
}

bool booking_lists_room(const boost::json::object& booking, std::string_view room_id) {
  for (const auto& id : record_list(booking, booking_field::kRoomIds)) {
    // Ids must match exactly, including case, and the search ends at the first match.
    if (id.is_string() && id.get_string() == room_id) return true;
  }
  return false;
}

std::optional<std::int64_t> booking_instant(const boost::json::object& booking,
                                            std::string_view field) {
  const auto* value = find_field(booking, field);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return parse_iso_instant(value->get_string());
}

double booking_members(const boost::json::object& booking, std::string_view who) {
  const auto* members = object_field(booking, booking_field::kMembers);
  // A booking without a `members` object counts as 0, like one whose object lacks the asked field.
  return members != nullptr ? number_or_zero(*members, who) : 0;
}

namespace {

// Add-ons and services differ only in the list's key and the name of the id field, so both are
// read here. An object without a quantity still yields an entry, with quantity 0.
std::vector<ExtraUse> extra_uses(const boost::json::object& booking, std::string_view list_key,
                                 std::string_view id_key) {
  std::vector<ExtraUse> uses;
  for (const auto& entry : record_list(booking, list_key)) {
    if (!entry.is_object()) continue;
    const auto& use = entry.get_object();
    uses.push_back({text_or_empty(use, id_key), number_or_zero(use, "quantity")});
  }
  return uses;
}

}  // namespace

std::vector<ExtraUse> booking_addons(const boost::json::object& booking) {
  return extra_uses(booking, booking_field::kAddons, "addonId");
}

std::vector<ExtraUse> booking_services(const boost::json::object& booking) {
  return extra_uses(booking, booking_field::kServices, "serviceId");
}

std::optional<std::string> stay_short_date(const boost::json::object& booking,
                                           std::string_view field) {
  const auto ms = booking_instant(booking, field);
  if (!ms) return std::nullopt;
  // The day is taken in local time: 20:00 UTC on 4 March prints as 5 March where the clock is 5:30
  // ahead.
  return short_date_text(Clock::to_local(*ms));
}

std::optional<std::string> stay_numeric_date(const boost::json::object& booking,
                                             std::string_view field) {
  const auto ms = booking_instant(booking, field);
  if (!ms) return std::nullopt;
  const auto day = Clock::to_local(*ms);
  // "05-03-2026" needs 10 characters and a terminator; `snprintf` cuts anything longer than the
  // buffer instead of running past it.
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day.day, day.month, day.year);
  return text;
}

}  // namespace roomvale::store
