#pragma once
#include <string>

#include "core/restaurant/order_commands.hpp"
#include "tests/restaurant/restaurant_test_env.hpp"

namespace roomvale::restaurant::testing {

// The restaurant commands plus the order commands, with helpers to set up a
// menu and place orders through the commands.
class OrderTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    add_order_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                   [this]() -> store::AuditLogger& { return *audit_; },
                                   [this]() -> access::SignInService& { return *sign_in_; }});
  }

  void set_tax(bool on) {
    ok("restaurant_settings_save", {{"taxEnabled", on},
                                    {"kotPrintEnabled", false},
                                    {"defaultTaxPercent", 5},
                                    {"defaultPrintFormat", "half_a4"}});
  }

  // A menu item; `tax` null leaves it without a rate.
  std::string menu_item(const std::string& name, json::value price, json::value tax = nullptr,
                        const std::string& stock_id = "") {
    return std::string(ok("menu_item_save", {{"id", ""},
                                             {"name", name},
                                             {"category", "Mains"},
                                             {"price", price},
                                             {"taxPercent", tax},
                                             {"linkMode", "simple"},
                                             {"inventoryItemId", stock_id},
                                             {"recipe", json::array{}}})
                           .at("id")
                           .as_string());
  }

  static json::array lines(std::initializer_list<std::pair<std::string, json::value>> entries) {
    json::array out;
    for (const auto& [id, qty] : entries)
      out.push_back(json::object{{"menuItemId", id}, {"qty", qty}});
    return out;
  }

  json::object walk_in(json::array cart, const std::string& payment = "prepaid",
                       json::value discount = 0, const std::string& mode = "Cash") {
    return {{"type", "outside"},    {"paymentType", payment}, {"lines", std::move(cart)},
            {"discount", discount}, {"paymentMode", mode},    {"bookingId", ""},
            {"customerId", ""},     {"customerName", "Asha"}, {"customerPhone", "9000000001"},
            {"tableNo", "T-4"},     {"waiterName", ""}};
  }

  json::object place(const json::object& args) {
    return ok("restaurant_order_place", args).as_object();
  }

  // The order's voucher lines in stored order.
  json::array postings_of(const json::object& order) {
    json::array out;
    for (const auto& line : list(store::key::kTransactions)) {
      const auto* meta = line.as_object().if_contains("metadata");
      if (meta && meta->is_object() && meta->as_object().if_contains("orderId") &&
          meta->as_object().at("orderId") == order.at("id"))
        out.push_back(line);
    }
    return out;
  }

  // Journal lines carry no implied counterpart, so a balanced set of lines
  // nets to 0 over its Journal lines alone.
  static double journal_net(const json::array& postings) {
    double net = 0;
    for (const auto& line : postings) {
      const auto& p = line.as_object();
      if (p.at("paymentMode") != "Journal") continue;
      const double a = p.at("amount").to_number<double>();
      net += p.at("isDebit").as_bool() ? a : -a;
    }
    return net;
  }

  // What the lines move on cash (or bank) through their implied side: a
  // credit on another ledger in that mode is money received.
  static double received_in(const json::array& postings, const std::string& mode) {
    double in = 0;
    for (const auto& line : postings) {
      const auto& p = line.as_object();
      if (p.at("paymentMode").as_string() != mode) continue;
      const double a = p.at("amount").to_number<double>();
      in += p.at("isDebit").as_bool() ? -a : a;
    }
    return in;
  }
};

}  // namespace roomvale::restaurant::testing
