#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace roomvale {

// Calendar fields of a local date and time (honours TZ).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The one source of "now". Tests replace it with a fixed or stepping clock.
class Clock {
 public:
  using Source = std::function<std::int64_t()>;  // milliseconds since the Unix epoch

  static std::int64_t now_ms();
  static void set_source_for_tests(Source source);  // empty: back to the system clock

  // "2026-12-15T10:32:31.123Z"
  static std::string iso_utc(std::int64_t ms);
  static LocalDateTime to_local(std::int64_t ms);
  static std::int64_t from_local(const LocalDateTime& local);
  // "yyyy-MM-dd" of the local date.
  static std::string local_date(std::int64_t ms);
};

// Record ids: the creation time in milliseconds as decimal text, bumped so
// that ids made within one millisecond stay distinct.
class IdSource {
 public:
  static std::string next(const std::string& prefix = "");
};

}  // namespace roomvale
