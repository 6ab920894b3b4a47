#pragma once
#include <boost/json/array.hpp>
#include <cstddef>

// Repairs of the posting list that every load applies, in this order. Each
// answers how many postings it removed or changed (0: the list is untouched);
// entries that are not objects are left where they are.
namespace roomvale::store {

// Older check-outs posted the settlement several ways; once a booking has a
// "checkout_balance" posting, its "bill settlement", "advance_settlement"
// and "checkout_revenue" postings are duplicates and are removed.
std::size_t remove_legacy_duplicates(boost::json::array& transactions);

// Older check-outs posted the discount as a "Journal" line beside a balance
// net of it. Per booking, the balance absorbs the discount and the discount
// takes the balance's payment mode, both marked `discountMigrated`, so that
// the cash side balances. Answers the number of bookings repaired.
std::size_t migrate_legacy_discounts(boost::json::array& transactions);

// Numeric amounts with a fraction go to the nearest whole rupee.
std::size_t round_transaction_amounts(boost::json::array& transactions);

// Postings made outside the day book get voucher numbers: per voucher type
// (a missing one counts as "Payment") continuing from the highest stored
// number, in date order, oldest first; list positions do not change.
std::size_t backfill_voucher_numbers(boost::json::array& transactions);

}  // namespace roomvale::store
