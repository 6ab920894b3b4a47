#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

// Default records of a new database and of the load-time refills. Each call
// builds fresh records, so a change to one document never reaches another.
namespace roomvale::store {

boost::json::array default_room_types();
boost::json::array default_floors();
boost::json::array default_services();

// Written only when a stored `menuCategories` is not a list.
boost::json::array default_menu_categories();
boost::json::array default_stock_categories();
boost::json::array default_stock_units();

// "gd_main" first: the first godown is the default location everywhere.
boost::json::array default_godowns();

boost::json::object default_restaurant_settings();
boost::json::object default_backup_settings();

}  // namespace roomvale::store
