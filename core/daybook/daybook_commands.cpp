// The day book and the balance sheet audit: each change is one write of the
// stored document that commits every key it touches with its audit entries.
#include "core/daybook/daybook_commands.hpp"

#include <algorithm>
#include <memory>

#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/accounting/balance_audit_rules.hpp"
#include "core/accounting/posting_index.hpp"
#include "core/accounting/voucher_edit_rules.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/common/refuse.hpp"
#include "core/daybook/daybook_deletion.hpp"
#include "core/daybook/daybook_list.hpp"
#include "core/store/app_store.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
using access::permission::kEditFinance;
using access::permission::kViewFinance;
using bridge::ArgType;
using bridge::bool_arg;
using bridge::list_arg;
using bridge::optional_text_arg;
using bridge::text_arg;
using bridge::text_list_arg;
using bridge::whole_arg;
using store::record_list;

constexpr std::string_view kWrongPasskey = "Incorrect security passkey";

// Commits a change with its audit entries, newest first in front of the
// stored trail. An entry that cannot be made never blocks the change.
json::value commit(const AccountingServices& s,
                   const std::function<DayBookChange(const json::object&)>& build) {
  // The change is built inside the write, from the document handed in there, so the changed lists
  // and the audit trail start from the same state. A refusal thrown by `build` leaves this
  // callback before any change is handed to the store.
  return s.store().write([&](const json::object& current) {
    DayBookChange change = build(current);
    std::vector<json::object> entries;
    for (const AuditNote& note : change.notes) {
      if (auto entry =
              s.audit().entry_or_nothing(note.category, note.action, note.summary, note.options)) {
        entries.push_back(std::move(*entry));
      }
    }
    // Without entries the audit key stays out of the change, and the stored trail is not
    // rewritten.
    if (!entries.empty()) {
      const json::array& stored = record_list(current, key::kAuditLogs);
      json::array trail;
      trail.reserve(std::min(store::kMaxAuditEntries, entries.size() + stored.size()));
      // Notes come in the order `build` added them; walking backwards puts the last one on top.
      // Notes A, B, C in front of stored X, Y give C, B, A, X, Y. Should the new entries alone
      // exceed the cap, the earliest notes are left out.
      for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (trail.size() < store::kMaxAuditEntries) trail.emplace_back(std::move(*entry));
      // The stored trail fills the room that is left, from its front: with three new entries on a
      // full trail, the last three stored ones are dropped.
      for (const auto& old : stored) {
        if (trail.size() >= store::kMaxAuditEntries) break;
        trail.push_back(old);
      }
      // Goes into the same set as the keys `build` filled, so the trail and the change it
      // describes are committed together. It would replace an audit list `build` had put there
      // itself.
      change.set[key::kAuditLogs] = std::move(trail);
    }
    return store::DataStore::Change{std::move(change.set), std::move(change.result)};
  });
}

// "ids must be a list of texts".
constexpr bridge::Refusal kListRefusal = bridge::Refusal::key_must_be("");

// Looks the year up in the document it is given: the stored one when an audit runs, the one inside
// the write when its fixes are applied. An empty result is passed on to the audit functions rather
// than refused here.
std::optional<YearRange> year_of(const json::object& document, const json::object& args) {
  return year_range(record_list(document, key::kFinancialYears), text_arg(args, "yearId"));
}

// Only a row that is not an object is refused here. A missing text becomes "" and an amount that
// gives no number becomes 0, so bulk_add_vouchers sees the same row whether the amount was left
// out or typed as 0.
BulkRow bulk_row(const json::value& value) {
  if (!value.is_object()) refuse("Each row must be an object");
  const json::object& row = value.get_object();
  const auto text = [&row](std::string_view name) { return store::text_or_empty(row, name); };
  const auto amount = store::numeric_value(store::find_field(row, "amount"));
  return {text("voucherType"), text("ledgerId"), amount.value_or(0),
          text("paymentMode"), text("date"),     text("narration")};
}

// Registers the two commands that need just the view permission to read vouchers. Each handler
// holds its own copy of the services, because it runs after the reference passed in here may have
// gone.
void add_listing(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "daybook_list",
                .args = {{"yearId", ArgType::Text},
                         {"year", ArgType::WholeNumber},
                         {"month", ArgType::WholeNumber},
                         {"from", ArgType::Text, false},
                         {"to", ArgType::Text, false},
                         {"search", ArgType::Text, false},
                         {"sortColumn", ArgType::Text, false},
                         {"sortDirection", ArgType::Text, false}},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  // Filled by position, and the last five are neighbouring texts, so swapping two
                  // would still compile. Left-out dates, search and sort column become ""; a
                  // left-out direction becomes "desc".
                  const DayBookFilter filter{
                      text_arg(args, "yearId"),
                      static_cast<int>(whole_arg(args, "year")),
                      static_cast<int>(whole_arg(args, "month")),
                      optional_text_arg(args, "from").value_or(""),
                      optional_text_arg(args, "to").value_or(""),
                      optional_text_arg(args, "search").value_or(""),
                      optional_text_arg(args, "sortColumn").value_or(""),
                      optional_text_arg(args, "sortDirection").value_or("desc")};
                  const PostingIndex& index = posting_index(s.store());
                  return json::value(day_book(s.store().document(), index, filter));
                }});

  registry.add({.name = "voucher_get",
                .args = {{"id", ArgType::Text}},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  return json::value(day_book_row(s.store().document(), text_arg(args, "id")));
                }});
}

