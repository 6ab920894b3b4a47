#pragma once
#include <string>

#include "core/common/clock.hpp"

namespace roomvale {

// "05 Mar 2026": the day in two digits, the English month abbreviation and
// the year.
std::string short_date_text(const LocalDateTime& day);

}  // namespace roomvale
