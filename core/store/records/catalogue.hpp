#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

// The catalogue the front desk sells from: `RoomType`, `Floor`, `Room`,
// `Addon` and `Service` records.
namespace roomvale::store {

namespace catalogue_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kPrice = "price";
inline constexpr std::string_view kFeatures = "features";                // room types
inline constexpr std::string_view kDescription = "description";          // floors
inline constexpr std::string_view kNumber = "number";                    // rooms
inline constexpr std::string_view kTypeId = "typeId";                    // rooms
inline constexpr std::string_view kFloor = "floor";                      // rooms: the floor's name
inline constexpr std::string_view kStatus = "status";                    // rooms
inline constexpr std::string_view kMaintenanceNote = "maintenanceNote";  // rooms
inline constexpr std::string_view kCategory = "category";                // add-ons
inline constexpr std::string_view kInventoryItemId = "inventoryItemId";  // add-ons
}  // namespace catalogue_field

namespace room_status {
inline constexpr std::string_view kAvailable = "available";
inline constexpr std::string_view kOccupied = "occupied";
inline constexpr std::string_view kCleaning = "cleaning";
inline constexpr std::string_view kMaintenance = "maintenance";
}  // namespace room_status

bool is_room_status(std::string_view text);

// Every catalogue record has a `price` in rupees; 0 when missing or unreadable.
double catalogue_price(const boost::json::object& record);
std::string room_number(const boost::json::object& room);
std::string room_status_of(const boost::json::object& room);

// The name of the room type `type_id` names in `document`; "" when it is gone.
std::string room_type_name(const boost::json::object& document, std::string_view type_id);

}  // namespace roomvale::store
