/*
 * Reads, checks and rebuilds the backup schedule record without touching the store. Stored values
 * are read leniently, with defaults for what is missing, while values typed into the form are
 * refused when out of range. The view, the saved record and the audit texts share the same field
 * readers, so they agree on those defaults.
 */
#include "core/startup/backup_settings.hpp"

#include <algorithm>
#include <cmath>

#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::startup {
namespace {

namespace json = boost::json;
using namespace backup_field;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Expects digits alone; the callers pass at most two, so the int cannot overflow.
int digits_value(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The static empty object gives a missing or malformed record something lasting to refer to.
// Otherwise the result points into `stored`, which must outlive it.
const json::object& as_record(const json::value& stored) {
  static const json::object kEmpty;
  return stored.is_object() ? stored.get_object() : kEmpty;
}

double interval_of(const json::object& record) {
  return store::numeric_value(store::find_field(record, kIntervalMinutes)).value_or(1.0);
}

}  // namespace

// The colon's place fixes the length: "9:05" has it at 1 and 4 characters, while "9:5" and
// "123:45" fail. Values are not limited, so "24:00" is read as 24 and 0.
std::optional<ClockTime> read_daily_time(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  const auto hours = text.substr(0, colon);
  const auto minutes = text.substr(colon + 1);
  if (!std::all_of(hours.begin(), hours.end(), is_digit) ||
      !std::all_of(minutes.begin(), minutes.end(), is_digit)) {
    return std::nullopt;
  }
  return ClockTime{digits_value(hours), digits_value(minutes)};
}

bool is_valid_daily_time(std::string_view text) {
  const auto time = read_daily_time(text);
  return time && time->hours <= 23 && time->minutes <= 59;
}

json::object settings_view(const json::value& stored) {
  const json::object& record = as_record(stored);
  return {{kIntervalMinutes, store::number_value(interval_of(record))},
          {kDailyTime, store::text_or_empty(record, kDailyTime)},
          {kLastDailyBackup, store::text_or_empty(record, kLastDailyBackup)}};
}

json::object saved_settings(const json::value& stored, double interval_minutes,
                            std::string_view daily_time) {
  // The finite test comes first so that NaN and infinity become 0 and are refused below. 0.9 also
  // becomes 0, while 1440.7 becomes 1440 and passes.
  const double interval =
      std::isfinite(interval_minutes) ? std::max(0.0, std::floor(interval_minutes)) : 0.0;
  if (interval < 1) refuse("Backup interval must be at least 1 minute");
  // The panel's own range: a day at most.
  if (interval > 1440) refuse("Backup interval must be at most 1440 minutes (a day)");
  const std::string daily = trimmed(daily_time);
  if (!daily.empty() && !is_valid_daily_time(daily)) {
    refuse("Daily time must be HH:MM in 24-hour format (e.g. 23:30)");
  }
  const json::object& previous = as_record(stored);
  // Starts from the stored record, which keeps the fields this form does not know.
  json::object saved = previous;
  saved[kIntervalMinutes] = store::number_value(interval);
  saved[kDailyTime] = daily;
  // A new time clears the date, so a backup can run again today: after one at 09:00, moving the
  // time to 18:00 lets another run at 18:00.
  saved[kLastDailyBackup] = daily == store::text_or_empty(previous, kDailyTime)
                                ? store::text_or_empty(previous, kLastDailyBackup)
                                : "";
  return saved;
}

std::string settings_audit_summary(const json::object& saved) {
  const std::string daily = store::text_or_empty(saved, kDailyTime);
  return "Backup settings updated — interval=" + roomvale::json::number_text(interval_of(saved)) +
         "min, daily=" + (daily.empty() ? std::string("off") : daily);
}

json::object settings_audit_metadata(const json::object& saved) {
  const std::string daily = store::text_or_empty(saved, kDailyTime);
  return {{"interval", store::number_value(interval_of(saved))},
          {"dailyTime", daily.empty() ? json::value(nullptr) : json::value(daily)}};
}

}  // namespace roomvale::startup
