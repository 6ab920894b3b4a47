#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace roomvale::host {

// Nanoseconds since the Unix epoch (0 before it). Replaceable in tests.
using NanoClock = std::function<std::uint64_t()>;
void set_backup_clock(NanoClock clock);  // empty function restores the system clock
void reset_backup_throttle();            // tests only: forget the last automatic backup

// Timestamp encoded in a backup file name, 0 when it is not of the backup form.
unsigned __int128 backup_timestamp(const std::string& name);

// Answers the new file name, or nothing when the throttle skipped the backup.
std::optional<std::string> create_backup(const std::string& data, bool force,
                                         std::optional<std::uint64_t> throttle_seconds);
// The same for the db.json just written, without writing its bytes again:
// the backup is a second name for the file (a hard link), or a copy when
// the backup folder is on another file system. Safe because db.json is
// only ever replaced by a rename, never changed in place.
std::optional<std::string> back_up_db_file(bool force,
                                           std::optional<std::uint64_t> throttle_seconds);
std::vector<std::string> list_backups();
std::string restore_backup(const std::string& filename);

}  // namespace roomvale::host
