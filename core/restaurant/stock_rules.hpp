#pragma once
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// The Stock tab's changes as functions over the document: each answers every
// key it changes, for one write, plus what the answer and the audit need.
// Refusals throw CommandError(invalid) before anything is computed.
namespace roomvale::restaurant {

struct StockItemInput {
  std::string id;  // "" for a new item
  std::string name;
  std::string category;
  std::string unit;
  std::optional<double> last_price;  // nullopt = blank = 0
  std::optional<double> min_threshold;
  std::optional<double> opening_stock;
};

struct MovementInput {
  std::string id;
  std::string type;  // "purchase", "consume", "adjust"
  double quantity = 0;
  std::optional<double> price;  // nullopt: the item's last price
  std::string note;
};

struct StockChange {
  boost::json::object set;
  boost::json::object item;
  bool created = false;
  std::optional<double> amount;  // rupees of a purchase
};

StockChange save_stock_item(const boost::json::object& document, const StockItemInput& input);
StockChange move_stock(const boost::json::object& document, const MovementInput& input);
StockChange disable_stock(const boost::json::object& document, std::string_view id);

// "Restaurant stock purchase: Rice +2.5 kg".
std::string movement_summary(const boost::json::object& item, std::string_view type,
                             double quantity);

}  // namespace roomvale::restaurant
