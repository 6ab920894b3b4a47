// Voucher numbers and posting a new voucher by hand.
#include "core/access/permission_catalog.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/accounting/voucher_entry.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/voucher_number.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
using access::permission::kEditFinance;
using access::permission::kViewFinance;
using bridge::ArgType;
using bridge::text_arg;
using store::record_list;

// The audit entry of a posted voucher, added in the posting's own write;
// an entry that cannot be made never blocks the posting.
std::optional<json::object> posted_entry(const store::AuditLogger& audit,
                                         const json::object& posting) {
  // Both at() and as_string() throw on a missing or non-text field, so this needs the complete
  // record that the batch gave back, not a partial one.
  const auto text = [&posting](std::string_view name) {
    return std::string(posting.at(name).as_string());
  };
  const std::string category = text("category");
  try {
    // Everything noted is read from the stored record rather than from the form, so the entry
    // tells what was really posted. An empty category is worded as an unknown ledger in the
    // summary only; the metadata keeps it as it is.
    return audit.entry("transaction", "create",
                       "Posted " + text("voucherType") + " voucher — " +
                           (category.empty() ? "Unknown ledger" : category),
                       {.entity_id = text("id"),
                        .amount = posting.at("amount").to_number<double>(),
                        .metadata = json::object{{"ledgerId", posting.at("ledgerId")},
                                                 {"category", posting.at("category")},
                                                 {"type", posting.at("type")},
                                                 {"isDebit", posting.at("isDebit")},
                                                 {"date", posting.at("date")},
                                                 {"paymentMode", posting.at("paymentMode")}}});
  } catch (const std::exception& e) {
    // The empty result makes the caller leave the audit list out of its change, so the posting is
    // saved without an entry.
    Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace

// Each handler captures its own copy of the services, because it runs after this function has
// returned and the reference may be gone by then.
void add_voucher_commands(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "voucher_next_number",
                .args = {{"voucherType", ArgType::Text}},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  const std::string type = text_arg(args, "voucherType");
                  // Worked out afresh from the stored list, and nothing is written: the number is
                  // a preview, not a reservation.
                  const std::int64_t number = store::next_voucher_number(
                      record_list(s.store().document(), key::kTransactions), type);
                  return json::value(json::object{
                      {"number", number}, {"voucherNo", store::format_voucher_no(type, number)}});
                }});

  registry.add({.name = "voucher_post",
                .args = {{"voucherType", ArgType::Text},
                         {"ledgerId", ArgType::Text},
                         {"amount", ArgType::Number},
                         {"isDebit", ArgType::Bool},
                         {"paymentMode", ArgType::Text},
                         {"date", ArgType::Text},
                         {"time", ArgType::Text},
                         {"narration", ArgType::Text}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  // Reading the form needs no document, so it is done before the write starts.
                  const VoucherForm form = voucher_form_from(args);
                  auto& store = s.store();
                  // The chart, the posting list and the audit list are all read from `current`,
                  // the document handed to this write. Reading them from s.store() beforehand
                  // could build the new list on an older state and lose a posting made in between.
                  const json::value posted = store.write([&](const json::object& current) {
                    const Chart chart(current);
                    const NewPosting posting = voucher_posting(form, chart, Clock::now_ms());
                    // The list is saved as the accounting screens read it.
                    PostingBatch batch(read_posting_list(record_list(current, key::kTransactions)));
                    // The returned record serves twice, for the audit entry and as the answer, so
                    // it may be moved away only at the end.
                    json::object record = batch.add(posting);
                    json::object set;
                    // Taking the list uses up the batch, so adding must be finished by now. The
                    // whole list goes into the change, not just the new record.
                    set.emplace(key::kTransactions, std::move(batch).list());
                    // The audit list joins the change only when an entry was made; otherwise its
                    // key stays absent.
                    if (auto entry = posted_entry(s.audit(), record)) {
                      set.emplace(key::kAuditLogs,
                                  store::prepend_audit_entry(current.if_contains(key::kAuditLogs),
                                                             std::move(*entry)));
                    }
                    return store::DataStore::Change{std::move(set), std::move(record)};
                  });
                  return posted;
                }});
}

}  // namespace roomvale::accounting
