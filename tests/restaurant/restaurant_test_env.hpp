#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "core/restaurant/restaurant_commands.hpp"
#include "core/store/records/document_keys.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::restaurant::testing {

namespace json = boost::json;

// A loaded store with the restaurant commands on it and an administrator
// signed in; the clock stands still unless a test moves it.
class RestaurantTest : public access::testing::AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    add_restaurant_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                        [this]() -> store::AuditLogger& { return *audit_; }});
    sign_in_as_admin();
  }

  json::array list(std::string_view key) { return store_->read(key).as_array(); }
  json::object newest_audit() { return list(store::key::kAuditLogs).at(0).as_object(); }

  // A stock item saved through the command, answered as stored.
  json::object stock_item(const std::string& name, json::value opening = nullptr,
                          json::value price = nullptr, const std::string& unit = "kg") {
    return ok("restaurant_stock_save", {{"id", ""},
                                        {"name", name},
                                        {"category", "Vegetables"},
                                        {"unit", unit},
                                        {"lastPrice", price},
                                        {"minThreshold", 1},
                                        {"openingStock", opening}})
        .as_object();
  }

  // Answers the refusal's text and checks that nothing was written.
  std::string refusal(const std::string& name, const json::object& args,
                      ErrorKind kind = ErrorKind::Invalid) {
    const std::string before = read_db();
    const auto answer = call(name, args);
    EXPECT_FALSE(answer.ok) << name;
    EXPECT_EQ(answer.kind, kind) << answer.error;
    EXPECT_EQ(read_db(), before) << name << " wrote although refused";
    return answer.error;
  }
};

}  // namespace roomvale::restaurant::testing
