#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tests/access/access_test_env.hpp"

namespace roomvale::inventory::testing {

// A signed-in administrator, the default godowns "gd_main" (Main Store) and
// "gd_1" (Godown 1), and the stock commands on this test's own services.
class InventoryTest : public access::testing::AccessTest {
 protected:
  void SetUp() override;

  // Adds an item through the command; answers its id.
  std::string add_item(const std::string& name, double opening, double price = 0,
                       const std::string& type = "consumable",
                       const boost::json::object& extra = {});
  boost::json::object item(const std::string& id);
  boost::json::array list(std::string_view key);
  // The record with that id in the list, or an empty object.
  boost::json::object record(std::string_view key, const std::string& id);
  // The stored item's units in one godown.
  double held(const std::string& id, std::string_view godown);

  boost::json::value move(const std::string& id, const std::string& kind, double quantity,
                          boost::json::object extra = {});
  // A refused call: its text, after checking the kind.
  std::string refusal(const std::string& name, const boost::json::object& args,
                      ErrorKind kind = ErrorKind::Invalid);
  // The lists a stock command may change, to show that a refusal changed none.
  boost::json::object stock_lists();
};

}  // namespace roomvale::inventory::testing
