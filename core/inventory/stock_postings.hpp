#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

// The voucher lines stock movements post: purchases against the item's own
// ledger, consumption as a journal pair between that ledger and stock
// consumption. Amounts are whole rupees; quantity and rate stay exact.
namespace roomvale::inventory {

struct PostingLine {
  std::string id;
  std::string date;
  std::string_view voucher_type;
  std::string_view type;
  std::string ledger_id;
  std::string category;
  double amount = 0;
  std::string description;
  std::string_view payment_mode;
  bool is_debit = true;
  boost::json::object metadata;
};
boost::json::object make_posting(const PostingLine& line);

// metadata {type, itemId, item, quantity, unit}; callers add the rest.
boost::json::object stock_metadata(std::string_view kind, const boost::json::object& item,
                                   double quantity);

// The journal pair of a consumption: the item's ledger credited, stock
// consumption debited, same amount, description and metadata.
struct ConsumptionPair {
  std::string credit_id;
  std::string debit_id;
  std::string date;
  double amount = 0;
  std::string description;
  boost::json::object metadata;
};
boost::json::array consumption_lines(const boost::json::object& item, const ConsumptionPair& pair);

// Whether a posting belongs to the item: by `metadata.itemId` when the line
// carries one, else by `metadata.item` (the name) for purchase-like lines.
bool posting_of_item(const boost::json::object& transaction, std::string_view item_id,
                     std::string_view name);
// Purchase-like: `inventory_purchase` or the older `inventory_adjust`.
bool is_purchase_posting(const boost::json::object& transaction);

// Puts `lines` in front of `transactions`, in their order.
boost::json::array prepend_lines(const boost::json::array& lines,
                                 const boost::json::array& transactions);

}  // namespace roomvale::inventory
