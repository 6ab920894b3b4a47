#pragma once
#include <array>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/records/document_keys.hpp"

// What the "Stock & Godowns" screen shows, computed here so that every
// figure is worked out once.
namespace roomvale::inventory {

// Empty texts: no filter.
struct OverviewFilter {
  std::string search;     // case-insensitive, in name or category
  std::string category;   // exact
  std::string item_type;  // consumable / non_consumable
  std::string level;      // low (0 < in store ≤ threshold) / out (nothing in store)
};

// {cards, categories, items, godowns}: cards and godowns over every item,
// items the filtered ones, newest first, each the stored item plus
// inStore, totalOwned, value, low and level.
boost::json::object stock_overview(const boost::json::array& items,
                                   const boost::json::array& godowns, const OverviewFilter& filter);

// Every log as the Audit Trail shows it: the stored log plus when,
// itemName, itemCategory, movement, qtyText, godownText and memo; newest
// first, undated logs last in stored order. Worked out once per change of the
// items, godowns or logs (the command layer keeps it in a DerivedCache over
// kWordedLogKeys); it holds copies, never references into the document.
struct WordedLogs {
  std::size_t total = 0;                        // every log, rows or not
  std::vector<std::optional<std::int64_t>> ms;  // each row's moment
  boost::json::array rows;
};

inline constexpr std::array<std::string_view, 3> kWordedLogKeys{
    store::key::kInventory, store::key::kGodowns, store::key::kInventoryLogs};
WordedLogs worded_logs(const boost::json::object& document);

// {total, entries}: the rows dated within [from 00:00:00, to 23:59:59] local
// time (empty ends are open; with an end, undated rows are left out). Throws
// CommandError (invalid) for a bound that is not a calendar day.
boost::json::object stock_log_list(const WordedLogs& worded, const std::string& from,
                                   const std::string& to);

}  // namespace roomvale::inventory
