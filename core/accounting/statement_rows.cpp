/*
 * Builds one ledger's statement from the posting index and the stored transactions. The index
 * picks the postings of the year and gives their amount, side and moment; the position kept with
 * each leads back to the stored record for its texts. The sorted entries are walked once: the
 * running balance and the closing sums move first, then the search may drop the row, and only kept
 * rows count in the shown totals. Changing that order would make balances depend on the search.
 */
#include "core/accounting/statement_rows.hpp"

#include <algorithm>
#include <boost/json/monotonic_resource.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/accounting/ledger_balance.hpp"
#include "core/accounting/report_figures.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace field = store::transaction_field;

// `facts` points into the index's own list, so entries are valid only while the index stands
// unchanged.
struct Entry {
  const PostingFacts* facts;
  bool own;  // posted to the ledger itself, not reached through its mode
};

// Returns a view into the record, not a copy, so it must not outlive the record. A missing or
// non-string field reads as empty.
std::string_view text_view(const json::object& record, std::string_view key) {
  const auto* value = store::find_field(record, key);
  return value != nullptr && value->is_string() ? std::string_view(value->get_string())
                                                : std::string_view();
}

// An amount as the screen prints it: "250", "12.5".
std::string amount_text(double amount) {
  // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3.
  char text[48];
  std::snprintf(text, sizeof text, "%.15g", amount);
  return text;
}

// Only the haystack is lowered here; the caller lowers the needle once for all rows. An empty
// needle matches everything.
bool contains_folded(std::string_view haystack, std::string_view lowered_needle) {
  return store::lower_ascii(haystack).find(lowered_needle) != std::string::npos;
}

std::string_view ledger_name(const Chart& chart, std::string_view id) {
  const auto* ledger = chart.ledger(id);
  return ledger == nullptr ? std::string_view() : text_view(*ledger, store::ledger_field::kName);
}

// "05 Jan 2026", the local day a search may name; "" for an unreadable date.
std::string day_text(const PostingFacts& facts) {
  return facts.dated ? short_date_text(Clock::to_local(facts.at_ms)) : std::string();
}

// The side without an entry is null rather than 0, so a posting fills one column only.
json::value side_figure(bool present, double amount) {
  return present ? figure(amount) : json::value(nullptr);
}

}  // namespace

