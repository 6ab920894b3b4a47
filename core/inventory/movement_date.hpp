#pragma once
#include <optional>
#include <string>

// When a movement happened: a chosen day ("yyyy-MM-dd") is that day at
// 12:00 local time, no day (absent or "") is now. Throws CommandError
// (invalid) for a text that is not a calendar day and for a day after today.
namespace roomvale::inventory {

std::string movement_date(const std::optional<std::string>& day);

}  // namespace roomvale::inventory
