/*
 * Registers the finance report commands and the one that settles a guest's debt. The trial
 * balance, profit and loss and balance sheet go through report(), which gathers the cached posting
 * index, the chart and the year's balances and passes them to a small function that makes the
 * result. The ledger statement, debtors list and offered years fetch just the inputs they need.
 * debtor_settle is the command here that writes: it computes balances, builds the posting and adds
 * the audit entry inside a single store write.
 */
#include "core/accounting/report_commands.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/accounting/debtor_outstanding.hpp"
#include "core/accounting/ledger_balance.hpp"
#include "core/accounting/posting.hpp"
#include "core/accounting/posting_index.hpp"
#include "core/accounting/report_figures.hpp"
#include "core/accounting/statement_rows.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/store/app_store.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
using access::permission::kEditFinance;
using access::permission::kViewFinance;
using bridge::ArgType;
using bridge::text_arg;
using store::record_list;

const bridge::ArgSpec kYearArg{"yearId", ArgType::Text};

// Looks the requested id up among the document's own financial years. An empty result means no
// year filter, so LedgerBalances then sums all postings.
std::optional<YearRange> selected_year(const json::object& document, const json::object& args) {
  return year_range(record_list(document, key::kFinancialYears), text_arg(args, "yearId"));
}

// A report over the chart and the year's balances of the stored document.
template <typename Report>
json::value report(store::DataStore& store, const json::object& args, Report make) {
  // The index comes from the process-wide cache, while the chart and balances are built anew for
  // each call. Both are locals and balances refers to chart, so make has to return a finished
  // value that keeps no reference to them.
  const PostingIndex& index = posting_index(store);
  const json::object& document = store.document();
  const Chart chart(document);
  const auto year = selected_year(document, args);
  const LedgerBalances balances(chart, index, year);
  return make(ReportBooks{chart, balances}, document, index, year);
}

// The calendar years the Finance screen offers, for the day book and any
// other calendar filter: from the year of the oldest posting (local time,
// as the day book files them) to this year.
json::object offered_years(const PostingIndex& postings, std::int64_t now_ms) {
  // Capping at now keeps a posting dated in the future from starting the range after this year,
  // which would leave the list empty. With no dated posting the range starts at now, so this year
  // is still offered.
  const std::int64_t oldest = std::min(now_ms, postings.oldest_ms().value_or(now_ms));
  json::array years;
  const int last = Clock::to_local(now_ms).year;
  // An oldest posting in 2022 and a current year of 2025 give 2022, 2023, 2024, 2025.
  for (int year = Clock::to_local(oldest).year; year <= last; ++year) years.push_back(year);
  return {{"years", std::move(years)}, {"current", last}};
}

// Builds the audit entry for a settlement already turned into a record. A failure while building
// it is written to the diagnostics and answered with nullopt, so the payment can still be stored
// without its log entry.
std::optional<json::object> settlement_entry(const store::AuditLogger& audit,
                                             const json::object& posting) {
  // Read outside the try: the posting must carry a metadata object, and one without it throws to
  // the caller instead of merely losing the log entry.
  const auto& metadata = posting.at(store::transaction_field::kMetadata).as_object();
  try {
    return audit.entry(
        "transaction", "create", settlement_summary(posting),
        {.entity_id = store::record_id(posting),
         .amount = posting.at(store::transaction_field::kAmount).to_number<double>(),
         .metadata = json::object{
             {"creditCustomerId", metadata.at(store::transaction_meta::kCreditCustomerId)},
             {"mode", posting.at(store::transaction_field::kPaymentMode)}}});
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
    return std::nullopt;
  }
}

