#include "core/inventory/movement_date.hpp"

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"

namespace roomvale::inventory {

std::string movement_date(const std::optional<std::string>& day) {
  const std::int64_t now = Clock::now_ms();
  if (!day || day->empty()) return Clock::iso_utc(now);
  const LocalDateTime noon = typed_calendar_date(*day);
  // Both texts are yyyy-MM-dd, so text order is day order.
  if (*day > Clock::local_date(now)) refuse("The date cannot be after today");
  return Clock::iso_utc(Clock::from_local(noon));
}

}  // namespace roomvale::inventory
