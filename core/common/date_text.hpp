#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/common/clock.hpp"

namespace roomvale {

// "05 Mar 2026": the day in two digits, the English month abbreviation and
// the year.
std::string short_date_text(const LocalDateTime& day);

// "yyyy-MM-dd" of a real calendar day, answered as that day at 12:00 local
// time; nullopt for any other text (2026-02-30 included).
std::optional<LocalDateTime> read_local_date(std::string_view text);

}  // namespace roomvale
