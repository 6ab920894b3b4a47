/*
 * Sets up the stock commands for the inventory tests and gives them short ways to act and to look.
 * Changes go through the registered commands as the signed-in administrator, while list(),
 * record(), item() and held() read the store directly, so a test compares a command's answer with
 * what was really kept. All of these share the fixture's store. SetUp() must have run first, since
 * it registers the commands and signs in.
 */
#include "tests/inventory/inventory_test_env.hpp"

#include "core/inventory/inventory_commands.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::inventory::testing {

namespace json = boost::json;

void InventoryTest::SetUp() {
  AccessTest::SetUp();
  // Each getter goes through the fixture's member when it is called, not when it is registered.
  add_inventory_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                     [this]() -> store::AuditLogger& { return *audit_; },
                                     [this]() -> access::SecurityPasskey& { return *passkey_; }});
  sign_in_as_admin();
}

std::string InventoryTest::add_item(const std::string& name, double opening, double price,
                                    const std::string& type, const json::object& extra) {
  json::object args{{"name", name},  {"category", "General"},          {"itemType", type},
                    {"unit", "pcs"}, {"assetNature", "Current Asset"}, {"openingStock", opening},
                    {"price", price}};
  // The extra fields come last, so they can replace a default such as the category or the asset
  // nature.
  for (const auto& field : extra) args[field.key()] = field.value();
  return std::string(ok("inventory_item_add", args).at("id").as_string());
}

json::array InventoryTest::list(std::string_view key) { return store_->read(key).as_array(); }

json::object InventoryTest::record(std::string_view key, const std::string& id) {
  for (const auto& entry : list(key))
    if (store::record_id(entry.as_object()) == id) return entry.as_object();
  return {};
}

json::object InventoryTest::item(const std::string& id) { return record("inventory", id); }

// A missing item, or one without "godownStock", counts as 0. `stored` is a named copy because
// `stock` points into it.
double InventoryTest::held(const std::string& id, std::string_view godown) {
  const json::object stored = item(id);
  const auto* stock = store::object_field(stored, "godownStock");
  return stock ? store::number_or_zero(*stock, godown) : 0;
}

json::value InventoryTest::move(const std::string& id, const std::string& kind, double quantity,
                                json::object extra) {
  // Set after `extra` was filled, so the named arguments win over fields of the same name in it.
  extra["itemId"] = id;
  extra["kind"] = kind;
  extra["quantity"] = quantity;
  return ok("inventory_move", extra);
}

std::string InventoryTest::refusal(const std::string& name, const json::object& args,
                                   ErrorKind kind) {
  const auto answer = call(name, args);
  // EXPECT and not ASSERT: ASSERT cannot be used in a function that returns a value.
  EXPECT_FALSE(answer.ok) << name;
  EXPECT_EQ(answer.kind, kind) << name << ": " << answer.error;
  return answer.error;
}

json::object InventoryTest::stock_lists() {
  json::object lists;
  // "auditLogs" is not among these lists, so equal snapshots say nothing about the audit.
  for (const char* key : {"inventory", "inventoryLogs", "transactions", "ledgers", "godowns"})
    lists[key] = store_->read(key);
  return lists;
}

}  // namespace roomvale::inventory::testing
