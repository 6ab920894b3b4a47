#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>

// One movement of one item (the row buttons "Buy", "Use", "Issue", "Return",
// "Move", "Retire"): the refusals, the item's new quantities, its log and
// the voucher lines of purchases and consumption.
namespace roomvale::inventory {

struct MovementRequest {
  std::string kind;  // purchase, consume, issue, return, transfer, retire
  double quantity = 0;
  std::optional<std::string> godown_id;     // default: the first godown
  std::optional<std::string> to_godown_id;  // transfers; default: the second godown
  double price = 0;                         // purchases
  std::string issued_to;                    // issues
  std::string note;
  std::optional<std::string> day;  // purchases and consumption: "yyyy-MM-dd"
};

struct MovementOutcome {
  boost::json::object item;
  boost::json::object log;
  boost::json::array lines;  // voucher lines, to go in front of the transactions
};

// Throws CommandError (invalid) with the refusal's text; changes nothing.
MovementOutcome apply_movement(const boost::json::object& item, const boost::json::array& godowns,
                               const MovementRequest& request);

// "Only {x} {unit} available in this godown" and its kin.
std::string only_available_text(double held, const std::string& unit);
// A quantity that must be above 0; negative reads as 0.
double positive_quantity(double quantity);

}  // namespace roomvale::inventory
