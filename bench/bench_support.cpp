/*
 * Gives the benchmarks their shared tools: a steady clock for timing steps, summaries of the
 * samples, a bare file write to compare against, and a throwaway profile. A typical path runs from
 * use_fresh_profile through timed to print_case, which takes its middle value from median.
 */
#include "bench/bench_support.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace roomvale::bench {

double ms_since(Steady::time_point start) {
  return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // For an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3. No samples
  // give 0. Sorting works on the by-value copy, so the caller's order is kept.
  return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<double> timed(int runs, const std::function<void(int)>& step) {
  std::vector<double> out;
  for (int i = 0; i < runs; ++i) {
    const auto start = Steady::now();
    step(i);
    out.push_back(ms_since(start));
  }
  return out;
}

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes, so 204800 becomes 200.0.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void plain_write_fsync_rename(const std::filesystem::path& dir, const std::string& data) {
  const auto tmp = dir / "plain.tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) std::abort();
  // write may take fewer bytes than asked for, so the loop goes on from where it stopped.
  for (std::size_t done = 0; done < data.size();) {
    const auto n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  // The data is forced to disk before the rename, so the final name does not come to stand for
  // contents that are still unwritten.
  if (::fsync(fd) != 0) std::abort();
  ::close(fd);
  std::filesystem::rename(tmp, dir / "plain.json");
}

std::filesystem::path use_fresh_profile(const std::string& name) {
  namespace fs = std::filesystem;
  const auto root = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg" / "Roomvale");
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");
  return root;
}

void print_case(const std::string& label, const std::vector<double>& values) {
  // Needs at least one value, because both iterators are dereferenced below.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::printf("  %s: median %.2f ms (min %.2f, max %.2f)\n", label.c_str(), median(values), *low,
              *high);
  std::fflush(stdout);
}

}  // namespace roomvale::bench
