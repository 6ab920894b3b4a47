/*
 * Supplies the current time in epoch milliseconds, from the system clock or a replacement source,
 * and converts such instants to and from calendar fields. Record ids are drawn from the same
 * clock.
 */
#include "core/common/clock.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace roomvale {
namespace {

// Built on first use, so the clock also works when called during static initialisation.
std::mutex& source_mutex() {
  static std::mutex m;
  return m;
}

Clock::Source& source() {
  static Clock::Source s;
  return s;
}

// Rounds down where plain division rounds towards zero. For -1 ms, -1 / 1000 is 0 and the
// correction makes it -1 second, leaving -1 + 1000 = 999 ms rather than a negative part.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::int64_t Clock::now_ms() {
  {
    std::lock_guard lock(source_mutex());
    // The source runs with the mutex held, so it must not call now_ms or set_source_for_tests
    // itself.
    if (source()) return source()();
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::set_source_for_tests(Source s) {
  std::lock_guard lock(source_mutex());
  source() = std::move(s);
}

std::string Clock::iso_utc(std::int64_t ms) {
  const std::time_t secs = static_cast<std::time_t>(floor_div(ms, 1000));
  const int millis = static_cast<int>(ms - static_cast<std::int64_t>(secs) * 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return buf;
}

LocalDateTime Clock::to_local(std::int64_t ms) {
  const std::time_t secs = static_cast<std::time_t>(floor_div(ms, 1000));
  std::tm tm{};
  localtime_r(&secs, &tm);
  return {tm.tm_year + 1900,
          tm.tm_mon + 1,
          tm.tm_mday,
          tm.tm_hour,
          tm.tm_min,
          tm.tm_sec,
          static_cast<int>(ms - static_cast<std::int64_t>(secs) * 1000)};
}

std::int64_t Clock::from_local(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // Lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm)) * 1000 + local.millisecond;
}

std::string Clock::local_date(std::int64_t ms) {
  const auto local = to_local(ms);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", local.year, local.month, local.day);
  return buf;
}

std::string IdSource::next(const std::string& prefix) {
  static std::mutex mutex;
  static std::int64_t last = 0;
  std::lock_guard lock(mutex);
  std::int64_t id = Clock::now_ms();
  // Three calls at 5000 give 5000, 5001 and 5002. A clock set back also continues from last, and
  // all prefixes share the one counter.
  if (id <= last) id = last + 1;
  last = id;
  return prefix + std::to_string(id);
}

}  // namespace roomvale
