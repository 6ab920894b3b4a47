#pragma once
#include <boost/json/array.hpp>
#include <string>

// Deleting a log from the "Audit Trail" undoes what its movement did to the
// item. Purchases, consumption and add-on logs move `currentStock` and the
// godown they name, neither below 0; issues, returns, transfers, retirements
// and corrections are undone exactly, and refused (invalid) when the units
// to take back are no longer there. A log whose item is gone is just removed.
// Voucher lines stay as they are.
namespace roomvale::inventory {

struct StockLists {
  boost::json::array items;
  boost::json::array logs;
};

void reverse_and_remove_log(StockLists& lists, const std::string& log_id);

}  // namespace roomvale::inventory
