#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/restaurant/menu_rules.hpp"

// What each point-of-sale operation does to the document, as functions
// over the current document: each answers every key it changes, for the
// caller to commit in one write, and the order as it will be stored. They
// refuse (CommandError) before changing anything.
namespace roomvale::restaurant {

struct OrderChange {
  boost::json::object set;
  boost::json::object order;
  double amount = 0;  // what the audit entry records
};

struct PlaceInput {
  std::string type;          // "inside" / "outside"
  std::string payment_type;  // "prepaid" / "postpaid"
  std::vector<OrderLine> lines;
  double discount = 0;
  std::string payment_mode;  // prepaid only: "Cash" / "Bank" / "Online"
  std::string booking_id;
  std::string customer_id;  // a picked suggestion
  std::string customer_name;
  std::string customer_phone;
  std::string table_no;
  std::string waiter_name;  // "" = the placing user's display name
  std::string user_display_name;
};

// Customer, number, order, stock deduction and voucher lines together.
OrderChange place_order(const boost::json::object& document, const PlaceInput& input,
                        std::int64_t now_ms);

OrderChange add_to_tab(const boost::json::object& document, const std::string& order_id,
                       const std::vector<OrderLine>& lines, std::int64_t now_ms);

struct TabPayment {
  OrderChange change;
  std::string payment_id;
  bool settled = false;
};
TabPayment pay_tab(const boost::json::object& document, const std::string& order_id, double amount,
                   const std::string& mode, std::int64_t now_ms);

// Only an open tab is voided; only a paid order with money received is
// refunded. Both put back what the order took from stock and remove every
// voucher line of the order.
OrderChange void_order(const boost::json::object& document, const std::string& order_id,
                       std::int64_t now_ms);
OrderChange refund_order(const boost::json::object& document, const std::string& order_id,
                         std::int64_t now_ms);

// For the day book: after one of an order's voucher lines was deleted, the
// order (any status but voided) loses its other lines, gets its stock back
// and is voided. Answers nothing to change when no such order exists.
boost::json::object void_after_deleted_line(const boost::json::object& document,
                                            const std::string& order_id, std::int64_t now_ms);

// For check-out: each listed order still open is paid off in `mode`.
// Orders settled or voided meanwhile are skipped. Each receipt ("{k}-tab-ar",
// k counting up from `now_ms`) carries `extra_metadata` besides its own
// (a Pay Later check-out names the guest there). Answers the changed
// `restaurantOrders` and the receipts, for the caller to put in front of
// the postings it commits in the same write.
struct SettledTabs {
  boost::json::array orders;
  boost::json::array lines;
};
SettledTabs settle_tabs_at_checkout(const boost::json::object& document,
                                    const std::string& booking_id,
                                    const std::vector<std::string>& order_ids,
                                    const std::string& mode, std::int64_t now_ms,
                                    const boost::json::object& extra_metadata = {});

// An outside guest is the first customer with this non-empty phone.
std::optional<std::size_t> match_restaurant_guest(const boost::json::array& customers,
                                                  std::string_view phone);

// Open orders in stored order; of one booking when `booking_id` is given.
boost::json::array open_tabs(const boost::json::object& document, const std::string& booking_id);

// "Cash", "Bank" or "Online"; anything else is refused (invalid).
void check_payment_mode(const std::string& mode);

}  // namespace roomvale::restaurant
