/*
 * Builds the starting lists and settings as fresh JSON values and keeps no state. Two small
 * helpers give entries a common shape, one for sorted lists and one for priced records.
 * `default_document` takes the room types, floors and services from here at once, but leaves the
 * other lists empty and the settings null for a later load to fill.
 */
#include "core/store/records/default_records.hpp"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace roomvale::store {
namespace {

// Holds views only, which is enough because the names are literals and the JSON objects copy the
// characters.
struct Named {
  std::string_view id;
  std::string_view name;
};

// Categories and units carry their 1-based position as `sortOrder`.
boost::json::array sorted_entries(std::initializer_list<Named> entries) {
  boost::json::array list;
  // Raised before each use, so numbering starts at 1: "Starters" gets 1 and "Desserts", the sixth
  // entry, gets 6.
  std::int64_t position = 0;
  for (const auto& entry : entries) {
    list.push_back(
        boost::json::object{{"id", entry.id}, {"name", entry.name}, {"sortOrder", ++position}});
  }
  return list;
}

// Room types and services share this shape. The price is stored as a JSON integer, so it starts
// out as a whole amount.
boost::json::object priced(std::string_view id, std::string_view name, std::int64_t price) {
  return {{"id", id}, {"name", name}, {"price", price}};
}

}  // namespace

boost::json::array default_room_types() {
  auto standard = priced("1", "Standard", 1000);
  // Only room types carry `features`, so the list is added after the shared fields.
  standard["features"] = boost::json::array{"WiFi", "TV"};
  auto deluxe = priced("2", "Deluxe", 2500);
  deluxe["features"] = boost::json::array{"WiFi", "TV", "AC", "Mini Bar"};
  auto suite = priced("3", "Suite", 5000);
  suite["features"] = boost::json::array{"WiFi", "TV", "AC", "Mini Bar", "Ocean View", "Jacuzzi"};
  // Moving hands each object over with its feature list instead of copying it.
  return {std::move(standard), std::move(deluxe), std::move(suite)};
}

boost::json::array default_floors() {
  return {boost::json::object{{"id", "1"}, {"name", "1st Floor"}},
          boost::json::object{{"id", "2"}, {"name", "2nd Floor"}},
          boost::json::object{{"id", "3"}, {"name", "3rd Floor"}}};
}

boost::json::array default_services() {
  // A price of 0 is a valid entry: the service is listed without a charge.
  return {priced("1", "Room Cleaning", 0), priced("2", "Laundry Service", 200),
          priced("3", "Extra Bed", 500), priced("4", "Doctor on Call", 1000)};
}

boost::json::array default_menu_categories() {
  return sorted_entries({{"cat_starters", "Starters"},
                         {"cat_main", "Main Course"},
                         {"cat_breads", "Breads"},
                         {"cat_rice", "Rice & Biryani"},
                         {"cat_beverages", "Beverages"},
                         {"cat_desserts", "Desserts"}});
}

// These ids are separate from the menu's: "Beverages" is "sc_bev" here and "cat_beverages" among
// the menu categories.
boost::json::array default_stock_categories() {
  return sorted_entries({{"sc_veg", "Vegetables"},
                         {"sc_meat", "Meat"},
                         {"sc_dairy", "Dairy"},
                         {"sc_spices", "Spices"},
                         {"sc_grains", "Grains"},
                         {"sc_bev", "Beverages"},
                         {"sc_other", "Other"}});
}

// The order of the entries sets `sortOrder`: "L" stands third and gets 3. Inserting a unit in the
// middle shifts the numbers of those after it.
boost::json::array default_stock_units() {
  return sorted_entries({{"su_kg", "kg"},
                         {"su_g", "g"},
                         {"su_l", "L"},
                         {"su_ml", "ml"},
                         {"su_pcs", "pcs"},
                         {"su_pkt", "pkt"},
                         {"su_bunch", "bunch"}});
}

boost::json::array default_godowns() {
  return {boost::json::object{{"id", "gd_main"},
                              {"name", "Main Store"},
                              {"description", "Primary storage — default location for all stock"}},
          boost::json::object{
              {"id", "gd_1"}, {"name", "Godown 1"}, {"description", "Secondary storage godown"}}};
}

// The tax rate of 5 is present although tax is switched off, so turning the switch on finds a rate
// already stored.
boost::json::object default_restaurant_settings() {
  return {{"taxEnabled", false},
          {"kotPrintEnabled", false},
          {"defaultTaxPercent", 5},
          {"defaultPrintFormat", "half_a4"}};
}

boost::json::object default_backup_settings() {
  return {{"intervalMinutes", 1}, {"dailyTime", ""}, {"lastDailyBackup", ""}};
}

}  // namespace roomvale::store
