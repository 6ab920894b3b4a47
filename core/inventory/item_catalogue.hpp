#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <vector>

// Adding, editing and deleting stock items and godowns, on whole lists.
// Each function validates first and throws CommandError (invalid) with the
// user's message before anything is built.
namespace roomvale::inventory {

struct ItemDetails {
  std::string name;
  std::string category;
  std::string item_type;  // consumable / non_consumable
  std::string unit;
  std::string asset_nature;  // "Current Asset" / "Fixed Asset"
};

struct NewItem {
  ItemDetails details;
  double opening_stock = 0;
  double price = 0;
  std::optional<double> min_threshold;  // blank or 0: 5
  std::optional<std::string> godown_id;
  std::optional<std::string> opening_day;
};

struct AddedItem {
  boost::json::object item;
  std::optional<boost::json::array> ledgers;  // the whole list, when a ledger was made for the item
  std::optional<boost::json::object> log;
};
AddedItem make_item(const NewItem& entry, const boost::json::array& ledgers,
                    const boost::json::array& ledger_groups, const boost::json::array& godowns);

// The item with its details and threshold replaced; quantities untouched.
boost::json::object with_details(const boost::json::object& item, const ItemDetails& details,
                                 double min_threshold);

struct Lists {
  boost::json::array items;
  boost::json::array logs;
  boost::json::array transactions;
  boost::json::array ledgers;
};

// Removes the item, its logs, its purchase lines and — when nothing else
// uses it any more — its ledger. Answers the removed item.
boost::json::object remove_item(Lists& lists, const std::string& id);

// Bulk edit: the trimmed category when not blank, the threshold when given
// (negative or unreadable: 0). Throws "Enter at least one field to update".
struct BulkEdit {
  std::vector<std::string> ids;
  std::optional<std::string> category;
  std::optional<std::string> min_threshold;
};
struct BulkEdited {
  boost::json::array items;
  std::optional<std::string> category;
  std::optional<double> min_threshold;
  std::size_t count = 0;
};
BulkEdited bulk_edit(const boost::json::array& items, const BulkEdit& edit);

// Bulk delete: the items and their logs; answers the removed items.
std::vector<boost::json::object> bulk_remove(Lists& lists, const std::vector<std::string>& ids);

// A new godown (no id) is appended with a fresh "gd_" id; an edited one is
// replaced. Answers the saved godown.
boost::json::object save_godown(boost::json::array& godowns, const std::optional<std::string>& id,
                                const std::string& name, const std::string& description);
// Refused while an item holds more than 0 there. Answers the removed godown.
boost::json::object remove_godown(boost::json::array& godowns, const boost::json::array& items,
                                  const std::string& id);

// The item of that id in the list; throws "Item not found" (invalid).
const boost::json::object& item_of(const boost::json::array& items, const std::string& id);
std::size_t item_index(const boost::json::array& items, const std::string& id);

}  // namespace roomvale::inventory
