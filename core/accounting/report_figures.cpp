/*
 * Turns ledger balances into the JSON of the trial balance, the profit and loss and the balance
 * sheet. The two grouped reports first gather the ledgers under their group ids, then walk the
 * chart's groups and keep those of the natures asked for, adding up an unrounded total as they go.
 * The trial balance skips the groups and goes ledger by ledger. The balance sheet runs the profit
 * and loss sections again for its result line and compares its two totals to decide whether a
 * warning is due.
 */
#include "core/accounting/report_figures.hpp"

#include <boost/json/array.hpp>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/accounting/balance_audit_rules.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace field = store::ledger_field;

constexpr std::string_view kOpeningEquity = "Opening Balance Equity";
constexpr std::string_view kMissingGroup = "—";

// The ledgers of each group in list order; ledgers whose group is gone
// under the empty key.
TextMap<std::vector<const json::object*>> ledgers_by_group(const Chart& chart) {
  TextMap<std::vector<const json::object*>> members;
  for (const auto& entry : chart.ledgers()) {
    const auto* ledger = entry.if_object();
    if (ledger == nullptr) continue;
    const auto* group = chart.group_of(*ledger);
    // The map holds pointers to the chart's own records, not copies, so it is usable only while
    // those records stand. balance_sheet later looks up the empty key to show the ledgers gathered
    // there.
    members[group == nullptr ? std::string() : store::record_id(*group)].push_back(ledger);
  }
  return members;
}

// The raw sum travels beside the finished JSON because the answer holds only the rounded figure;
// callers add `amount` to their section totals.
struct GroupFigure {
  double amount = 0;
  json::object answer;
};

// A group's figure is the sum of its ledgers' signed balances; its ledgers
// are listed with absolute balances, the zero ones only when asked.
GroupFigure group_figure(const ReportBooks& books, json::value group_id, std::string name,
                         const std::vector<const json::object*>& ledgers, bool keep_zero_ledgers) {
  GroupFigure result;
  json::array rows;
  for (const auto* ledger : ledgers) {
    const std::string id = store::record_id(*ledger);
    const double net = books.balances.of(id).net();
    // Added with its sign, while the row below shows the absolute value: ledgers of 500 and -200
    // give a group amount of 300 over rows of 500 and 200, so the rows need not add up to the
    // group.
    result.amount += net;
    // The sum above already includes this ledger, so leaving out its row changes no figure. The
    // test is on the unrounded net.
    if (net == 0 && !keep_zero_ledgers) continue;
    rows.push_back(json::object{{"ledgerId", id},
                                {"name", store::text_or_empty(*ledger, field::kName)},
                                {"amount", figure(std::fabs(net))}});
  }
  result.answer = {{"groupId", std::move(group_id)},
                   {"name", std::move(name)},
                   {"amount", figure(result.amount)},
                   {"ledgers", std::move(rows)}};
  return result;
}

// Every group whose nature is one of `natures`, in list order.
struct GroupSection {
  // `total` is the unrounded sum of the group figures; `groups` holds their finished answers.
  double total = 0;
  json::array groups;
};

template <typename Natures>
GroupSection group_section(const ReportBooks& books,
                           const TextMap<std::vector<const json::object*>>& members,
                           const Natures& natures, bool keep_zero_ledgers) {
  // A named empty list lets the conditional below bind a reference in both cases, so a group's
  // ledger list is never copied.
  static const std::vector<const json::object*> kNone;
  GroupSection section;
  for (const auto& entry : books.chart.groups()) {
    const auto* group = entry.if_object();
    if (group == nullptr) continue;
    const std::string nature = store::text_or_empty(*group, field::kNature);
    bool wanted = false;
    for (const std::string_view n : natures) wanted = wanted || nature == n;
    if (!wanted) continue;
    const std::string id = store::record_id(*group);
    // Of groups sharing an id the first one holds the ledgers.
    if (books.chart.group(id) != group) continue;
    // A group without ledgers is still listed, with amount 0 and an empty ledger list.
    const auto found = members.find(id);
    auto figure_of =
        group_figure(books, json::value(id), store::text_or_empty(*group, field::kName),
                     found == members.end() ? kNone : found->second, keep_zero_ledgers);
    section.total += figure_of.amount;
    section.groups.push_back(std::move(figure_of.answer));
  }
  return section;
}

// Both sections carry positive totals when income and expense stand on their normal sides, so the
// result is a plain difference: income 1000 and expense 1200 give -200, a loss.
struct ProfitLoss {
  GroupSection income;
  GroupSection expense;
  double result() const { return income.total - expense.total; }
};

// Zero ledgers are left out of the rows here; the totals, which are what balance_sheet needs, do
// not depend on that.
ProfitLoss profit_loss_sections(const ReportBooks& books,
                                const TextMap<std::vector<const json::object*>>& members) {
  const std::string_view income[] = {nature::kIncome};
  const std::string_view expense[] = {nature::kExpense};
  return {group_section(books, members, income, false),
          group_section(books, members, expense, false)};
}

}  // namespace

json::value figure(double amount) {
  const double paise = std::round(amount * 100) / 100;
  return store::number_value(paise == 0 ? 0 : paise);
}

