#pragma once
#include <optional>
#include <string>

#include "core/store/data_store.hpp"

namespace roomvale::startup {

struct DailyCheck {
  bool ran = false;
  std::optional<std::string> date;  // the local date of the backup when it ran
};

// The check the window makes every minute: once the local time of day has
// reached the daily time and no daily backup ran today, a manual backup is
// taken and today is stored as lastDailyBackup. Never throws: a failure goes
// to the diagnostic console ("[backup] Daily scheduled check failed: …") and
// the next check tries again.
DailyCheck run_daily_backup_check(store::DataStore& store) noexcept;

}  // namespace roomvale::startup
