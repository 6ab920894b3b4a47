#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/clock.hpp"

namespace roomvale {

// "05 Mar 2026": the day in two digits, the English month abbreviation and
// the year.
std::string short_date_text(const LocalDateTime& day);

// "05 March 2026": the local date of a moment, as printed papers date themselves.
std::string long_date_text(std::int64_t ms);

// A real calendar day "yyyy-MM-dd" of any year, at 12:00 local time; for
// rules about a day outside the years below (a check-out typed in 9999).
std::optional<LocalDateTime> calendar_day(std::string_view text);

// Typed dates lie in the years 2000–2099: a date outside is a slip of the
// keyboard, and stored it would bill thousands of nights or file an entry
// no report can reach.
inline constexpr int kFirstYear = 2000;
inline constexpr int kLastYear = 2099;
inline constexpr std::string_view kDateWindowRefusal =
    "Dates must lie between 01 Jan 2000 and 31 Dec 2099";

// A real calendar day typed as "yyyy-MM-dd" (2026-02-30 is refused) in the
// years above, at 12:00 local time; nullopt for anything else.
std::optional<LocalDateTime> read_calendar_date(std::string_view text);

// The same day, where a typed date must be one: anything else is refused
// (CommandError invalid) with "Dates must be given as yyyy-MM-dd", or the
// window's sentence for a real day outside it.
LocalDateTime typed_calendar_date(std::string_view text);

// Hours and minutes of a time typed as "HH:mm" (00:00–23:59); nullopt for
// anything else.
std::optional<std::pair<int, int>> read_clock(std::string_view typed);

// A typed local date ("yyyy-MM-dd") and time ("HH:mm") as an instant;
// nullopt when they form none.
std::optional<std::int64_t> local_instant(std::string_view date, std::string_view time);

// "HH:mm" of the local time of `ms`.
std::string local_clock_text(std::int64_t ms);

}  // namespace roomvale
