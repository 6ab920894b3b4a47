#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/frontoffice/checkout/checkout_folio.hpp"

// The ledger side of a check-out: the entries it replaces, the ones it
// posts, and the guard that keeps a Pay Later stay's settlement consistent.
namespace roomvale::frontoffice {

// Refused (invalid) when the booking was checked out on Pay Later naming a
// guest, a debtor settlement for that guest exists, and `new_mode` is not
// Pay Later: changing the mode would leave that settlement without its debt.
void refuse_if_credit_settled(const boost::json::array& transactions, const std::string& booking_id,
                              const std::string& new_mode);

struct KeptPostings {
  boost::json::array list;
  std::size_t dropped = 0;
};
// `transactions` without the booking's earlier check-out entries (balance,
// refund, discount and the older kinds); its advance stays.
KeptPostings without_checkout_entries(boost::json::array transactions,
                                      const std::string& booking_id);

// The guest named on Pay Later postings: `creditCustomerId`,
// `creditCustomerName` ("Guest" when unknown), `creditCustomerPhone` (when
// known). Empty for the other methods.
boost::json::object credit_customer(const boost::json::object& booking, const GuestOfBooking& guest,
                                    const std::string& mode);

struct CheckoutEntries {
  boost::json::array transactions;  // the new entries, then `kept`
  boost::json::array added;         // the new entries as stored
};
// The balance receipt or the refund journal, and the discount journal, in
// whole rupees, dated `now_ms`, in front of `kept`.
CheckoutEntries post_checkout_entries(boost::json::array kept, const boost::json::object& booking,
                                      const Folio& folio, const Settlement& settlement,
                                      const GuestOfBooking& guest, std::int64_t now_ms);

}  // namespace roomvale::frontoffice
