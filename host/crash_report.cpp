/*
 * Records a crash in two places: a log file under the data folder, then standard error. The file
 * write swallows its failures, so the printed copy does not depend on it.
 */
#include "host/crash_report.hpp"

#include <cstdio>
#include <filesystem>

#include "host/file_io.hpp"
#include "host/storage_paths.hpp"
#include "host/system_clock.hpp"

namespace roomvale::host {
namespace {

void write_crash_file(std::int64_t seconds, const std::string& text) noexcept {
  try {
    const std::filesystem::path folder = resolve_data_dir() / "crashes";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The name carries only the second, and the write truncates an existing file of that name.
    if (!ec) write_whole_file(folder / ("crash_" + std::to_string(seconds) + ".log"), text);
  } catch (...) {
    // Without a data folder the record still reaches standard error.
  }
}

}  // namespace

std::string crash_text(std::int64_t seconds, const std::string& description,
                       const std::string& location) {
  return "[" + std::to_string(seconds) + "] panic: " + description + "\nlocation: " + location +
         "\n";
}

// The clock is read once so that file name and text agree: second 1700 gives crash_1700.log and
// "[1700] panic: ...".
void record_crash(const std::string& description, const std::string& location) noexcept {
  const std::int64_t seconds = system_now_seconds();
  try {
    const std::string text = crash_text(seconds, description, location);
    write_crash_file(seconds, text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    // The text already ends in a line feed, so this adds a blank line between records.
    std::fputc('\n', stderr);
  } catch (...) {
    // Out of memory while building the text: print the pieces as they are.
    std::fprintf(stderr, "[%lld] panic: %s\nlocation: %s\n\n", static_cast<long long>(seconds),
                 description.c_str(), location.c_str());
  }
  std::fflush(stderr);
}

}  // namespace roomvale::host
