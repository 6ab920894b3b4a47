/*
 * Turns a filter into one period, walks the posting index for the postings inside it, narrows them
 * by search text, sorts them and renders them as JSON rows while adding up debits and credits. The
 * index supplies the date, amount and side of a posting, and its position leads back to the full
 * record, so the index must have been built from the same document. Looking up a single row by id
 * skips the index, works those facts out from the record itself and then shares the row builder.
 */
#include "core/daybook/daybook_list.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/accounting/chart.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/records/voucher_number.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace field = store::transaction_field;

// Indexed by month minus one, so month 0 has to be dealt with before the lookup.
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string two_digits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The view points into the record and is good only while that record lives. A missing or non-text
// field reads as empty text instead of failing.
std::string_view text_view(const json::object& record, std::string_view name) {
  const auto* value = store::find_field(record, name);
  return value != nullptr && value->is_string() ? std::string_view(value->get_string())
                                                : std::string_view();
}

// Folds only the text; the needle must already be in lower case or matches are missed.
bool contains_folded(std::string_view text, const std::string& folded_needle) {
  return store::lower_ascii(text).find(folded_needle) != std::string::npos;
}

// Which postings the filter takes: a financial year by its UTC days, or
// local milliseconds [from, until).
struct Period {
  // When set, it decides alone and the two millisecond bounds stay 0 and unread.
  std::optional<YearRange> year;
  std::int64_t from_ms = 0;
  std::int64_t until_ms = 0;
  std::string label;
};

std::int64_t local_day_start(const LocalDateTime& day) {
  return Clock::from_local({day.year, day.month, day.day, 0, 0, 0, 0});
}

// Tries a known financial year first, then a custom range, then the calendar month or year; the
// first that applies wins. An id with no matching year falls through to the other two.
Period period_of(const json::object& document, const DayBookFilter& f) {
  // Comes first, so a bad month is refused even when a financial year or a range would decide the
  // period. It also keeps the month name lookup in bounds.
  if (f.month < 0 || f.month > 12) refuse("Month must be 0 (All Year) or 1–12");
  Period period;
  const auto& years = store::record_list(document, key::kFinancialYears);
  if (auto range = year_range(years, f.year_id)) {
    period.year = std::move(range);
    // The range holds just the days, so the label has to be fetched from the year's own record.
    for (const auto& entry : years) {
      const auto* year = entry.if_object();
      if (year != nullptr && store::record_id(*year) == f.year_id)
        period.label = store::text_or_empty(*year, "label");
    }
    return period;
  }
  period.label = f.month == 0
                     ? "Year " + std::to_string(f.year)
                     : std::string(kMonthNames[f.month - 1]) + " " + std::to_string(f.year);
  // Both ends are needed; with one alone the month and year decide. A range that ends on a day
  // before its start is not refused, it simply takes no postings.
  if (!f.from.empty() && !f.to.empty()) {
    const LocalDateTime from = typed_calendar_date(f.from);
    const LocalDateTime to = typed_calendar_date(f.to);
    period.from_ms = local_day_start(from);
    // Through 23:59:59.999 of the last day, whatever its length.
    LocalDateTime next = to;
    // Steps by calendar day, since adding 24 hours would miss midnight when the clocks change.
    // After 31 January this reads day 32, which from_local has to carry into February.
    next.day += 1;
    period.until_ms = local_day_start(next);
    return period;
  }
  const int first_month = f.month == 0 ? 1 : f.month;
  period.from_ms = Clock::from_local({f.year, first_month, 1, 0, 0, 0, 0});
  // December and the whole year share an end: for 2024, month 12 runs from 1 December and month 0
  // from 1 January, both up to 1 January 2025.
  period.until_ms = f.month == 0 || f.month == 12
                        ? Clock::from_local({f.year + 1, 1, 1, 0, 0, 0, 0})
                        : Clock::from_local({f.year, f.month + 1, 1, 0, 0, 0, 0});
  return period;
}

// Borrows the posting from the document, so it must not outlive it. Amount and time are carried
// along so that sorting need not read the JSON again.
struct Listed {
  const json::object* posting;
  std::int64_t at_ms;
  double amount;
  bool debit;
};

// A quantity shows only beside an item: item "Rice" with quantity "2 kg" gives "Item: Rice x 2
// kg", while a quantity alone gives no line.
json::array detail_lines(const json::object& posting) {
  json::array lines;
  const auto* meta = store::object_field(posting, field::kMetadata);
  if (meta == nullptr) return lines;
  const auto* item = meta->if_contains("item");
  const auto* quantity = meta->if_contains("quantity");
  // The truth test comes first because the pointer is null when the key is missing.
  if (store::is_truthy(item) && item->is_string()) {
    std::string line = "Item: " + std::string(item->get_string());
    if (store::is_truthy(quantity)) {
      line +=
          " x " + (quantity->is_string()
                       ? std::string(quantity->get_string())
                       : roomvale::json::number_text(store::numeric_value(quantity).value_or(0)));
    }
    lines.emplace_back(line);
  }
  const auto* guest = meta->if_contains("guestName");
  if (store::is_truthy(guest) && guest->is_string())
    lines.emplace_back("Guest: " + std::string(guest->get_string()));
  return lines;
}

