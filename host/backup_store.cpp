#include "host/backup_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "host/db_file.hpp"
#include "host/file_faults.hpp"
#include "host/file_io.hpp"
#include "host/file_release.hpp"
#include "host/host_error.hpp"
#include "host/storage_paths.hpp"
#include "host/system_clock.hpp"
#include "host/utf8_text.hpp"

namespace roomvale::host {
namespace {

namespace fs = std::filesystem;
using u128 = unsigned __int128;

constexpr std::string_view kPrefix = "db_backup_";
constexpr std::string_view kSuffix = ".json";
constexpr std::size_t kRetained = 10;
constexpr std::uint64_t kDefaultThrottleSeconds = 60;
constexpr u128 kNanosPerSecond = 1'000'000'000;

struct BackupState {
  std::mutex mutex;
  NanoClock clock;
  std::uint64_t last_auto_backup_ns = 0;  // 0: none since the process started
};

BackupState& state() {
  static BackupState instance;
  return instance;
}

std::uint64_t now_ns() {
  NanoClock clock;
  {
    std::lock_guard lock(state().mutex);
    clock = state().clock;
  }
  return clock ? clock() : system_now_ns();
}

// Records the backup about to be taken, or answers false when the last
// automatic one is more recent than the threshold.
bool claim_automatic_slot(std::uint64_t now, std::optional<std::uint64_t> throttle_seconds) {
  const u128 threshold_ns = u128{throttle_seconds ? std::max<std::uint64_t>(*throttle_seconds, 1)
                                                  : kDefaultThrottleSeconds} *
                            kNanosPerSecond;
  std::lock_guard lock(state().mutex);
  std::uint64_t& last = state().last_auto_backup_ns;
  const std::uint64_t elapsed = now > last ? now - last : 0;
  if (last != 0 && elapsed < threshold_ns) return false;
  last = now;
  return true;
}

struct BackupEntry {
  std::string name;  // as text, invalid bytes replaced
  fs::path path;     // the real path, for deletion
  u128 timestamp;
};

enum class Order { OldestFirst, NewestFirst };

// Every entry of the folder whose name has the backup prefix, sorted by its
// timestamp; entries with equal timestamps keep the listing order.
std::vector<BackupEntry> backup_entries(const fs::path& folder, Order order) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) throw HostError("Failed to list backups: " + ec.message());
  std::vector<BackupEntry> entries;
  // An entry that cannot be read ends the walk: the iterator then equals the end.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = utf8_lossy(it->path().filename().native());
    // The ten-character prefix also makes the name longer than nine.
    if (!name.starts_with(kPrefix)) continue;
    const u128 timestamp = backup_timestamp(name);
    entries.push_back({std::move(name), it->path(), timestamp});
  }
  std::stable_sort(entries.begin(), entries.end(), [order](const auto& a, const auto& b) {
    return order == Order::OldestFirst ? a.timestamp < b.timestamp : a.timestamp > b.timestamp;
  });
  return entries;
}

void prune(const fs::path& folder) {
  const auto entries = backup_entries(folder, Order::OldestFirst);
  for (std::size_t i = 0; i + kRetained < entries.size(); ++i) {
    // A file that cannot be deleted is left for the next backup to retry.
    remove_freed_in_background(entries[i].path);
  }
}

// Byte copy of `from` as the new file `to` (O_EXCL).
std::error_code copy_whole_file(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (auto ec = read_whole_file(from, bytes)) return ec;
  return write_whole_file(to, bytes, O_EXCL);
}

// Names the backup, lets `make` create its file, prunes the folder. A file
// that `make` leaves half made is removed: it would only mislead a later
// recovery.
template <typename Make>
std::optional<std::string> take_backup(bool force, std::optional<std::uint64_t> throttle_seconds,
                                       Make make) {
  const fs::path folder = resolve_backup_dir();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    throw HostError("Failed to create backup dir " + path_to_text(folder) + ": " + ec.message());

  const std::uint64_t now = now_ns();
  // Forced (manual and daily) backups neither consult nor move the throttle.
  if (!force && !claim_automatic_slot(now, throttle_seconds)) return std::nullopt;

  const std::string name = std::string(kPrefix) + std::to_string(now) + std::string(kSuffix);
  const fs::path path = folder / name;
  ec = make(path);
  if (ec == std::errc::file_exists) throw HostError("Backup collision for " + name);
  if (ec) {
    ::unlink(path.c_str());
    throw HostError("Failed to write backup " + path_to_text(path) + ": " + ec.message());
  }
  prune(folder);
  return name;
}

}  // namespace

void set_backup_clock(NanoClock clock) {
  std::lock_guard lock(state().mutex);
  state().clock = std::move(clock);
}

void reset_backup_throttle() {
  std::lock_guard lock(state().mutex);
  state().last_auto_backup_ns = 0;
}

u128 backup_timestamp(const std::string& name) {
  if (!name.starts_with(kPrefix)) return 0;
  std::string_view digits = std::string_view(name).substr(kPrefix.size());
  if (!digits.ends_with(kSuffix)) return 0;
  digits.remove_suffix(kSuffix.size());
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  constexpr u128 kMax = ~u128{0};
  u128 value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    const auto digit = static_cast<unsigned>(c - '0');
    if (value > (kMax - digit) / 10) return 0;  // does not fit in 128 bits
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::string> create_backup(const std::string& data, bool force,
                                         std::optional<std::uint64_t> throttle_seconds) {
  return take_backup(force, throttle_seconds, [&data](const fs::path& path) {
    // O_EXCL makes the existence check and the creation one step, so a
    // backup made in the same nanosecond is never overwritten.
    return write_whole_file(path, data, O_EXCL);
  });
}

std::optional<std::string> back_up_db_file(bool force,
                                           std::optional<std::uint64_t> throttle_seconds) {
  const fs::path db = db_file_path();
  return take_backup(force, throttle_seconds, [&db](const fs::path& path) {
    // link() refuses an existing name, like O_EXCL.
    std::error_code ec;
    if (const int fault = injected_fault(FileStep::Link)) {
      ec = {fault, std::system_category()};
    } else if (::link(db.c_str(), path.c_str()) != 0) {
      ec = {errno, std::system_category()};
    }
    if (ec == std::errc::cross_device_link || ec == std::errc::operation_not_permitted ||
        ec == std::errc::operation_not_supported || ec == std::errc::too_many_links) {
      ec = copy_whole_file(db, path);
    }
    return ec;
  });
}

std::vector<std::string> list_backups() {
  const fs::path folder = resolve_backup_dir();
  if (!path_exists(folder)) return {};
  std::vector<std::string> names;
  for (auto& entry : backup_entries(folder, Order::NewestFirst))
    names.push_back(std::move(entry.name));
  return names;
}

std::string restore_backup(const std::string& filename) {
  const fs::path folder = resolve_backup_dir();
  // Only the last component counts, so no name can reach outside the folder.
  const fs::path component = fs::path(filename).filename();
  const std::string& name = component.native();
  if (name.empty() || name == "." || name == "..") throw HostError("Invalid filename");
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    throw HostError("Unexpected backup filename");
  }
  const fs::path path = folder / component;
  if (!path_exists(path)) throw HostError("Backup not found: " + name);
  std::string text;
  if (auto read_ec = read_text_file(path, text)) {
    throw HostError("Failed to read backup " + name + ": " + read_ec.message());
  }
  return text;
}

}  // namespace roomvale::host
