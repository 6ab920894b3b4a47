/*
 * Measures how far assets stand from liabilities plus equity, names the postings that may explain
 * the gap, and builds the change that repairs it. The chart, the posting list and its index go
 * through one audit run, which adds up ledger balances, sorts postings into suspect groups in a
 * single pass and turns the groups into issues. The report turns that run into JSON. The repair
 * runs the audit again on the stored list, finds the selected issues by id, rewrites the list and
 * can add one balancing journal. An issue's id must therefore come out the same whenever the same
 * postings are audited.
 */
#include "core/accounting/balance_audit_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/accounting/chart.hpp"
#include "core/accounting/ledger_balance.hpp"
#include "core/accounting/posting.hpp"
#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace field = store::transaction_field;

// Halves go away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double two_decimals(double x) { return std::round(x * 100) / 100; }

// With no decimals the figure goes through round_rupees first, so the text agrees with the amounts
// a repair stores. printf alone settles halves by its own rule and would typically print 2.5 as
// "2".
std::string decimals_text(double x, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, decimals == 0 ? store::round_rupees(x) : x);
  return text;
}

// One finding. `tx_ids` holds the postings the action applies to, which for duplicates leaves out
// the one to keep. With `automatic` false, apply_balance_audit refuses the issue.
struct Issue {
  std::string id;
  std::string kind;
  std::string severity;
  std::string title;
  std::string detail;
  // Signed and unrounded; the sort and the explained total use it at full precision, and only the
  // JSON rounds it.
  double net = 0;
  std::vector<std::string> tx_ids;
  std::string action;
  std::string label;
  bool automatic = true;

  json::object to_json() const {
    json::array ids;
    for (const auto& tx : tx_ids) ids.emplace_back(tx);
    return {{"id", id},
            {"kind", kind},
            {"severity", severity},
            {"title", title},
            {"detail", detail},
            {"netImbalance", store::number_value(two_decimals(net))},
            {"affectedTxIds", std::move(ids)},
            {"proposedAction", action},
            {"actionLabel", label},
            {"autoFixable", automatic}};
  }
};

// `liabilities` also carries equity, the income less expense of the period and the opening balance
// equity, so a positive difference means that assets exceed everything set against them.
struct Audit {
  double assets = 0;
  double liabilities = 0;
  std::vector<Issue> issues;
  double difference() const { return assets - liabilities; }
};

// The view points into the posting and lasts no longer than it. A missing or non-text date gives
// an empty view, which sorts before every real date.
std::string_view date_of(const json::object& posting) {
  const auto* date = store::find_field(posting, field::kDate);
  return date != nullptr && date->is_string() ? std::string_view(date->get_string())
                                              : std::string_view();
}

// A missing or non-numeric amount counts as 0, so one malformed posting adds nothing to a sum
// instead of stopping the audit.
double amount_of(const json::object& posting) {
  return store::numeric_value(store::find_field(posting, field::kAmount)).value_or(0);
}

// The posting's effect on its own ledger's balance, seen from the asset
// side: positive on asset ledgers, negative on all others.
double effect_on_sheet(const Chart& chart, const json::object& posting) {
  // A debit of 500 on an asset ledger gives +500 and a credit of 500 on a liability ledger gives
  // -500, so the two sides of one complete entry cancel to 0. A ledger the chart lacks reads as
  // Asset.
  const std::string nature = chart.nature_of(store::read_ledger_id(posting));
  const double amount = amount_of(posting);
  const bool debit = store::read_is_debit(posting);
  const double own = is_debit_natured(nature) == debit ? amount : -amount;
  return nature == nature::kAsset ? own : -own;
}

// Serves as part of grouping keys, so amounts that round to the same rupee meet: 999.6 and 1000
// both give "1000".
std::string whole_text(double x) {
  return std::to_string(static_cast<long long>(store::round_rupees(x)));
}

// The voucher a "Journal" posting belongs to: "<moment>::<key>", the moment
// to the second. An order's writer posts its journal lines (a tab's revenue,
// tax, discount and receivable, an add-on's, its recipes' consumption pairs)
// at one moment with different amounts, each carrying the order: they
// balance together, so they are grouped by the order. Every other journal,
// a stock pair included, pairs with the lines of its own rounded amount.
std::string journal_key(const json::object& posting) {
  // Nineteen characters reach the seconds: "2024-03-05T10:15:30.123Z" is cut to
  // "2024-03-05T10:15:30", so lines written milliseconds apart in the same second share a key. An
  // empty date stays empty.
  std::string key(date_of(posting).substr(0, 19));
  key += "::";
  if (const auto order = store::posting_order(posting)) return key + *order;
  return key + whole_text(amount_of(posting));
}

