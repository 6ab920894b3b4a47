#include "core/inventory/movement_date.hpp"

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/date_text.hpp"

namespace roomvale::inventory {

std::string movement_date(const std::optional<std::string>& day) {
  const std::int64_t now = Clock::now_ms();
  if (!day || day->empty()) return Clock::iso_utc(now);
  const auto noon = read_calendar_date(*day);
  if (!noon) throw CommandError(ErrorKind::Invalid, "Dates must be given as yyyy-MM-dd");
  // Both texts are yyyy-MM-dd, so text order is day order.
  if (*day > Clock::local_date(now))
    throw CommandError(ErrorKind::Invalid, "The date cannot be after today");
  return Clock::iso_utc(Clock::from_local(*noon));
}

}  // namespace roomvale::inventory
