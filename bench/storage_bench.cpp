// Timing of the database file write and the backup store against the plain
// system calls they are built on. Prints figures; not a test.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "core/app/allocator_settings.hpp"
#include "host/backup_store.hpp"
#include "host/db_file.hpp"

namespace fs = std::filesystem;
using Clock = roomvale::bench::Steady;
using roomvale::bench::median;
using roomvale::bench::ms_since;
using roomvale::bench::plain_write_fsync_rename;

namespace {

// "ENC:" followed by base64-looking text, as the real file holds.
std::string payload(std::size_t bytes) {
  // 64 characters and a terminating zero; the index modulo 64 never reaches the zero.
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s = "ENC:";
  s.reserve(bytes);
  unsigned x = 12345;
  while (s.size() < bytes) {
    // Unsigned overflow wraps by definition, so each run gets the same bytes. The character comes
    // from the upper bits, as the low bits of such a generator repeat after a short cycle.
    x = x * 1103515245u + 12345u;
    s.push_back(alphabet[(x >> 16) % 64]);
  }
  return s;
}

}  // namespace

int main() {
  roomvale::app::tune_allocator();
  const auto root = fs::temp_directory_path() / ("roomvale_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg" / "Roomvale");
  // Must be written, and the variable below set, before the first host call, so that the files go
  // under `root` and not into a real installation.
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");
  fs::create_directories(root / "plain");

  std::printf("write_db_file vs plain write + fsync + rename (median of runs)\n");
  std::printf("%8s %14s %14s %8s\n", "size", "write_db_file", "plain", "ratio");
  for (const std::size_t mb : {1, 10, 50}) {
    // Decimal megabytes, with the "ENC:" prefix counted: size 1 gives 4 + 999,996 characters.
    const auto data = payload(mb * 1000 * 1000);
    const int runs = mb >= 50 ? 5 : 9;
    std::vector<double> ours, plain;
    for (int i = 0; i < runs; ++i) {
      // The two writes alternate within each run, so a change in disk load falls on both and the
      // ratio stays meaningful.
      auto t = Clock::now();
      roomvale::host::write_db_file(data);
      ours.push_back(ms_since(t));
      t = Clock::now();
      plain_write_fsync_rename(root / "plain", data);
      plain.push_back(ms_since(t));
    }
    std::printf("%6zuMB %12.2fms %12.2fms %8.2f\n", mb, median(ours), median(plain),
                median(ours) / median(plain));
  }

  std::printf("\ncreate_backup (forced), 1 MB, folder kept at 10 files by pruning\n");
  const auto data = payload(1000 * 1000);
  std::vector<double> backups;
  // 30 backups go well past the 10 that are kept, so most samples include the pruning of an old
  // file.
  for (int i = 0; i < 30; ++i) {
    const auto t = Clock::now();
    roomvale::host::create_backup(data, true, std::nullopt);
    backups.push_back(ms_since(t));
  }
  std::size_t files = 0;
  // Counts what is really on disk, as a check on the pruning claimed in the heading.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(root / "backups")) ++files;
  std::printf("median %.2fms, max %.2fms over 30 backups; %zu files kept\n", median(backups),
              *std::max_element(backups.begin(), backups.end()), files);

  std::vector<double> throttled;
  // Untimed: if a backup is due under the one-hour limit it is taken here, leaving the 1000 timed
  // calls to measure only the refusal.
  roomvale::host::create_backup(data, false, 3600);
  for (int i = 0; i < 1000; ++i) {
    const auto t = Clock::now();
    roomvale::host::create_backup(data, false, 3600);
    throttled.push_back(ms_since(t));
  }
  std::printf("throttled create_backup (no file written): median %.4fms\n", median(throttled));

  fs::remove_all(root);
  return 0;
}