// Registers the commands that change vouchers. Each handler reads its arguments before it calls
// commit, so a malformed request is refused without starting a write. Editing and deleting pass
// through the passkey check; vouchers_bulk_add takes no passkey.
void add_changes(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "voucher_update",
                .args = {{"id", ArgType::Text},
                         {"voucherType", ArgType::Text},
                         {"ledgerId", ArgType::Text},
                         {"amount", ArgType::Number},
                         {"isDebit", ArgType::Bool},
                         {"paymentMode", ArgType::Text},
                         {"date", ArgType::Text},
                         {"time", ArgType::Text},
                         {"narration", ArgType::Text},
                         {"passkey", ArgType::Text, false}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  // Comes before the form is read and before the write, so when the passkey is
                  // refused neither is reached.
                  s.passkey().require_if_locked(optional_text_arg(args, "passkey"),
                                                std::string(kWrongPasskey));
                  const std::string id = text_arg(args, "id");
                  const VoucherForm form = voucher_form_from(args);
                  // The callback captures locals by reference, here and in the commands below, so
                  // it must not be kept beyond the call to commit.
                  return commit(s, [&](const json::object& current) {
                    return update_voucher(current, id, form, Clock::now_ms());
                  });
                }});

  registry.add({.name = "vouchers_bulk_edit",
                .args = {{"ids", ArgType::Array},
                         {"paymentMode", ArgType::Text, false},
                         {"ledgerId", ArgType::Text, false},
                         {"passkey", ArgType::Text, false}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  const auto ids = text_list_arg(args, "ids", kListRefusal);
                  const auto mode = optional_text_arg(args, "paymentMode");
                  const auto ledger = optional_text_arg(args, "ledgerId");
                  s.passkey().require_if_locked(optional_text_arg(args, "passkey"),
                                                std::string(kWrongPasskey));
                  return commit(s, [&](const json::object& current) {
                    return bulk_edit_vouchers(current, ids, mode, ledger);
                  });
                }});

  registry.add({.name = "vouchers_bulk_add",
                .args = {{"rows", ArgType::Array}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  std::vector<BulkRow> rows;
                  // All rows are converted before the write begins; one row that is not an object
                  // refuses the whole batch.
                  for (const auto& value : list_arg(args, "rows")) rows.push_back(bulk_row(value));
                  return commit(s, [&](const json::object& current) {
                    return bulk_add_vouchers(current, rows, Clock::now_ms());
                  });
                }});

  // Registers one delete command. Both end in delete_vouchers, so a single id becomes a list of
  // one, and `bulk` picks the argument to read and the wording of the audit notes. This lambda
  // runs only during registration and may capture by reference; the handler it registers copies
  // `s` and `bulk`, because it outlives them.
  const auto add_delete = [&](std::string name, std::vector<bridge::ArgSpec> arguments, bool bulk) {
    registry.add({.name = std::move(name),
                  .args = std::move(arguments),
                  .permission = kEditFinance,
                  .run = [s, bulk](const json::object& args) {
                    const auto ids = bulk ? text_list_arg(args, "ids", kListRefusal)
                                          : std::vector{text_arg(args, "id")};
                    s.passkey().require_if_locked(optional_text_arg(args, "passkey"),
                                                  std::string(kWrongPasskey));
                    return commit(s, [&](const json::object& current) {
                      return delete_vouchers(current, ids, bulk, Clock::now_ms());
                    });
                  }});
  };
  add_delete("voucher_delete", {{"id", ArgType::Text}, {"passkey", ArgType::Text, false}}, false);
  add_delete("vouchers_bulk_delete", {{"ids", ArgType::Array}, {"passkey", ArgType::Text, false}},
             true);
}

// Registers the audit and its fixes. Running reads the store directly, without a commit; applying
// goes through commit and needs the edit permission.
void add_audit(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "balance_audit_run",
                .args = {{"yearId", ArgType::Text}},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  const PostingIndex& index = posting_index(s.store());
                  const auto& document = s.store().document();
                  return json::value(balance_audit(document, index, year_of(document, args)));
                }});

  registry.add({.name = "balance_audit_apply",
                .args = {{"yearId", ArgType::Text},
                         {"issueIds", ArgType::Array},
                         {"suspense", ArgType::Bool}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  const auto ids = text_list_arg(args, "issueIds", kListRefusal);
                  const bool suspense = bool_arg(args, "suspense");
                  return commit(s, [&](const json::object& current) {
                    // The year is looked up again in the document inside the write, so the fixes
                    // are worked out from the years as they stand then.
                    return apply_balance_audit(current, year_of(current, args), ids, suspense,
                                               Clock::now_ms());
                  });
                }});
}

}  // namespace

void add_daybook_commands(bridge::Registry& registry, AccountingServices services) {
  add_listing(registry, services);
  add_changes(registry, services);
  add_audit(registry, services);
}

void add_daybook_commands(bridge::Registry& registry) {
  // The services are handed over by address and not called here; the handlers ask for them when
  // they run.
  add_daybook_commands(registry,
                       {&store::app_data_store, &store::app_audit_logger, &access::app_passkey});
}

}  // namespace roomvale::accounting
