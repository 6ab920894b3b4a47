/*
 * Builds the records that stock movements add to the books and recognises an item's postings among
 * stored transactions. stock_metadata writes the item link under the same "itemId" and "item" keys
 * that posting_of_item reads, so the two must change together.
 */
#include "core/inventory/stock_postings.hpp"

#include "core/accounting/posting.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::inventory {

namespace json = boost::json;
namespace tf = store::transaction_field;

namespace {
constexpr std::string_view kAdjustPosting = "inventory_adjust";
}

json::object make_posting(const PostingLine& line) {
  // These names must stay in the order in which the parameter type declares them, as C++ requires
  // of designated initialisers.
  return accounting::posting_record({.voucher_type = std::string(line.voucher_type),
                                     .ledger_id = line.ledger_id,
                                     .category = line.category,
                                     .type = std::string(line.type),
                                     .amount = line.amount,
                                     .is_debit = line.is_debit,
                                     .payment_mode = std::string(line.payment_mode),
                                     .date = line.date,
                                     .description = line.description,
                                     .metadata = line.metadata,
                                     .id = line.id,
                                     .voucher_no = ""});
}

json::object stock_metadata(std::string_view kind, const json::object& item, double quantity) {
  return {{store::transaction_meta::kType, kind},
          {"itemId", store::record_id(item)},
          {"item", item_name(item)},
          {"quantity", store::number_value(quantity)},
          {"unit", item_unit(item)}};
}

json::array consumption_lines(const json::object& item, const ConsumptionPair& pair) {
  // Both lines carry the same amount, so the pair balances: consumption worth 60 credits the
  // item's ledger with 60 and debits stock consumption with 60.
  return {make_posting({pair.credit_id, pair.date, "Journal", "Asset", item_ledger(item),
                        item_name(item), pair.amount, pair.description, "Journal", false,
                        pair.metadata}),
          make_posting({pair.debit_id, pair.date, "Journal", "Expense",
                        std::string(store::system_ledger::kStockConsumption), "Stock Consumption",
                        pair.amount, pair.description, "Journal", true, pair.metadata})};
}

bool is_purchase_posting(const json::object& transaction) {
  const std::string kind = store::posting_kind_of(transaction);
  return kind == store::posting_kind::kInventoryPurchase || kind == kAdjustPosting;
}

bool posting_of_item(const json::object& transaction, std::string_view item_id,
                     std::string_view name) {
  // Runs over every posting of the books: no copies of the texts compared.
  const json::object* meta = store::object_field(transaction, tf::kMetadata);
  if (meta == nullptr) return false;
  const json::value* linked = meta->if_contains("itemId");
  // A non-empty id decides alone, even when the name would match. A renamed item therefore keeps
  // its postings, and two items sharing a name do not claim each other's.
  if (linked != nullptr && linked->is_string() && !linked->get_string().empty())
    return linked->get_string() == item_id;
  const json::value* named = meta->if_contains("item");
  // The name is trusted just for purchase-like postings, so a consumption line without an id
  // belongs to no item. The kind is tested last because is_purchase_posting builds a string, which
  // the cheaper comparisons mostly avoid.
  return named != nullptr && named->is_string() && named->get_string() == name &&
         is_purchase_posting(transaction);
}

json::array prepend_lines(const json::array& lines, const json::array& transactions) {
  json::array out;
  // Reserves room for both lists at once; the entries are copied and the inputs stay unchanged.
  out.reserve(lines.size() + transactions.size());
  for (const auto& line : lines) out.push_back(line);
  for (const auto& entry : transactions) out.push_back(entry);
  return out;
}

}  // namespace roomvale::inventory