json::object ledger_statement(const Chart& chart, const json::array& transactions,
                              const PostingIndex& postings, const std::optional<YearRange>& year,
                              std::string_view ledger_id, std::string_view search) {
  const auto* ledger = chart.ledger(ledger_id);
  // refuse() must not return: the lines below dereference the ledger.
  if (ledger == nullptr) refuse("Ledger not found");
  const std::string name = store::text_or_empty(*ledger, store::ledger_field::kName);
  const auto* group = chart.group_of(*ledger);
  const std::string nature = chart.nature_of(*ledger);
  const bool debit_natured = is_debit_natured(nature);
  // For other ledgers a counterpart match is ignored, and their statement holds just their own
  // postings.
  const bool is_counterpart = ledger_id == store::system_ledger::kCash ||
                              ledger_id == store::system_ledger::kBank ||
                              ledger_id == store::system_ledger::kSundryDebtors;

  // Postings are stored newest first; walking the list backwards and
  // sorting stably by moment keeps postings of one moment in the order
  // they were made.
  std::vector<Entry> entries;
  // A ledger without a number in the index gets no rows, but its statement is still answered with
  // its opening balance.
  const std::int32_t number = postings.ledger_number(ledger_id);
  if (number != kNoLedger) {
    const auto& all = postings.postings();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (!it->in(year)) continue;
      const bool own = it->ledger == number;
      // A posting that names this ledger on both sides enters once, as its own.
      if (own || (is_counterpart && it->counterpart == number)) entries.push_back({&*it, own});
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.facts->at_ms < b.facts->at_ms; });

  const double opening = store::opening_balance(*ledger);
  std::string needle = store::lower_ascii(search);
  // A statement of Cash in Hand runs to a hundred thousand rows of small
  // strings: they are laid out in one arena that goes with the answer,
  // instead of one allocation each.
  const json::storage_ptr storage = json::make_shared_resource<json::monotonic_resource>();
  json::array rows(storage);
  rows.reserve(entries.size());
  double balance = opening;
  double total_dr = 0;
  double total_cr = 0;
  // Collects the opening and every entry's amount whatever the search keeps, so the closing figure
  // and its side stay the same under any search.
  Balance closing;
  closing.nature = nature;
  closing.opening = opening;
  for (const auto& entry : entries) {
    // The position is used as an index into `transactions` as it stands, so the index must have
    // been built from this very list.
    const json::object& posting = transactions[entry.facts->position].get_object();
    const double amount = entry.facts->amount;
    // A posting reached through its mode stands here on its other side.
    const bool debit = entry.facts->debit == entry.own;
    // A posting that credits its own ledger and is reached through Cash has both flags false,
    // which compare equal, so it is a debit of Cash. On a debit-natured ledger standing at 500, a
    // debit of 200 gives 700 and a credit of 200 gives 300; a credit-natured ledger moves the
    // other way.
    balance += (debit == debit_natured) ? amount : -amount;
    (debit ? closing.dr : closing.cr) += amount;

    const std::string_view voucher_type = text_view(posting, field::kVoucherType);
    const std::string_view mode = store::read_payment_mode(posting);
    const std::string_view category = text_view(posting, field::kCategory);
    const std::string_view narration = text_view(posting, field::kDescription);
    const std::string_view date = text_view(posting, field::kDate);
    // Only rows reached through their mode name the ledger they were posted to.
    const bool wants_name = !needle.empty() || !entry.own;
    // The lookup is skipped for own rows without a search, where nothing would use the name.
    const std::string_view posted_name =
        wants_name ? ledger_name(chart, store::read_ledger_id(posting)) : std::string_view();
    if (!needle.empty()) {
      // One matching field is enough. The amount is compared as amount_text prints it, so 12.5
      // finds an amount of 12.50, but typing 12.50 does not match it.
      const bool kept = contains_folded(narration, needle) || contains_folded(category, needle) ||
                        contains_folded(voucher_type, needle) || contains_folded(mode, needle) ||
                        contains_folded(posted_name, needle) ||
                        contains_folded(amount_text(amount), needle) ||
                        contains_folded(day_text(*entry.facts), needle);
      if (!kept) continue;
    }
    (debit ? total_dr : total_cr) += amount;
    // An own row names the payment mode, as in "Receipt | Cash". A row reached through its mode
    // names the ledger it was posted to, or the posting's category when that name is empty.
    const std::string_view other =
        entry.own ? mode : (posted_name.empty() ? category : posted_name);
    std::string particulars;
    particulars.reserve(voucher_type.size() + 3 + other.size());
    particulars.append(voucher_type).append(" | ").append(other);
    const auto* voucher_no = store::find_field(posting, field::kVoucherNo);
    // The row is made on the arena of the array; an object on other storage would be copied in
    // instead of moved.
    json::object& row = rows.emplace_back(json::object(storage)).get_object();
    // One slot for each field below; keep the number in step when a field is added.
    row.reserve(9);
    row.emplace("id", text_view(posting, field::kId));
    row.emplace("date", date);
    row.emplace("voucherType", voucher_type);
    if (voucher_no != nullptr && voucher_no->is_string()) {
      row.emplace("voucherNo", voucher_no->get_string());
    } else {
      row.emplace("voucherNo", nullptr);
    }
    row.emplace("particulars", particulars);
    row.emplace("narration", narration);
    row.emplace("dr", side_figure(debit, amount));
    row.emplace("cr", side_figure(!debit, amount));
    row.emplace("balance", figure(balance));
  }

  // Counted before the rows are moved out below. `all` is the number of entries before the search.
  const std::size_t shown = rows.size();
  json::object answer(
      {{"ledger",
        json::object{{"id", std::string(ledger_id)},
                     {"name", name},
                     {"groupName", group == nullptr
                                       ? std::string("—")
                                       : store::text_or_empty(*group, store::ledger_field::kName)},
                     {"nature", nature}}},
       {"opening", json::object{{"dr", side_figure(opening > 0 && debit_natured, opening)},
                                {"cr", side_figure(opening > 0 && !debit_natured, opening)}}},
       {"totals", json::object{{"dr", figure(total_dr)}, {"cr", figure(total_cr)}}},
       {"closing",
        json::object{{"amount", figure(std::fabs(closing.net()))}, {"side", closing.side()}}},
       {"shown", shown},
       {"all", entries.size()}},
      storage);
  // The answer uses the same arena, so this hands the array over; with different storage every row
  // would be copied. The storage is reference-counted and lives as long as the answer does.
  answer.emplace("rows", std::move(rows));
  return answer;
}

}  // namespace roomvale::accounting
