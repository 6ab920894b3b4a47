#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/accounting/daybook_change.hpp"
#include "core/accounting/voucher_entry.hpp"

// Changing postings by hand from the day book: one voucher edited through
// the voucher form, many re-moded or re-assigned at once, many posted at
// once. Each refuses (CommandError invalid) before changing anything.
namespace roomvale::accounting {

inline constexpr std::string_view kEntryGone =
    "Cannot update: entry no longer exists. Refresh the page and try again.";

// Only the form's fields change; the id, voucher number, place in the list,
// metadata, reference numbers and fields this program does not know stay.
// Postings of a booking are refused: the booking owns them.
DayBookChange update_voucher(const boost::json::object& document, const std::string& id,
                             const VoucherForm& form, std::int64_t now_ms);

// Exactly one of `payment_mode` and `ledger_id`. Ids no longer stored are
// passed over. Answers {updated, notice}.
DayBookChange bulk_edit_vouchers(const boost::json::object& document,
                                 const std::vector<std::string>& ids,
                                 const std::optional<std::string>& payment_mode,
                                 const std::optional<std::string>& ledger_id);

struct BulkRow {
  std::string voucher_type;
  std::string ledger_id;
  double amount = 0;
  std::string payment_mode;
  std::string date;  // "yyyy-MM-dd" (posted at 12:00 local) or "" for now
  std::string narration;
};

// Rows without a known ledger or with less than a rupee are skipped; the
// others are numbered in row order and put in front of the list in that
// order. Answers {posted, skipped, notice}.
DayBookChange bulk_add_vouchers(const boost::json::object& document,
                                const std::vector<BulkRow>& rows, std::int64_t now_ms);

}  // namespace roomvale::accounting
