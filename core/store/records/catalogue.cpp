/*
 * Reads prices, numbers, statuses and names from catalogue records, giving 0 or "" where a field
 * is missing.
 */
#include "core/store/records/catalogue.hpp"

#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::store {

// The comparison is exact, so "Available" with a capital is not a status.
bool is_room_status(std::string_view text) {
  return text == room_status::kAvailable || text == room_status::kOccupied ||
         text == room_status::kCleaning || text == room_status::kMaintenance;
}

double catalogue_price(const boost::json::object& record) {
  return number_or_zero(record, catalogue_field::kPrice);
}

std::string room_number(const boost::json::object& room) {
  return text_or_empty(room, catalogue_field::kNumber);
}

std::string room_status_of(const boost::json::object& room) {
  return text_or_empty(room, catalogue_field::kStatus);
}

std::string room_type_name(const boost::json::object& document, std::string_view type_id) {
  // The type is looked up in the document on each call, so a renamed room type shows its new name
  // at once.
  const auto* type = find_record(record_list(document, key::kRoomTypes), type_id);
  return type != nullptr ? text_or_empty(*type, catalogue_field::kName) : std::string();
}

}  // namespace roomvale::store
