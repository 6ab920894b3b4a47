#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>

// The voucher lines of the point of sale. Every amount is whole rupees by
// the one rounding rule (orders keep their exact figures); a line whose
// amount rounds to 0 is not made. Lines are answered in the order of
// making; the caller puts them in front of `transactions`.
namespace roomvale::restaurant {

// The revenue, tax, discount and receivable lines of a newly placed order
// ("{n}-rev", "{n}-tax", "{n}-disc", "{n}-ar", n from `now_ms` + 1000).
// A prepaid order's lines all carry its payment mode, so cash or bank
// moves by exactly its total; a postpaid order's lines balance through
// the receivable.
boost::json::array sale_lines(const boost::json::object& order, const std::string& payment_mode,
                              std::int64_t now_ms);

struct AddOn {
  double subtotal = 0;  // x
  double tax = 0;       // d
  std::size_t lines = 0;
};
// "{v}-rev2", "{v+1}-tax2", "{v+2}-ar2" for items added to a tab.
boost::json::array add_on_lines(const boost::json::object& order, const AddOn& added,
                                std::int64_t now_ms);

// The receipt of money on a tab: "{ms}-arpay", credit on the receivable in
// `mode`. At check-out `booking_id` marks the settlement and `id` is given.
boost::json::object tab_payment_line(const boost::json::object& order, double amount,
                                     const std::string& mode, const std::string& payment_id,
                                     const std::string& id, std::int64_t now_ms,
                                     const std::string& booking_id = "");

// Whether a posting belongs to the order: metadata `orderId` is its id or
// metadata `orderRef` its reference.
bool posting_of_order(const boost::json::value& posting, const std::string& order_id,
                      const std::string& reference);

// `transactions` without the order's postings.
boost::json::array without_order_postings(const boost::json::array& transactions,
                                          const std::string& order_id,
                                          const std::string& reference);

}  // namespace roomvale::restaurant
