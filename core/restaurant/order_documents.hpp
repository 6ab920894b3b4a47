#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>

#include "core/documents/document_description.hpp"
#include "core/messaging/message_body.hpp"

// The food bill, tab statement and kitchen order ticket of an order, and
// the share message of its receipt.
namespace roomvale::restaurant {

// `type` "" picks by status: a food bill for a paid order, else a tab
// statement (total = balance, with "Already Paid"); "kot" the kitchen
// ticket; any other type is refused (invalid). Dated the printing day.
documents::DocumentDescription order_description(const boost::json::object& document,
                                                 const boost::json::object& order,
                                                 const std::string& type, std::int64_t now_ms,
                                                 const std::string& user_display_name);

// The page format: the kitchen ticket on the 80 mm roll when that is set,
// else half A4; bills as set, on half A4 when the roll is set.
std::string order_document_format(const std::string& type, const boost::json::object& document);

// What the kitchen's ticket lists beyond the paper's head, no money on it:
// {addOn, time ("HH:mm"), table, waiter, service ("Inside — Room 101" or
// "Outside"), items: [{name, qty, note}]} for the order lines from
// `from_line` on. Lines added to a tab (from_line above 0) are an "ADD-ON";
// a from_line past the last line is refused (invalid).
boost::json::object kitchen_ticket(const boost::json::object& document,
                                   const boost::json::object& order, std::size_t from_line,
                                   std::int64_t now_ms, const std::string& user_display_name);

// The receipt's share message: the amount due or paid and the first five
// lines.
messaging::MessageDetails order_message(const boost::json::object& document,
                                        const boost::json::object& order);

// The customer's e-mail and phone, for the share control.
struct OrderContact {
  std::string email;
  std::string phone;
};
OrderContact order_contact(const boost::json::object& document, const boost::json::object& order);

}  // namespace roomvale::restaurant
