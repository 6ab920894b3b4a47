#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

// The `backupSettings` record: how often saves leave a backup and when the
// daily scheduled backup runs.
namespace roomvale::startup {

namespace backup_field {
inline constexpr std::string_view kIntervalMinutes = "intervalMinutes";
inline constexpr std::string_view kDailyTime = "dailyTime";
inline constexpr std::string_view kLastDailyBackup = "lastDailyBackup";
}  // namespace backup_field

struct ClockTime {
  int hours = 0;
  int minutes = 0;
};

// One or two digits, ":", two digits — any values (what the daily check
// reads from the stored settings).
std::optional<ClockTime> read_daily_time(std::string_view text);
// The same form limited to 0:00–23:59 (what the settings accept).
bool is_valid_daily_time(std::string_view text);

// {intervalMinutes, dailyTime, lastDailyBackup} of a stored record (the
// read operation's defaults already applied), each with its type.
boost::json::object settings_view(const boost::json::value& stored);

// The record to store for a save of the "Backup Schedule" form: the
// interval as max(0, floor(n)), at least 1 ("Backup interval must be at
// least 1 minute"), the daily time trimmed and empty or valid ("Daily time
// must be HH:MM in 24-hour format (e.g. 23:30)"), and the last daily backup
// kept only while the daily time stays the same. Other stored fields stay.
boost::json::object saved_settings(const boost::json::value& stored, double interval_minutes,
                                   std::string_view daily_time);

// "Backup settings updated — interval=<n>min, daily=<time or off>"
std::string settings_audit_summary(const boost::json::object& saved);
// {interval, dailyTime (null when off)}
boost::json::object settings_audit_metadata(const boost::json::object& saved);

}  // namespace roomvale::startup