// Collects postings under a key while keeping the order in which keys first appear, so the issues
// come out in the same order on each run; iterating the hash map would not promise that.
template <typename Key>
struct Groups {
  // Holds positions in `ordered`, not pointers, because the vector may move its elements as it
  // grows.
  std::unordered_map<Key, std::size_t> index;
  std::vector<std::pair<Key, std::vector<const json::object*>>> ordered;  // first seen first
  void add(const Key& key, const json::object* posting) {
    // For a known key emplace changes nothing and `at` leads to the existing group. For a new key
    // the position stored is the one the push_back below fills.
    auto [at, fresh] = index.emplace(key, ordered.size());
    if (fresh) ordered.push_back({key, {}});
    ordered[at->second].second.push_back(posting);
  }
};

// Income less expense goes to the liability side as the owners' profit. A cash sale of 1000 gives
// assets 1000 and income 1000, so both sides read 1000 and the difference is 0. A ledger whose
// nature is none of the five adds to neither side.
void add_totals(Audit& audit, const Chart& chart, const LedgerBalances& balances) {
  double income_less_expense = 0;
  for (const auto& entry : chart.ledgers()) {
    const auto* ledger = entry.if_object();
    if (ledger == nullptr) continue;
    const Balance balance = balances.of(store::record_id(*ledger));
    if (balance.nature == nature::kAsset)
      audit.assets += balance.net();
    else if (balance.nature == nature::kLiability || balance.nature == nature::kEquity)
      audit.liabilities += balance.net();
    else if (balance.nature == nature::kIncome)
      income_less_expense += balance.net();
    else if (balance.nature == nature::kExpense)
      income_less_expense -= balance.net();
  }
  audit.liabilities += income_less_expense + opening_balance_equity(chart);
}

