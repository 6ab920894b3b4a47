#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/common/clock.hpp"

namespace roomvale {

// "05 Mar 2026": the day in two digits, the English month abbreviation and
// the year.
std::string short_date_text(const LocalDateTime& day);

// A real calendar day typed as "yyyy-MM-dd" (2026-02-30 is refused), at
// 12:00 local time; nullopt for anything else.
std::optional<LocalDateTime> read_calendar_date(std::string_view text);

}  // namespace roomvale