json::object row_of(const Listed& listed, const Chart& chart) {
  const json::object& posting = *listed.posting;
  // The day and time shown are local, while the row's date keeps the stored text. At five and a
  // half hours ahead of UTC, 2024-03-31T20:00Z shows as 01-04-2024, 01:30.
  const LocalDateTime at = Clock::to_local(listed.at_ms);
  const bool debit = listed.debit;
  const std::string_view ledger_id = store::read_ledger_id(posting);
  const auto* ledger = ledger_id.empty() ? nullptr : chart.ledger(ledger_id);
  // The chart's current name wins, so old postings follow a renamed ledger. The category stands in
  // when the ledger is not set, not found or has no name.
  std::string ledger_name = ledger != nullptr ? store::text_or_empty(*ledger, "name") : "";
  if (ledger_name.empty()) ledger_name = text_view(posting, field::kCategory);
  const auto booking = store::posting_booking_id(posting);
  const auto* meta = store::object_field(posting, field::kMetadata);
  // Goes out as the amount and again on one side only: a debit of 500 has dr 500 and cr null, not
  // 0.
  const json::value amount = store::number_value(listed.amount);
  return {
      {"id", store::record_id(posting)},
      {"date", text_view(posting, field::kDate)},
      {"day", two_digits(at.day) + "-" + two_digits(at.month) + "-" + std::to_string(at.year)},
      {"time", two_digits(at.hour) + ":" + two_digits(at.minute)},
      {"voucherType", store::numbering_type(posting)},
      {"voucherNo", text_view(posting, field::kVoucherNo)},
      {"ledgerId", ledger_id},
      {"ledgerName", ledger_name},
      {"category", text_view(posting, field::kCategory)},
      {"narration", text_view(posting, field::kDescription)},
      {"details", detail_lines(posting)},
      {"paymentMode", store::read_payment_mode(posting)},
      {"amount", amount},
      {"isDebit", debit},
      {"dr", debit ? amount : json::value(nullptr)},
      {"cr", debit ? json::value(nullptr) : amount},
      {"bookingId", booking && !booking->empty() ? json::value(*booking) : json::value(nullptr)},
      {"metadata", meta != nullptr ? json::value(*meta) : json::value(nullptr)}};
}

}  // namespace

json::object day_book(const json::object& document, const PostingIndex& postings,
                      const DayBookFilter& f) {
  if (!f.sort_column.empty() && f.sort_column != "date" && f.sort_column != "amount")
    refuse("Sort column must be date or amount");
  if (!f.sort_direction.empty() && f.sort_direction != "asc" && f.sort_direction != "desc")
    refuse("Sort direction must be asc or desc");
  const Period period = period_of(document, f);
  const Chart chart(document);
  const std::string needle = store::lower_ascii(f.search);
  const auto& transactions = store::record_list(document, key::kTransactions);

  std::vector<Listed> listed;
  for (const PostingFacts& facts : postings.postings()) {
    // An undated posting belongs to no period.
    if (facts.day_length < 10 || !facts.dated) continue;
    // A financial year compares the day text, other periods the instant. Five and a half hours
    // ahead of UTC, a posting at 20:00 UTC on 31 March counts in a financial year ending that day,
    // but under April when months are listed.
    if (period.year ? !in_year(facts.day_text(), *period.year)
                    : (facts.at_ms < period.from_ms || facts.at_ms >= period.until_ms))
      continue;
    // Neither the array access nor get_object checks anything, so an index left over from an
    // earlier state of the document must not be used here.
    const json::object& posting = transactions[facts.position].get_object();
    if (!needle.empty()) {
      const std::string_view ledger_id = store::read_ledger_id(posting);
      const auto* ledger = ledger_id.empty() ? nullptr : chart.ledger(ledger_id);
      const bool found = contains_folded(text_view(posting, field::kCategory), needle) ||
                         contains_folded(text_view(posting, field::kDescription), needle) ||
                         (ledger != nullptr && contains_folded(text_view(*ledger, "name"), needle));
      if (!found) continue;
    }
    listed.push_back({&posting, facts.at_ms, facts.amount, facts.debit});
  }

  // An empty direction counts as descending, for either column.
  const bool ascending = f.sort_direction == "asc";
  if (f.sort_column == "amount") {
    // Stable, so postings of equal amount keep the order of the index.
    std::stable_sort(listed.begin(), listed.end(), [ascending](const Listed& a, const Listed& b) {
      return ascending ? a.amount < b.amount : a.amount > b.amount;
    });
  } else {
    // Newest first unless the date column asks for oldest first.
    const bool oldest_first = f.sort_column == "date" && ascending;
    std::stable_sort(listed.begin(), listed.end(),
                     [oldest_first](const Listed& a, const Listed& b) {
                       return oldest_first ? a.at_ms < b.at_ms : a.at_ms > b.at_ms;
                     });
  }

  json::array rows;
  rows.reserve(listed.size());
  // Summed over the listed rows, so a search narrows the totals as well.
  double dr = 0;
  double cr = 0;
  for (const Listed& one : listed) {
    (one.debit ? dr : cr) += one.amount;
    rows.emplace_back(row_of(one, chart));
  }
  return {
      {"rows", std::move(rows)},
      {"totals", json::object{{"dr", store::number_value(dr)}, {"cr", store::number_value(cr)}}},
      {"totalsLabel", "Totals for " + period.label}};
}

json::object day_book_row(const json::object& document, std::string_view id) {
  const Chart chart(document);
  for (const auto& entry : store::record_list(document, key::kTransactions)) {
    const auto* posting = entry.if_object();
    if (posting == nullptr || text_view(*posting, field::kId) != id) continue;
    const auto at = store::parse_iso_instant(text_view(*posting, field::kDate));
    // Unlike the list, this also answers for a posting whose date does not parse; its day and time
    // then come from instant 0, the Unix epoch.
    return row_of({posting, at.value_or(0),
                   store::numeric_value(store::find_field(*posting, field::kAmount)).value_or(0),
                   store::read_is_debit(*posting)},
                  chart);
  }
  refuse("Entry not found");
}

}  // namespace roomvale::accounting
