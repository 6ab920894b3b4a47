#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "core/accounting/daybook_change.hpp"

// Deleting postings from the day book, with the stock or restaurant event a
// posting came from undone in the same change:
// - a restaurant stock purchase takes its units back out of the kitchen;
// - any other line of a restaurant order voids the order (its other lines
//   go, its recipe stock comes back);
// - a hotel stock purchase or consumption moves the item's stock back and
//   drops the log entry it made.
// A consumption is posted as a pair of journal lines (stock ledger credited,
// stock consumption debited) that share kind, item, quantity, godown, date
// and amount but no pair id. The first line of a pair deleted gives the
// stock back and marks its partner `stockReturned`; deleting a marked line
// gives nothing back, so a pair returns its stock once whether its lines go
// together or one after the other.
namespace roomvale::accounting {

inline constexpr std::string_view kStockReturnedMark = "stockReturned";

// `bulk` chooses the bulk texts of the audit entries and the notice. Ids no
// longer stored (or removed with an earlier one's order) are passed over;
// none found is refused (invalid). Answers {removed, notices: [{level, text}]}.
DayBookChange delete_vouchers(const boost::json::object& document,
                              const std::vector<std::string>& ids, bool bulk, std::int64_t now_ms);

}  // namespace roomvale::accounting
