#pragma once
#include <boost/json/object.hpp>

namespace roomvale::bench {

// The generated book's restaurant postings as the order writer makes them:
// each carries its order (`orderId`, `orderRef`, `paymentType`) and no
// booking, so the audit sees a restaurant sale, not postings of a deleted
// booking.
void post_restaurant_sales_as_written(boost::json::object& document);

}  // namespace roomvale::bench
