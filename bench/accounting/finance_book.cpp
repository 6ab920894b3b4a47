/*
 * Rewrites the metadata of the restaurant postings in a generated document. A first pass maps each
 * order's reference to its id, and a second pass looks up every restaurant posting in that map.
 */
#include "bench/accounting/finance_book.hpp"

#include <boost/json/array.hpp>
#include <string>
#include <unordered_map>

namespace roomvale::bench {

namespace json = boost::json;

void post_restaurant_sales_as_written(json::object& document) {
  std::unordered_map<std::string, std::string> order_by_reference;
  for (const auto& order : document["restaurantOrders"].as_array()) {
    order_by_reference.emplace(order.at("reference").as_string(), order.at("id").as_string());
  }
  for (auto& entry : document["transactions"].as_array()) {
    auto& posting = entry.as_object();
    auto& metadata = posting["metadata"].as_object();
    const std::string kind(metadata["type"].as_string());
    // Position 0 makes this a prefix test, so other postings keep their metadata.
    if (kind.rfind("restaurant_", 0) != 0) continue;
    // Copied out because the assignment below replaces the object it is read from; a reference
    // without an order makes the lookup throw.
    const std::string reference(metadata["bookingId"].as_string());
    metadata = json::object{{"type", kind},
                            {"orderId", order_by_reference.at(reference)},
                            {"orderRef", reference},
                            {"paymentType", "prepaid"}};
  }
}

}  // namespace roomvale::bench