// `index` must have been built from this very `transactions` list, since its positions are used as
// subscripts into it. The checks are independent of each other, so one posting can appear in
// several issues, for example as both an orphan and a duplicate.
Audit run_audit(const Chart& chart, const json::array& transactions, const PostingIndex& index,
                const json::array& bookings, const std::optional<YearRange>& year) {
  Audit audit;
  add_totals(audit, chart, LedgerBalances(chart, index, year));

  // Which posted-to ledger ids the chart still has, by interned number.
  std::vector<bool> known(index.ledger_count());
  // Each ledger is looked up by text once here, and the loop over postings then only reads a flag
  // by number.
  for (std::size_t i = 0; i < known.size(); ++i)
    known[i] = chart.ledger(index.ledger_id(static_cast<std::int32_t>(i))) != nullptr;

  // Ids are gathered up front so that each posting's booking is tested with one hash lookup
  // instead of a walk through the bookings.
  std::unordered_set<std::string> booking_ids;
  for (const auto& entry : bookings) {
    if (const auto* booking = entry.if_object()) booking_ids.insert(store::record_id(*booking));
  }

  std::vector<const json::object*> fractional;
  double residue = 0;
  Groups<std::string> orphans;
  Groups<std::string> duplicates;
  std::vector<const json::object*> stranded;
  double stranded_net = 0;
  Groups<std::string> journals;

  for (const PostingFacts& facts : index.postings()) {
    // Postings outside the year are left out of the checks as they are out of the totals, so that
    // issues and difference speak of the same period.
    if (!facts.in(year)) continue;
    const json::object* posting = &transactions[facts.position].get_object();
    const bool debit = facts.debit;
    const double amount = facts.amount;

    // Reads the amount from the record itself. A missing, infinite or already whole amount is
    // passed over.
    if (const auto stored = store::posting_amount(*posting);
        stored && std::isfinite(*stored) && !store::is_whole(*stored)) {
      fractional.push_back(posting);
      // What rounding would add, counted from the debit side: a debit of 999.75 gives +0.25 and a
      // credit of 999.75 gives -0.25, so a pair with equal fractions leaves no residue.
      const double off = store::round_rupees(*stored) - *stored;
      residue += debit ? off : -off;
    }
    const auto booking = store::posting_booking_id(*posting);
    if (booking && !booking->empty()) {
      if (!booking_ids.count(*booking)) orphans.add(*booking, posting);
      const std::string kind = store::posting_kind_of(*posting);
      // Without a kind, a repeat cannot be told from a second genuine posting of the booking, so
      // such postings are not compared.
      if (!kind.empty()) {
        // Duplicates agree in booking, kind, ledger, side and whole-rupee amount; the date is not
        // compared. The separator keeps neighbouring parts from running together, as booking "1"
        // with kind "2x" would with booking "12" and kind "x".
        duplicates.add(*booking + '\x1f' + kind + '\x1f' +
                           std::string(store::read_ledger_id(*posting)) + '\x1f' +
                           (debit ? "D" : "C") + '\x1f' + whole_text(amount),
                       posting);
      }
    }
    if (!known[facts.ledger]) {
      stranded.push_back(posting);
      // With the ledger gone there is no nature to go by, so the net is plainly debits less
      // credits.
      stranded_net += debit ? amount : -amount;
    }
    if (store::read_payment_mode(*posting) == "Journal")
      journals.add(journal_key(*posting), posting);
  }

  const auto ids_of = [](const std::vector<const json::object*>& postings) {
    std::vector<std::string> ids;
    for (const auto* p : postings) ids.push_back(store::record_id(*p));
    return ids;
  };

  // All fractional postings share one issue with a fixed id, so selecting it rounds whatever the
  // audit finds at that time, not a list fixed earlier.
  if (!fractional.empty()) {
    audit.issues.push_back(
        {"fractional_all", "fractional_amount", "warning",
         std::to_string(fractional.size()) + " transactions have sub-rupee residue",
         "Fractional amounts (e.g. ₹999.99) accumulate rounding errors. Net impact on balance: ₹" +
             decimals_text(std::fabs(residue), 2) + (residue < 0 ? " (Cr)" : " (Dr)"),
         residue, ids_of(fractional), "round", "Round to whole rupees", true});
  }
  for (const auto& [booking, postings] : orphans.ordered) {
    double net = 0;
    double total = 0;
    // `net` is signed and `total` is not: a 500 debit on cash with a 500 credit on income gives
    // net 0 but a total of 1000. An orphaned booking can therefore be reported without explaining
    // any of the gap.
    for (const auto* p : postings) {
      net += effect_on_sheet(chart, *p);
      total += amount_of(*p);
    }
    audit.issues.push_back(
        {"orphan_" + booking, "orphan_transaction", "critical",
         std::to_string(postings.size()) + " transactions reference deleted booking #" + booking,
         "The booking record is gone but its ledger postings remain. Total amount across these "
         "entries: ₹" +
             decimals_text(total, 0) + ".",
         net, ids_of(postings), "delete", "Remove orphan transactions", true});
  }
  for (const auto& [group_key, postings] : duplicates.ordered) {
    if (postings.size() < 2) continue;
    // The list is newest first: of equal dates the later entry is older.
    const json::object* oldest = postings.front();
    // Dates compare as text, which orders ISO instants by time. The "<=" lets a later entry win a
    // tie, so of two postings with equal dates the one further down the list is kept.
    for (const auto* p : postings) {
      if (date_of(*p) <= date_of(*oldest)) oldest = p;
    }
    std::vector<const json::object*> extra;
    double net = 0;
    for (const auto* p : postings) {
      if (p == oldest) continue;
      extra.push_back(p);
      net += effect_on_sheet(chart, *p);
    }
    // Kind and booking are part of the group's key, so the oldest posting can speak for all of
    // them, and its booking id is known to be present when it is dereferenced below. The issue's
    // id comes from this posting, the one that stays.
    const std::string kind = store::posting_kind_of(*oldest);
    const std::string k = std::to_string(extra.size());
    audit.issues.push_back(
        {"dup_" + store::record_id(*oldest), "duplicate_entry", "critical",
         k + " duplicate " + kind + " entries detected",
         "Booking " + *store::posting_booking_id(*oldest) + " has " +
             std::to_string(postings.size()) + " identical postings. Net duplicate impact: ₹" +
             decimals_text(std::fabs(net), 0) + ".",
         net, ids_of(extra), "delete", "Remove " + k + " duplicate(s), keep oldest", true});
  }
  if (!stranded.empty()) {
    audit.issues.push_back(
        {"unknown_ledger", "unknown_ledger", "critical",
         std::to_string(stranded.size()) + " transactions reference a deleted ledger",
         "These entries don't post to any active ledger so they fall out of the balance "
         "computation. Total impact: ₹" +
             decimals_text(std::fabs(stranded_net), 0) + ".",
         stranded_net, ids_of(stranded), "delete", "Remove stranded transactions", true});
  }
  for (const auto& [group_key, postings] : journals.ordered) {
    double debits = 0;
    double credits = 0;
    for (const auto* p : postings) (store::read_is_debit(*p) ? debits : credits) += amount_of(*p);
    // Allows for sub-rupee differences: 500.40 against 500.00 passes, while a gap of exactly 0.50
    // is reported.
    if (std::fabs(debits - credits) < 0.5) continue;
    // The time part has single colons only, so the first "::" ends the moment.
    const std::string moment = group_key.substr(0, group_key.find("::"));
    // A group of one amount is titled with it, an order's voucher with its
    // larger side.
    const std::string rounded =
        whole_text(store::posting_order(*postings.front()) ? std::max(debits, credits)
                                                           : amount_of(*postings.front()));
    audit.issues.push_back(
        {"journal_" + group_key, "unbalanced_journal", "warning",
         "Unbalanced Journal entry (₹" + rounded + ")",
         "Journal-mode posting at " + moment + " has ₹" + decimals_text(debits, 0) + " Dr vs ₹" +
             decimals_text(credits, 0) + " Cr — missing counter-entry worth ₹" +
             decimals_text(std::fabs(debits - credits), 0) + ".",
         debits - credits, ids_of(postings), "manual", "Review manually", false});
  }
  // Ordered by size whatever the sign, so -900 comes before 500. Issues of equal size keep the
  // order in which they were added above.
  std::stable_sort(audit.issues.begin(), audit.issues.end(), [](const Issue& a, const Issue& b) {
    return std::fabs(a.net) > std::fabs(b.net);
  });
  return audit;
}