json::object trial_balance(const ReportBooks& books) {
  json::array rows;
  double total_dr = 0;
  double total_cr = 0;
  // Every row passes through here, the opening equity included, so the totals cover exactly what
  // is listed. They add the raw amounts, while the row gets the rounded ones.
  const auto add_row = [&](json::value ledger_id, std::string name, double dr, double cr) {
    total_dr += dr;
    total_cr += cr;
    rows.push_back(json::object{{"ledgerId", std::move(ledger_id)},
                                {"name", std::move(name)},
                                {"dr", figure(dr)},
                                {"cr", figure(cr)}});
  };
  for (const auto& entry : books.chart.ledgers()) {
    const auto* ledger = entry.if_object();
    if (ledger == nullptr) continue;
    const std::string id = store::record_id(*ledger);
    const Balance balance = books.balances.of(id);
    const double net = balance.net();
    if (net == 0) continue;
    // A balance stands on the ledger's normal side unless it has turned.
    const bool on_debit = is_debit_natured(balance.nature) == (net > 0);
    // A debit-natured ledger with net -300 has turned, so 300 goes to the credit column; a
    // credit-natured one with net -300 goes to the debit column. The amount is written without its
    // sign because the column carries it.
    add_row(json::value(id), store::text_or_empty(*ledger, field::kName),
            on_debit ? std::fabs(net) : 0, on_debit ? 0 : std::fabs(net));
  }
  // Positive equity stands on the credit side and negative equity on the debit side, as a positive
  // amount. No ledger of the chart stands behind this row, hence the null id.
  if (const double equity = opening_balance_equity(books.chart); equity != 0) {
    add_row(nullptr, std::string(kOpeningEquity), equity < 0 ? -equity : 0,
            equity > 0 ? equity : 0);
  }
  return {{"rows", std::move(rows)},
          {"totals", json::object{{"dr", figure(total_dr)}, {"cr", figure(total_cr)}}}};
}

json::object profit_and_loss(const ReportBooks& books) {
  const auto members = ledgers_by_group(books.chart);
  auto sections = profit_loss_sections(books, members);
  // The label tests this unrounded value, and a result of exactly 0 counts as a profit.
  const double result = sections.result();
  return {{"revenue", figure(sections.income.total)},
          {"expenditure", figure(sections.expense.total)},
          {"result", figure(result)},
          {"label", result >= 0 ? "Net Profit" : "Net Loss"},
          {"incomeGroups", std::move(sections.income.groups)},
          {"expenseGroups", std::move(sections.expense.groups)}};
}

std::size_t audit_cause_count(const json::object& document, const PostingIndex& postings,
                              const std::optional<YearRange>& year) {
  const auto audit = balance_audit(document, postings, year);
  const auto* issues = audit.if_contains("issues");
  // An audit answer without an `issues` array counts as no causes, which leads to the manual
  // review wording in the warning.
  return issues != nullptr && issues->is_array() ? issues->get_array().size() : 0;
}

std::optional<std::string> out_of_sync_warning(double total_assets, double total_liabilities,
                                               std::size_t causes) {
  const double difference = total_assets - total_liabilities;
  // Written as a negation so that a difference that is not a number also gives no warning. A gap
  // of exactly 1 is still tolerated.
  if (!(std::fabs(difference) > 1)) return std::nullopt;
  // The audit's figure: two decimals, never the raw sum of doubles.
  char gap[48];
  // The sign is kept: assets of 1000 against liabilities of 1700 print as -700.00.
  std::snprintf(gap, sizeof gap, "%.2f", std::round(difference * 100) / 100);
  std::string text = "Difference of ₹" + std::string(gap) + " detected. ";
  if (causes == 0) return text + "No obvious cause detected — manual review recommended.";
  return text + "Audit found " + std::to_string(causes) +
         (causes == 1 ? " possible cause." : " possible causes.");
}

json::object balance_sheet(const ReportBooks& books, const std::function<std::size_t()>& causes) {
  const auto members = ledgers_by_group(books.chart);
  const std::string_view liability_natures[] = {nature::kLiability, nature::kEquity};
  const std::string_view asset_natures[] = {nature::kAsset};
  // Unlike the profit and loss, both sides keep their zero ledgers in the rows.
  auto liabilities = group_section(books, members, liability_natures, true);
  auto assets = group_section(books, members, asset_natures, true);
  // Done after the ordinary asset groups, so the group without an id comes last. Leaving it out
  // would drop these balances from the total and could open a gap by itself.
  if (const auto stranded = members.find(std::string()); stranded != members.end()) {
    auto figure_of =
        group_figure(books, nullptr, std::string(kMissingGroup), stranded->second, true);
    assets.total += figure_of.amount;
    assets.groups.push_back(std::move(figure_of.answer));
  }
  const double result = profit_loss_sections(books, members).result();
  const double equity = opening_balance_equity(books.chart);
  // The year's result and the opening equity stand on the liabilities side: liabilities of 5000, a
  // profit of 700 and equity of 300 total 6000. A loss lowers the total.
  const double total_liabilities = liabilities.total + result + equity;
  // The same one-rupee test as in out_of_sync_warning, made here first so that causes() runs only
  // for a real gap. Change both together, or the flag and the warning will disagree.
  const bool out_of_sync = std::fabs(assets.total - total_liabilities) > 1;
  auto warning =
      out_of_sync ? out_of_sync_warning(assets.total, total_liabilities, causes()) : std::nullopt;
  return {{"liabilityGroups", std::move(liabilities.groups)},
          {"profitLoss", figure(result)},
          {"openingBalanceEquity", figure(equity)},
          {"totalLiabilities", figure(total_liabilities)},
          {"assetGroups", std::move(assets.groups)},
          {"totalAssets", figure(assets.total)},
          {"outOfSync", out_of_sync},
          {"warning", warning ? json::value(*warning) : json::value(nullptr)}};
}

}  // namespace roomvale::accounting
