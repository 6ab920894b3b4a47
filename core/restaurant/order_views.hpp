#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

// The read side of the point of sale: history, customer suggestions and
// the checked-in guests an inside order can be tied to.
namespace roomvale::restaurant {

// Orders that are not open, newest `createdAt` first, narrowed by a search
// (reference or customer name, ASCII case ignored) and a status ("" = all,
// "paid", "voided"). Answers {rows, exportRows}: each row the order with
// `customerName` ("Walk-in" when not found) and `customerPhone`; the export
// rows carry the history's CSV columns.
boost::json::object order_history(const boost::json::object& document, const std::string& search,
                                  const std::string& status);

// Up to five customers whose name contains `name` (case ignored) or whose
// phone contains `phone`; blank inputs match nothing.
boost::json::array customer_suggestions(const boost::json::object& document,
                                        const std::string& name, const std::string& phone);

// Checked-in bookings as {id, label "{customer name} · {booking id}",
// customerId, name, phone, email}.
boost::json::array checked_in_guests(const boost::json::object& document);

// Every order with `customerName`, for the open tabs cards and dialogs.
boost::json::array orders_with_names(const boost::json::array& orders,
                                     const boost::json::object& document);

}  // namespace roomvale::restaurant
