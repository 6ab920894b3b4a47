/*
 * Works out where configuration, data and backups live, from environment variables, the bootstrap
 * config and the executable's folder. resolve_data_dir goes through its candidates in order and
 * takes the first that probe_writable accepts, so resolving a folder can also create it. The
 * config is read again on each call and no result is kept. The one piece of shared state is the
 * program folder override, which a mutex guards.
 */
#include "host/storage_paths.hpp"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "host/diagnostics.hpp"
#include "host/file_io.hpp"
#include "host/host_error.hpp"
#include "host/system_clock.hpp"
#include "host/utf8_text.hpp"

namespace roomvale::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProductFolder = "Roomvale";

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::mutex program_dir_mutex;
fs::path program_dir_override;

fs::path program_dir() {
  {
    std::lock_guard lock(program_dir_mutex);
    if (!program_dir_override.empty()) return program_dir_override;
  }
  std::error_code ec;
  // This link names the running binary, so the result depends neither on the current folder nor on
  // how the program was started.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw HostError("Cannot determine exe path: " + ec.message());
  if (!exe.has_parent_path()) throw HostError("Exe has no parent directory");
  return exe.parent_path();
}

// The last resort when neither the configured nor the default folder works:
// the product folder under the user's application-data or home folder.
std::optional<fs::path> fallback_data_dir() {
  // The first variable that is set decides. Later ones are not tried, even if the folder it gives
  // turns out not to be writable.
  for (const char* name : {"APPDATA", "LOCALAPPDATA", "HOME"}) {
    if (auto base = env(name)) return fs::path(*base) / kProductFolder / "data";
  }
  return std::nullopt;
}

}  // namespace

fs::path config_dir() {
  if (auto appdata = env("APPDATA")) return fs::path(*appdata) / kProductFolder;
  if (auto xdg = env("XDG_CONFIG_HOME")) return fs::path(*xdg) / kProductFolder;
  if (auto home = env("HOME")) return fs::path(*home) / ".config" / kProductFolder;
  throw HostError("No APPDATA, XDG_CONFIG_HOME, or HOME env var available");
}

bool probe_writable(const fs::path& folder) noexcept {
  try {
    // A NUL would cut the path short in the system calls, and a different folder would be created
    // and probed.
    if (contains_nul(folder.native())) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return false;
    // The time in the name makes it unlikely that the probe overwrites a file already there or
    // meets another probe.
    const fs::path probe = folder / (".write_probe_" + std::to_string(system_now_ns()));
    // A true result from write_whole_file counts as a failure here.
    if (write_whole_file(probe, "probe")) return false;
    // An error from the removal is ignored: the write has already shown that the folder can be
    // used.
    fs::remove(probe, ec);
    return true;
  } catch (...) {
    // The function is noexcept, so a failed allocation, for example, has to become "not writable"
    // here or it would end the process.
    return false;
  }
}

void set_program_dir_for_tests(const fs::path& folder) {
  std::lock_guard lock(program_dir_mutex);
  program_dir_override = folder;
}

fs::path default_data_dir() { return program_dir() / "data"; }

fs::path resolve_data_dir() {
  const BootstrapConfig config = read_bootstrap_config();
  if (!config.data_path.empty()) {
    if (probe_writable(config.data_path)) return config.data_path;
    print_diagnostic("Configured data_path " + config.data_path +
                     " is not writable; falling back.");
  }
  const fs::path fallback_default = default_data_dir();
  if (probe_writable(fallback_default)) return fallback_default;
  if (auto last_resort = fallback_data_dir(); last_resort && probe_writable(*last_resort)) {
    return *last_resort;
  }
  throw HostError("Neither " + path_to_text(fallback_default) +
                  " nor %APPDATA%/Roomvale/data is writable. Pick a writable folder via the "
                  "setup screen.");
}

// Without a usable backup_path the backups go inside the data folder, and a HostError from
// resolve_data_dir passes through to the caller.
fs::path resolve_backup_dir() {
  const BootstrapConfig config = read_bootstrap_config();
  if (!config.backup_path.empty()) {
    if (probe_writable(config.backup_path)) return config.backup_path;
    print_diagnostic("Configured backup_path " + config.backup_path +
                     " is not writable; falling back.");
  }
  // Not probed or created here: the backup commands create it when needed.
  return resolve_data_dir() / "backups";
}

std::string path_to_text(const fs::path& path) { return utf8_lossy(path.native()); }

}  // namespace roomvale::host
