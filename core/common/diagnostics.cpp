/*
 * Prints each line to standard error and, while a file is open, appends it there and flushes at
 * once. One function-local sink holds the file and the mutex that both methods take, so a line is
 * never written while the file is being changed.
 */
#include "core/common/diagnostics.hpp"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace roomvale {
namespace {

struct Sink {
  std::mutex mutex;
  std::ofstream file;
};

Sink& sink() {
  static Sink s;
  return s;
}

}  // namespace

void Diagnostics::write(const std::string& line) noexcept {
  try {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
  } catch (...) {
    // Diagnostics must never disturb the work they describe.
  }
}

void Diagnostics::set_file(const std::filesystem::path& file) noexcept {
  try {
    auto& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.open(file, std::ios::app);
  } catch (...) {
  }
}

}  // namespace roomvale
