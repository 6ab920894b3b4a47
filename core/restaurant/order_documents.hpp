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

// The page format: the kitchen ticket always half A4, the rest as set.
std::string order_document_format(const std::string& type, const boost::json::object& document);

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