// Nets are summed with their signs, so issues can offset each other. With a difference of 700 and
// issues of 1000 and -200, the explained part is 800 and the unexplained part -100.
json::object audit_json(const Audit& audit) {
  json::array issues;
  double explained = 0;
  for (const auto& issue : audit.issues) {
    issues.emplace_back(issue.to_json());
    explained += issue.net;
  }
  return {
      {"totalAssets", store::number_value(two_decimals(audit.assets))},
      {"totalLiabilities", store::number_value(two_decimals(audit.liabilities))},
      {"difference", store::number_value(two_decimals(audit.difference()))},
      {"issues", std::move(issues)},
      {"explainedImbalance", store::number_value(two_decimals(explained))},
      {"unexplainedImbalance", store::number_value(two_decimals(audit.difference() - explained))}};
}

}  // namespace

// The chart points into `document`, which must stay unchanged during the call; the result holds
// its own copies.
json::object balance_audit(const json::object& document, const PostingIndex& postings,
                           const std::optional<YearRange>& year) {
  const Chart chart(document);
  return audit_json(run_audit(chart, store::record_list(document, key::kTransactions), postings,
                              store::record_list(document, key::kBookings), year));
}

// Writes nothing itself: it returns the new posting list, the audit note and the answer for the
// caller to store. The selection is checked in full before the list is rebuilt.
DayBookChange apply_balance_audit(const json::object& document,
                                  const std::optional<YearRange>& year,
                                  const std::vector<std::string>& issue_ids, bool suspense,
                                  std::int64_t now_ms) {
  if (issue_ids.empty() && !suspense) refuse("Select at least one fix or the suspense adjustment");
  const Chart chart(document);
  const auto& bookings = store::record_list(document, key::kBookings);
  const auto& stored = store::record_list(document, key::kTransactions);
  // Indexes the stored list afresh so that positions fit it. `year` has to be the one the issues
  // were listed under, because a finding from another year is not in this audit and its id would
  // be refused.
  const Audit before = run_audit(chart, stored, PostingIndex(stored), bookings, year);

  std::vector<const Issue*> chosen;
  for (const std::string& id : issue_ids) {
    const auto found = std::find_if(before.issues.begin(), before.issues.end(),
                                    [&id](const Issue& issue) { return issue.id == id; });
    if (found == before.issues.end()) refuse("Audit issue not found: " + id);
    if (!found->automatic) refuse("Audit issue needs manual review: " + id);
    // An id sent twice is taken once, so the count of applied fixes stays right. The pointers lead
    // into `before.issues`, which must not change from here on.
    if (std::find(chosen.begin(), chosen.end(), &*found) == chosen.end()) chosen.push_back(&*found);
  }
  std::set<std::string> to_delete;
  std::set<std::string> to_round;
  for (const Issue* issue : chosen) {
    // Manual issues were refused above, so an action other than "round" can only be "delete".
    auto& target = issue->action == "round" ? to_round : to_delete;
    target.insert(issue->tx_ids.begin(), issue->tx_ids.end());
  }

  json::array transactions;
  transactions.reserve(stored.size());
  // Rebuilds the list in its stored order, which the choice of the oldest duplicate relies on when
  // dates are equal.
  for (const auto& entry : stored) {
    const auto* posting = entry.if_object();
    if (posting == nullptr) {
      transactions.push_back(entry);
      continue;
    }
    const std::string id = store::record_id(*posting);
    // Deletion is tested before rounding, so a posting selected for both is removed.
    if (to_delete.count(id)) continue;
    const auto amount = store::posting_amount(*posting);
    if (to_round.count(id) && amount && std::isfinite(*amount) && !store::is_whole(*amount)) {
      json::object rounded = *posting;
      rounded[field::kAmount] = store::number_value(store::round_rupees(*amount));
      transactions.emplace_back(std::move(rounded));
    } else {
      transactions.push_back(entry);
    }
  }

  // The rest of the gap is measured over every year, after the fixes.
  Audit after;
  // The same chart still fits, because the fixes touch postings only.
  add_totals(after, chart, LedgerBalances(chart, transactions, std::nullopt));
  const double residual = after.difference();
  // A gap of 0.5 or less is left alone; one of 0.6 is posted as 1.
  const bool post_suspense = suspense && std::fabs(residual) > 0.5;
  DayBookChange change;
  if (post_suspense) {
    const double gap = two_decimals(std::fabs(residual));
    NewPosting posting;
    posting.id = "t_suspense_" + std::to_string(now_ms) + "_" + store::random_base36(6);
    posting.voucher_type = "Journal";
    posting.type = std::string(nature::kAsset);
    posting.ledger_id = std::string(store::system_ledger::kCash);
    posting.category = "Balance Sheet Adjustment";
    // The entry is in whole rupees while its description keeps the exact gap: 1234.56 is posted as
    // 1235.
    posting.amount = store::round_rupees(gap);
    posting.description = "Audit suspense adjustment — auto-posted to close a ₹" +
                          decimals_text(gap, 2) + " balance sheet gap.";
    posting.payment_mode = "Journal";
    // A negative residual means assets fall short, and a debit raises cash: with assets 9000 and
    // liabilities 9500 the residual is -500, and a debit of 500 brings assets to 9500.
    posting.is_debit = residual < 0;
    posting.at_ms = now_ms;
    posting.metadata = json::object{{"type", store::posting_kind::kBalanceAuditSuspense},
                                    {"auditDate", Clock::iso_utc(now_ms)},
                                    {"originalGap", store::number_value(two_decimals(residual))}};
    // The list is moved into the batch and back out, so `transactions` must not be read between
    // these lines.
    PostingBatch batch(std::move(transactions));
    batch.add(posting);
    transactions = std::move(batch).list();
  }

  json::array fixes;
  for (const Issue* issue : chosen)
    fixes.emplace_back(json::object{
        {"kind", issue->kind}, {"netImbalance", store::number_value(two_decimals(issue->net))}});
  const std::string n = std::to_string(chosen.size());
  // The two gaps in this note have different scopes: `originalGap` covers the audited year before
  // the fixes, `residualGap` all years after them. Subtracting one from the other gives the effect
  // of the fixes only when no year was chosen.
  change.notes.push_back(
      {"system",
       "update",
       "Balance Sheet audit: applied " + n + " fix(es)" +
           (post_suspense ? " + suspense entry" : "") + ".",
       {.metadata =
            json::object{{"originalGap", store::number_value(two_decimals(before.difference()))},
                         {"fixesApplied", std::move(fixes)},
                         {"suspensePosted", post_suspense},
                         {"residualGap", store::number_value(two_decimals(residual))}}}});
  change.set[key::kTransactions] = std::move(transactions);
  // `residualGap` is measured before the suspense entry, so with `suspensePosted` true it tells
  // the gap that entry was made for, not one still open.
  change.result = json::object{
      {"applied", chosen.size()},
      {"suspensePosted", post_suspense},
      {"residualGap", store::number_value(two_decimals(residual))},
      {"notice", n + " fix(es) applied" + (post_suspense ? " (suspense posted)" : "") + "."}};
  return change;
}

}  // namespace roomvale::accounting
