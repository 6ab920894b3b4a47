/*
 * Builds the room text of a stay by resolving the booking's room ids through a catalogue index and
 * joining the numbers found.
 */
#include "core/frontoffice/stays/stay_text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {

using namespace store;

std::string stay_room_numbers(const boost::json::object& document,
                              const boost::json::object& booking) {
  return stay_room_numbers(CatalogueIndex(document), booking);
}

std::string stay_room_numbers(const CatalogueIndex& catalogue, const boost::json::object& booking) {
  std::string numbers;
  for (const auto& room_id : booking_room_ids(booking)) {
    const auto* room = catalogue.room(room_id);
    if (room == nullptr) continue;
    // The comma depends on the text so far, not on the loop position, so a skipped first room
    // leaves no leading separator: ids of a deleted room, 101 and 102 give "101, 102".
    if (!numbers.empty()) numbers += ", ";
    numbers += room_number(*room);
  }
  return numbers;
}

}  // namespace roomvale::frontoffice