// Each handler that needs the services captures its own copy, because it runs long after this
// function has returned. The store is asked for when a command runs, not at registration.
void add_report_commands(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "trial_balance_get",
                .args = {kYearArg},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  // The year needs no further handling here, since the balances in books were
                  // already summed for it.
                  return report(
                      s.store(), args,
                      [](const ReportBooks& books, const json::object&, const PostingIndex&,
                         const auto&) { return json::value(trial_balance(books)); });
                }});

  registry.add({.name = "profit_loss_get",
                .args = {kYearArg},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  return report(
                      s.store(), args,
                      [](const ReportBooks& books, const json::object&, const PostingIndex&,
                         const auto&) { return json::value(profit_and_loss(books)); });
                }});

  registry.add({.name = "balance_sheet_get",
                .args = {kYearArg},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  return report(s.store(), args,
                                [](const ReportBooks& books, const json::object& document,
                                   const PostingIndex& index, const auto& year) {
                                  // The audit count is passed as a callable, not a number, so
                                  // balance_sheet decides when to run the count. The callable
                                  // holds references to this call's arguments and must not be kept
                                  // after balance_sheet returns.
                                  return json::value(balance_sheet(books, [&] {
                                    return audit_cause_count(document, index, year);
                                  }));
                                });
                }});

  registry.add({.name = "ledger_statement_get",
                .args = {{"ledgerId", ArgType::Text}, kYearArg, {"search", ArgType::Text, false}},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  // Skips report() because a statement works from single postings and needs no
                  // balances of the whole chart. The index and the list go in together: the
                  // positions in the index refer to places in that list, so both must come from
                  // the same state of the store.
                  const PostingIndex& index = posting_index(s.store());
                  const json::object& document = s.store().document();
                  const Chart chart(document);
                  return json::value(
                      ledger_statement(chart, record_list(document, key::kTransactions), index,
                                       selected_year(document, args), text_arg(args, "ledgerId"),
                                       bridge::optional_text_arg(args, "search").value_or("")));
                }});

  registry.add({.name = "debtors_outstanding_get",
                .args = {kYearArg},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  // Works on the stored records themselves, not on the index. The current time is
                  // passed in, so the calculation has one fixed moment for all guests.
                  const json::object& document = s.store().document();
                  return json::value(debtors_outstanding(record_list(document, key::kTransactions),
                                                         selected_year(document, args),
                                                         Clock::now_ms()));
                }});

  registry.add({.name = "debtor_settle_preview",
                .args = {{"outstanding", ArgType::Number}, {"amount", ArgType::Number}},
                .permission = kViewFinance,
                .run = [](const json::object& args) {
                  // Works from the two numbers in the arguments alone: it reads no store and
                  // records nothing, which is why view permission is enough.
                  return json::value(json::object{
                      {"preview", settle_preview(bridge::number_arg(args, "outstanding"),
                                                 bridge::number_arg(args, "amount"))}});
                }});

  registry.add(
      {.name = "debtor_settle",
       .args = {kYearArg,
                {"customerId", ArgType::Text},
                {"amount", ArgType::Number},
                {"mode", ArgType::Text},
                {"narration", ArgType::Text, false},
                {"confirmExcess", ArgType::Bool, false}},
       .permission = kEditFinance,
       .run = [s](const json::object& args) {
         // Arguments are read before the write begins. A missing narration becomes empty text and
         // a missing confirmExcess counts as false, so an excess has to be confirmed explicitly.
         const Settlement settlement{
             text_arg(args, "customerId"), bridge::number_arg(args, "amount"),
             text_arg(args, "mode"), bridge::optional_text_arg(args, "narration").value_or(""),
             bridge::optional_bool_arg(args, "confirmExcess").value_or(false)};
         // The guest's balance is read from the stored list inside the write
         // that records the payment, so no posting made meanwhile is lost.
         return s.store().write([&](const json::object& current) {
           const auto& transactions = record_list(current, key::kTransactions);
           // The balances cover the selected year's postings, so the same guest can owe a
           // different sum under another yearId.
           const auto guests = guest_balances(transactions, selected_year(current, args));
           const NewPosting posting = settlement_posting(settlement, guests, Clock::now_ms());
           // The batch takes its own copy of the list, so current stays unchanged and the
           // reference in transactions stays usable.
           PostingBatch batch(transactions);
           // An amount below one rupee throws here, before any change has been put together. The
           // returned copy serves both the audit entry and the command's reply, after list() has
           // moved the batch's record away.
           json::object record = batch.add(posting);
           json::object set;
           set.emplace(key::kTransactions, std::move(batch).list());
           // The log entry travels in the same change as the payment. With no entry, the audit log
           // key is left out of the set altogether.
           if (auto entry = settlement_entry(s.audit(), record)) {
             set.emplace(key::kAuditLogs,
                         store::prepend_audit_entry(current.if_contains(key::kAuditLogs),
                                                    std::move(*entry)));
           }
           return store::DataStore::Change{std::move(set), std::move(record)};
         });
       }});

  registry.add({.name = "finance_years_offered",
                .permission = kViewFinance,
                .run = [s](const json::object&) {
                  // These are calendar years taken from the dates of the postings, so the stored
                  // financial years play no part and the command takes no yearId.
                  return json::value(offered_years(posting_index(s.store()), Clock::now_ms()));
                }});
}

}  // namespace

void add_finance_report_commands(bridge::Registry& registry, AccountingServices services) {
  add_report_commands(registry, services);
}

// Binds the commands to the application's own store, audit logger and passkey. The functions are
// passed by address and not called here, so registering the commands does not itself fetch the
// store.
void add_finance_report_commands(bridge::Registry& registry) {
  add_finance_report_commands(
      registry, {&store::app_data_store, &store::app_audit_logger, &access::app_passkey});
}

}  // namespace roomvale::accounting
