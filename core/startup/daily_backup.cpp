/*
 * Decides whether today's scheduled backup is due, takes it and then records the date, so that
 * later checks on the same day do nothing. The outer function turns an exception into a console
 * line and a "did not run" answer.
 */
#include "core/startup/daily_backup.hpp"

#include <exception>

#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/startup/backup_settings.hpp"
#include "core/store/key_rules.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::startup {
namespace {

namespace json = boost::json;

DailyCheck check(store::DataStore& store) {
  const json::object settings = settings_view(store.read(store::key::kBackupSettings));
  // An empty or malformed time means no daily backup.
  const auto time = read_daily_time(settings.at(backup_field::kDailyTime).as_string());
  if (!time) return {};
  const std::int64_t now = Clock::now_ms();
  const LocalDateTime local = Clock::to_local(now);
  const std::string today = Clock::local_date(now);
  // Both times are compared as minutes of the day: 23:30 is 1410. A stored "24:00" is 1440, which
  // the clock's highest, 1439, never reaches.
  if (local.hour * 60 + local.minute < time->hours * 60 + time->minutes ||
      settings.at(backup_field::kLastDailyBackup).as_string() == today) {
    return {};
  }
  // Taken before the date is stored: if it throws, the date stays old and the next check tries
  // again.
  store.create_manual_backup();
  store.write([&today](const json::object& current) {
    // Taken from the document being written, not from `settings` above, so the record's other
    // fields are kept.
    const json::value stored = store::read_key(current, store::key::kBackupSettings);
    json::object updated = stored.is_object() ? stored.get_object() : json::object();
    updated[backup_field::kLastDailyBackup] = today;
    json::object set;
    set.emplace(store::key::kBackupSettings, std::move(updated));
    return store::DataStore::Change{std::move(set), nullptr};
  });
  Diagnostics::write("[backup] Daily scheduled backup completed for " + today);
  return {true, today};
}

}  // namespace

DailyCheck run_daily_backup_check(store::DataStore& store) noexcept {
  try {
    return check(store);
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[backup] Daily scheduled check failed: ") + e.what());
  } catch (...) {
    Diagnostics::write("[backup] Daily scheduled check failed: unknown error");
  }
  return {};
}

}  // namespace roomvale::startup
