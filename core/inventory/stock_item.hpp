#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

#include "core/store/records/inventory_item.hpp"

// Quantities and worth of one `InventoryItem`, read the one way every
// screen and movement reads them. "In store" is what the godowns hold; units
// of a non-consumable in use are owned but not in store and not valued.
namespace roomvale::inventory {

namespace item_field = store::inventory_field;

// Units in one godown (0 when the item has no entry there).
double in_godown(const boost::json::object& item, std::string_view godown_id);
// Sum of every `godownStock` entry, deleted godowns' included.
double in_store(const boost::json::object& item);
double in_use(const boost::json::object& item);
double total_owned(const boost::json::object& item);
double last_price(const boost::json::object& item);
double min_threshold(const boost::json::object& item);
// In store × `lastPrice`.
double item_value(const boost::json::object& item);
// Low while in store ≤ threshold, so an empty item is low too.
bool is_low(const boost::json::object& item);
// "out" (nothing in store), "low" or "ok".
std::string_view stock_level(const boost::json::object& item);

std::string item_name(const boost::json::object& item);
std::string item_unit(const boost::json::object& item);
std::string item_ledger(const boost::json::object& item);

void set_in_godown(boost::json::object& item, std::string_view godown_id, double quantity);
void set_number(boost::json::object& item, std::string_view key, double value);

// Numbers inside texts, printed as the screens' own numbers are (10, 2.5).
std::string number_text(double number);

}  // namespace roomvale::inventory
