#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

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
                                   const boost::json::array& godowns,
                                   const OverviewFilter& filter);

// {total, entries}: `total` counts every log; entries are those dated within
// [from 00:00:00, to 23:59:59] local time (empty ends are open), newest
// first, each the stored log plus when, itemName, itemCategory, movement,
// qtyText, godownText and memo. Throws CommandError (invalid) for a bound
// that is not a calendar day.
boost::json::object stock_log_list(const boost::json::array& items,
                                   const boost::json::array& godowns,
                                   const boost::json::array& logs, const std::string& from,
                                   const std::string& to);

}  // namespace roomvale::inventory
