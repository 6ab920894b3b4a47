#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

// The kitchen stock's side of the books: each item's own stock ledger, the
// cash payment of a priced purchase and the journal pair of a consumption.
// Every amount is in whole rupees.
namespace roomvale::restaurant {

// The group new stock ledgers go under: the one named "Stock-in-hand", or
// "11" when no group bears that name.
std::string stock_ledger_group(const boost::json::array& ledger_groups);

// {id: "{ms}_rstk_lg", name: "Restaurant: {item}", groupId, openingBalance: 0}.
boost::json::object stock_ledger_record(std::string_view ms, std::string_view item_name,
                                        std::string_view group_id);

struct Purchase {
  std::string ms;  // the purchase's time stamp, as drawn for its ids
  std::string date;
  std::string item_id;
  std::string item_name;
  std::string unit;
  std::string ledger_id;
  double quantity = 0;
  double price = 0;
  std::string note;
};
// Rupees of a purchase: quantity × price by the one rounding rule.
double purchase_amount(double quantity, double price);
// The "{ms}-rstkbuy" cash payment on the item's ledger.
boost::json::object purchase_line(const Purchase& purchase);

struct Consumption {
  std::string n;  // the shared stem of the pair's ids
  std::string date;
  std::string label;
  std::string item_id;
  std::string item_name;
  std::string unit;
  std::string ledger_id;
  double quantity = 0;
  double amount = 0;  // whole rupees
  std::string order_id;
  std::string order_ref;
};
// "{n}-cr" on the item's ledger and "{n}-dr" on stock consumption, in that
// order of making.
boost::json::array consumption_pair(const Consumption& consumption);

// `lines` each put in front of `list` in turn (the last made comes first),
// as new postings and logs are placed.
void put_in_front(boost::json::array& list, const boost::json::array& lines);

}  // namespace roomvale::restaurant
