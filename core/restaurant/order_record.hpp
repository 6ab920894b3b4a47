#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// `RestaurantOrder` records with their `OrderLine` and `OrderPayment` parts,
// and the `RestaurantSettings` record: the point of sale's own data.
namespace roomvale::restaurant {

namespace order_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kReference = "reference";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kPaymentType = "paymentType";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kCustomerId = "customerId";
inline constexpr std::string_view kBookingId = "bookingId";
inline constexpr std::string_view kTableNo = "tableNo";
inline constexpr std::string_view kItems = "items";
inline constexpr std::string_view kSubtotal = "subtotal";
inline constexpr std::string_view kTax = "tax";
inline constexpr std::string_view kDiscount = "discount";
inline constexpr std::string_view kTotal = "total";
inline constexpr std::string_view kPayments = "payments";
inline constexpr std::string_view kAmountPaid = "amountPaid";
inline constexpr std::string_view kBalance = "balance";
inline constexpr std::string_view kCreatedAt = "createdAt";
inline constexpr std::string_view kSettledAt = "settledAt";
inline constexpr std::string_view kWaiterName = "waiterName";
inline constexpr std::string_view kVoidReason = "voidReason";
inline constexpr std::string_view kVoidedAt = "voidedAt";
}  // namespace order_field

namespace line_field {
inline constexpr std::string_view kMenuItemId = "menuItemId";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kQty = "qty";
inline constexpr std::string_view kUnitPrice = "unitPrice";
inline constexpr std::string_view kTaxPercent = "taxPercent";
inline constexpr std::string_view kLineSubtotal = "lineSubtotal";
inline constexpr std::string_view kLineTax = "lineTax";
inline constexpr std::string_view kLineTotal = "lineTotal";
inline constexpr std::string_view kAddedAt = "addedAt";
inline constexpr std::string_view kNote = "note";  // for the kitchen; optional
}  // namespace line_field

namespace payment_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kDate = "date";
inline constexpr std::string_view kAmount = "amount";
inline constexpr std::string_view kMode = "mode";
inline constexpr std::string_view kNote = "note";
}  // namespace payment_field

// The kitchen printer's 80 mm roll: kitchen tickets print on it, bills keep
// the half sheet.
inline constexpr std::string_view kRollFormat = "roll_80mm";

namespace settings_field {
inline constexpr std::string_view kTaxEnabled = "taxEnabled";
inline constexpr std::string_view kKotPrintEnabled = "kotPrintEnabled";
inline constexpr std::string_view kDefaultTaxPercent = "defaultTaxPercent";
inline constexpr std::string_view kDefaultPrintFormat = "defaultPrintFormat";
}  // namespace settings_field

namespace order_status {
inline constexpr std::string_view kOpen = "open";
inline constexpr std::string_view kPaid = "paid";
inline constexpr std::string_view kVoided = "voided";
}  // namespace order_status

namespace order_type {
inline constexpr std::string_view kInside = "inside";
inline constexpr std::string_view kOutside = "outside";
}  // namespace order_type

namespace payment_type {
inline constexpr std::string_view kPrepaid = "prepaid";
inline constexpr std::string_view kPostpaid = "postpaid";
}  // namespace payment_type

namespace void_reason {
inline constexpr std::string_view kManual = "Manual void";
inline constexpr std::string_view kRefunded = "Refunded";
inline constexpr std::string_view kFinanceDelete = "Finance entry deleted";
}  // namespace void_reason

inline constexpr std::string_view kOrderIdPrefix = "ord_";
inline constexpr std::string_view kPaymentIdPrefix = "pay_";
inline constexpr std::string_view kReferenceSuffix = "-R";
// A balance under this counts as settled: what is left is paise of rounding.
inline constexpr double kSettledBelow = 0.01;

// Money fields read as numbers; 0 when missing or unreadable.
double order_money(const boost::json::object& order, std::string_view field);
std::string order_status_of(const boost::json::object& order);
// The order's lines and payments; empty when the stored value is not a list.
const boost::json::array& order_lines(const boost::json::object& order);
const boost::json::array& order_payments(const boost::json::object& order);
// The first payment's mode, nullopt when nothing was paid.
std::optional<std::string> first_payment_mode(const boost::json::object& order);

// The index of the order with `id` in the list.
std::optional<std::size_t> find_order(const boost::json::array& orders, std::string_view id);

// Settings with every field readable: the defaults fill what the stored
// value lacks.
struct RestaurantSettings {
  bool tax_enabled = false;
  bool kot_print_enabled = false;
  double default_tax_percent = 5;
  std::string default_print_format = "half_a4";
};
RestaurantSettings settings_from(const boost::json::value& stored);
boost::json::object settings_record(const RestaurantSettings& settings);

}  // namespace roomvale::restaurant
