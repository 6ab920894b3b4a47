/*
 * Reads single facts out of posting records, many of them from the nested metadata object, and
 * gives old records their present-day reading. A missing metadata object yields an empty answer,
 * nullopt or false instead of an error. read_legacy_transaction applies the reading to a copy of
 * the whole record, while read_is_debit, read_payment_mode and read_ledger_id answer one field
 * without copying. Both routes must keep the same rules, so change them together. Of the public
 * functions, only posting_metadata writes to its argument.
 */
#include "core/store/records/transaction.hpp"

#include "core/store/records/field_views.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

const boost::json::object* metadata_of(const boost::json::object& transaction) {
  return object_field(transaction, transaction_field::kMetadata);
}

bool is_expense(std::string_view type) { return type == "Expense" || type == "expense"; }

// Field-wise replacement that keeps the field's place in the record.
void set_field(boost::json::object& record, std::string_view key, boost::json::value value) {
  record.insert_or_assign(key, std::move(value));
}

}  // namespace

std::string posting_kind_of(const boost::json::object& transaction) {
  const auto* metadata = metadata_of(transaction);
  return metadata != nullptr ? text_or_empty(*metadata, transaction_meta::kType) : std::string();
}

std::optional<std::string> posting_booking_id(const boost::json::object& transaction) {
  const auto* metadata = metadata_of(transaction);
  if (metadata == nullptr) return std::nullopt;
  const auto* id = find_field(*metadata, transaction_meta::kBookingId);
  // An empty text still counts as a booking id here, unlike in posting_order.
  if (id == nullptr || !id->is_string()) return std::nullopt;
  return std::string(id->get_string());
}

std::optional<std::string> posting_order(const boost::json::object& transaction) {
  const auto* metadata = metadata_of(transaction);
  if (metadata == nullptr) return std::nullopt;
  // The id is tried before the reference, and an empty one is passed over: orderId "" with
  // orderRef "R7" answers "R7".
  for (const std::string_view name : {transaction_meta::kOrderId, transaction_meta::kOrderRef}) {
    const auto* id = find_field(*metadata, name);
    if (id != nullptr && id->is_string() && !id->get_string().empty())
      return std::string(id->get_string());
  }
  return std::nullopt;
}

bool posting_flag(const boost::json::object& transaction, std::string_view key) {
  const auto* metadata = metadata_of(transaction);
  return metadata != nullptr && is_truthy(find_field(*metadata, key));
}

boost::json::object& posting_metadata(boost::json::object& transaction) {
  // operator[] adds a null member when the key is missing, so the next line handles absent and
  // non-object metadata alike. The reference answered can go stale once another key is added to
  // the record.
  auto& metadata = transaction[transaction_field::kMetadata];
  if (!metadata.is_object()) metadata = boost::json::object();
  return metadata.as_object();
}

std::optional<double> posting_amount(const boost::json::object& transaction) {
  const auto* amount = find_field(transaction, transaction_field::kAmount);
  return amount != nullptr ? number_of(*amount) : std::nullopt;
}

bool has_voucher_no(const boost::json::object& transaction) {
  return is_truthy(find_field(transaction, transaction_field::kVoucherNo));
}

boost::json::object read_legacy_transaction(const boost::json::object& transaction) {
  using namespace transaction_field;
  // Tests on type and mode below use the original record, so rewriting the copy cannot affect
  // later steps. For example, type "expense" with mode "card" and nothing else becomes "Expense",
  // "Bank", ledgerId "", voucherType "Payment" and isDebit true.
  boost::json::object read = transaction;
  const std::string type = text_or_empty(transaction, kType);
  const bool income = type == "Income" || type == "income";
  const bool expense = is_expense(type);

  if (is_missing(read, kLedgerId)) set_field(read, kLedgerId, "");
  if (is_missing(read, kVoucherType)) {
    set_field(read, kVoucherType, income ? "Receipt" : "Payment");
  }
  if (type == "income") set_field(read, kType, "Income");
  if (type == "expense") set_field(read, kType, "Expense");

  const std::string_view mode = text_view(transaction, kPaymentMode);
  const std::string_view read_mode = read_payment_mode(transaction);
  // Written only when the reading differs, so a record without a mode does not gain an empty one.
  if (read_mode != mode) set_field(read, kPaymentMode, boost::json::string(read_mode));

  if (is_missing(read, kIsDebit)) set_field(read, kIsDebit, expense);
  return read;
}

bool read_is_debit(const boost::json::object& transaction) {
  const auto* stored = find_field(transaction, transaction_field::kIsDebit);
  // The type decides only when nothing is stored: an expense with isDebit false stays false.
  if (stored == nullptr || stored->is_null()) {
    return is_expense(text_view(transaction, transaction_field::kType));
  }
  return is_truthy(stored);
}

std::string_view read_payment_mode(const boost::json::object& transaction) {
  const std::string_view mode = text_view(transaction, transaction_field::kPaymentMode);
  if (mode == "cash") return "Cash";
  if (mode == "online") return "Online";
  if (mode == "card") return "Bank";
  return mode;
}

std::string_view read_ledger_id(const boost::json::object& transaction) {
  return text_view(transaction, transaction_field::kLedgerId);
}

}  // namespace roomvale::store
