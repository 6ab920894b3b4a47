/*
 * Brings older postings up to the present form by changing the given array in place. Each pass
 * scans the list, skips entries that are not objects and counts what it changed. The order
 * matters: duplicates go before balances and discounts are paired, amounts are summed before they
 * are rounded, and only the postings that remain are given numbers. Pointers to postings are held
 * within a pass, which works because the passes that hold them never add or remove list entries.
 */
#include "core/store/records/transaction_repairs.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/records/voucher_number.hpp"

namespace roomvale::store {
namespace {

bool superseded_by_checkout_balance(const boost::json::object& posting) {
  const std::string kind = posting_kind_of(posting);
  // The balance itself is the record that stays, whatever its caption says.
  if (kind == posting_kind::kCheckoutBalance) return false;
  // The caption alone is enough, whatever the kind, as long as the posting is not itself the
  // balance.
  return lower_ascii(text_or_empty(posting, transaction_field::kCategory)) == "bill settlement" ||
         kind == posting_kind::kLegacyAdvanceSettlement ||
         kind == posting_kind::kLegacyCheckoutRevenue;
}

}  // namespace

std::size_t remove_legacy_duplicates(boost::json::array& transactions) {
  // Collected in a scan of its own because a balance may stand after the duplicates it replaces.
  std::set<std::string> settled_bookings;
  for (const auto& entry : transactions) {
    const auto* posting = entry.if_object();
    if (posting == nullptr || posting_kind_of(*posting) != posting_kind::kCheckoutBalance) continue;
    if (auto booking = posting_booking_id(*posting)) settled_bookings.insert(std::move(*booking));
  }
  if (settled_bookings.empty()) return 0;

  const auto superseded = [&settled_bookings](const boost::json::value& entry) {
    const auto* posting = entry.if_object();
    if (posting == nullptr || !superseded_by_checkout_balance(*posting)) return false;
    const auto booking = posting_booking_id(*posting);
    // A posting without a text booking id cannot be tied to a settlement, so it is kept.
    return booking && settled_bookings.count(*booking) != 0;
  };
  // remove_if moves the kept postings forward in their order and leaves unspecified values behind
  // them. The count is taken before erase, which invalidates kept_end.
  const auto kept_end = std::remove_if(transactions.begin(), transactions.end(), superseded);
  const auto removed = static_cast<std::size_t>(transactions.end() - kept_end);
  transactions.erase(kept_end, transactions.end());
  return removed;
}

std::size_t migrate_legacy_discounts(boost::json::array& transactions) {
  struct Pair {
    boost::json::object* balance = nullptr;
    boost::json::object* discount = nullptr;
  };
  // Keyed by booking id; the last matching posting of each kind wins.
  std::map<std::string, Pair> by_booking;
  for (auto& entry : transactions) {
    auto* posting = entry.if_object();
    // Skips pairs joined by an earlier load, so their discount is not added twice.
    if (posting == nullptr || posting_flag(*posting, transaction_meta::kDiscountMigrated)) continue;
    auto booking = posting_booking_id(*posting);
    if (!booking) continue;
    const std::string kind = posting_kind_of(*posting);
    if (kind == posting_kind::kCheckoutBalance) {
      by_booking[*booking].balance = posting;
    } else if (kind == posting_kind::kDiscount &&
               text_or_empty(*posting, transaction_field::kPaymentMode) == "Journal") {
      by_booking[*booking].discount = posting;
    }
  }

  std::size_t migrated = 0;
  for (auto& [booking, pair] : by_booking) {
    // Both halves are needed; a lone balance or discount stays as it is and unmarked.
    if (pair.balance == nullptr || pair.discount == nullptr) continue;
    auto& balance = *pair.balance;
    auto& discount = *pair.discount;
    // A balance of 900 in "Cash" with a "Journal" discount of 100 becomes a balance of 1000, and
    // the discount stays 100 but moves to "Cash".
    const double total = number_or_zero(balance, transaction_field::kAmount) +
                         number_or_zero(discount, transaction_field::kAmount);
    balance.insert_or_assign(transaction_field::kAmount, number_value(total));
    // Looked up after the amount is written, since adding a key to the balance could move its
    // fields. With no mode on the balance, the discount stays "Journal".
    if (const auto* mode = find_field(balance, transaction_field::kPaymentMode)) {
      discount.insert_or_assign(transaction_field::kPaymentMode, *mode);
    }
    // The marks matter most when the discount stays "Journal": without them the pair would match
    // again on the next load, and a balance of 900 would grow to 1000, then 1100.
    posting_metadata(balance).insert_or_assign(transaction_meta::kDiscountMigrated, true);
    posting_metadata(discount).insert_or_assign(transaction_meta::kDiscountMigrated, true);
    ++migrated;
  }
  return migrated;
}

std::size_t round_transaction_amounts(boost::json::array& transactions) {
  std::size_t rounded = 0;
  for (auto& entry : transactions) {
    auto* posting = entry.if_object();
    if (posting == nullptr) continue;
    const auto amount = posting_amount(*posting);
    // Whole amounts are not rewritten, so they keep their stored form and do not count as changes.
    if (!amount || is_whole(*amount)) continue;
    posting->insert_or_assign(transaction_field::kAmount, number_value(round_rupees(*amount)));
    ++rounded;
  }
  return rounded;
}

std::size_t backfill_voucher_numbers(boost::json::array& transactions) {
  // Built from the full list before any number is given out, so that new numbers avoid every one
  // it recognises there.
  VoucherNumbering numbering(transactions);
  struct Unnumbered {
    boost::json::object* posting;
    std::optional<std::int64_t> instant;
  };
  std::vector<Unnumbered> unnumbered;
  for (auto& entry : transactions) {
    auto* posting = entry.if_object();
    if (posting == nullptr) continue;
    if (!has_voucher_no(*posting)) {
      unnumbered.push_back(
          {posting, parse_iso_instant(text_or_empty(*posting, transaction_field::kDate))});
    }
  }

  // Oldest first; postings without a readable date follow the dated ones,
  // and ties keep their list order.
  std::stable_sort(unnumbered.begin(), unnumbered.end(),
                   [](const Unnumbered& a, const Unnumbered& b) {
                     // A dated posting goes before an undated one, and two undated ones compare as
                     // equal, which leaves their order to the stable sort.
                     if (!b.instant) return a.instant.has_value();
                     return a.instant && *a.instant < *b.instant;
                   });
  for (const auto& item : unnumbered) {
    // With 12 as the highest Receipt number and no later "RV" number in use, two unnumbered income
    // postings get "RV-0013" for the older and "RV-0014" for the newer.
    const std::string type = numbering_type(*item.posting);
    item.posting->insert_or_assign(transaction_field::kVoucherNo,
                                   format_voucher_no(type, numbering.draw(type)));
  }
  return unnumbered.size();
}

}  // namespace roomvale::store
