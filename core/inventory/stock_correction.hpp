#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>

// The stock correction of the "Edit Item" dialog: sets the total owned to a
// counted figure in one godown and re-syncs the item's ledger to one debit
// for the whole corrected stock at the correction's price.
namespace roomvale::inventory {

struct CorrectionRequest {
  double new_total = 0;
  std::optional<double> price;  // default: the item's `lastPrice`
  std::optional<std::string> godown_id;
  std::string reason;
};

struct CorrectionOutcome {
  boost::json::object item;
  boost::json::object log;
  boost::json::array transactions;  // the whole new list
  double old_total = 0;
  double new_total = 0;
  double rate = 0;
  std::size_t replaced = 0;
  std::size_t added = 0;
};

// nullopt when the total stays as it is (then only the details change).
// `item` carries the details as now entered. Throws CommandError (invalid):
// "Enter a valid quantity" for a negative or absent total, "Enter a valid
// price" for a negative price, and "Only {x} {unit} available in this
// godown" when the godown would go below 0.
std::optional<CorrectionOutcome> apply_correction(const boost::json::object& item,
                                                  const boost::json::array& godowns,
                                                  const boost::json::array& transactions,
                                                  const CorrectionRequest& request);

// "Current: {T} {unit}" and, while the entered total differs, the
// "▲ Delta: +{d} {unit} · Finance adjustment: ₹{|d| × price}" line.
struct CorrectionPreview {
  std::string current;
  std::optional<std::string> delta;
};
CorrectionPreview correction_preview(const boost::json::object& item,
                                     std::optional<double> new_total, std::optional<double> price);

}  // namespace roomvale::inventory
