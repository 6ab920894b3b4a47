#pragma once
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// `Transaction` records: single-sided postings whose other side is implied
// by their payment mode.
namespace roomvale::store {

namespace transaction_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kDate = "date";
inline constexpr std::string_view kVoucherType = "voucherType";
inline constexpr std::string_view kVoucherNo = "voucherNo";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kLedgerId = "ledgerId";
inline constexpr std::string_view kCategory = "category";
inline constexpr std::string_view kAmount = "amount";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kPaymentMode = "paymentMode";
inline constexpr std::string_view kIsDebit = "isDebit";
inline constexpr std::string_view kReceiptNo = "receiptNo";
inline constexpr std::string_view kAdvanceReceiptNo = "advanceReceiptNo";
inline constexpr std::string_view kMetadata = "metadata";
}  // namespace transaction_field

// Keys inside `metadata`.
namespace transaction_meta {
inline constexpr std::string_view kType = "type";  // the posting kind
inline constexpr std::string_view kBookingId = "bookingId";
inline constexpr std::string_view kDiscountMigrated = "discountMigrated";
// The Pay Later guest a posting is owed by or paid for.
inline constexpr std::string_view kCreditCustomerId = "creditCustomerId";
inline constexpr std::string_view kCreditCustomerName = "creditCustomerName";
inline constexpr std::string_view kCreditCustomerPhone = "creditCustomerPhone";
// The restaurant order a posting was written for, by id and by reference.
inline constexpr std::string_view kOrderId = "orderId";
inline constexpr std::string_view kOrderRef = "orderRef";
}  // namespace transaction_meta

// Posting kinds (`metadata.type`).
namespace posting_kind {
inline constexpr std::string_view kAdvanceReceived = "advance_received";
inline constexpr std::string_view kCheckoutBalance = "checkout_balance";
inline constexpr std::string_view kRefundOverpayment = "refund_overpayment";
inline constexpr std::string_view kDiscount = "discount";
inline constexpr std::string_view kInventoryConsumption = "inventory_consumption";
inline constexpr std::string_view kRestaurantRevenue = "restaurant_revenue";
inline constexpr std::string_view kRestaurantTax = "restaurant_tax";
inline constexpr std::string_view kRestaurantDiscount = "restaurant_discount";
inline constexpr std::string_view kRestaurantArOpen = "restaurant_ar_open";
inline constexpr std::string_view kRestaurantArPayment = "restaurant_ar_payment";
inline constexpr std::string_view kRestaurantConsume = "restaurant_consume";
inline constexpr std::string_view kRestaurantRefund = "restaurant_refund";
inline constexpr std::string_view kRestaurantStockPurchase = "restaurant_stock_purchase";
inline constexpr std::string_view kInventoryPurchase = "inventory_purchase";
inline constexpr std::string_view kInventoryConsume = "inventory_consume";
inline constexpr std::string_view kDebtorSettlement = "debtor_settlement";
inline constexpr std::string_view kBalanceAuditSuspense = "balance_audit_suspense";
// Older kinds that a "checkout_balance" posting supersedes.
inline constexpr std::string_view kLegacyAdvanceSettlement = "advance_settlement";
inline constexpr std::string_view kLegacyCheckoutRevenue = "checkout_revenue";
}  // namespace posting_kind

// `metadata.type`, or the empty text.
std::string posting_kind_of(const boost::json::object& transaction);

// `metadata.bookingId` when it is text.
std::optional<std::string> posting_booking_id(const boost::json::object& transaction);

// The restaurant order the posting belongs to: `metadata.orderId`, else
// `metadata.orderRef`, when it is non-empty text.
std::optional<std::string> posting_order(const boost::json::object& transaction);

// A `metadata` flag, read the way flags are read everywhere (truthy values).
bool posting_flag(const boost::json::object& transaction, std::string_view key);

// `metadata`, created empty when the posting has none (or a non-object).
boost::json::object& posting_metadata(boost::json::object& transaction);

// `amount` when it is a JSON number (texts take no part in amount repairs).
std::optional<double> posting_amount(const boost::json::object& transaction);

// A voucher number is present when `voucherNo` is truthy.
bool has_voucher_no(const boost::json::object& transaction);

// The record as the accounting screens read it ("absent" includes null):
// `ledgerId` "" when absent;
// `voucherType` when absent "Receipt" for income postings, else "Payment";
// `type` "income"/"expense" as "Income"/"Expense"; `paymentMode` "cash",
// "online", "card" as "Cash", "Online", "Bank"; `isDebit` when absent true
// exactly for expense postings. Other fields are copied unchanged.
boost::json::object read_legacy_transaction(const boost::json::object& transaction);

// Single fields under the same reading, for passes over many postings that
// must not copy them. The text answered may point into the record.
bool read_is_debit(const boost::json::object& transaction);
std::string_view read_payment_mode(const boost::json::object& transaction);
std::string_view read_ledger_id(const boost::json::object& transaction);

}  // namespace roomvale::store
