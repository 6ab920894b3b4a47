/*
 * Deletes a stock log after undoing its movement on the item it names. The log's kind picks the
 * steps, which a small helper applies straight to the item in the caller's list. Clamped steps
 * stop at 0, while exact ones refuse when too few units are left.
 */
#include "core/inventory/log_reversal.hpp"

#include <algorithm>

#include "core/common/refuse.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

namespace {

// Answers a pointer into the list, so edits through it change the list itself; it is void once the
// list is altered.
json::object* find_record(json::array& list, std::string_view id, std::size_t* index = nullptr) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto* record = list[i].if_object();
    if (record != nullptr && store::record_id(*record) == id) {
      if (index != nullptr) *index = i;
      return record;
    }
  }
  return nullptr;
}

struct Undo {
  json::object& item;
  double q;
  std::string unit;

  void current_stock(double delta) {
    const double now = store::number_or_zero(item, item_field::kCurrentStock);
    set_number(item, item_field::kCurrentStock, std::max(0.0, now + delta));
  }
  // The described rule for purchase and consumption: never below 0.
  void godown_clamped(const std::string& godown, double delta) {
    // A log that names no godown changes only the current stock.
    if (godown.empty()) return;
    set_in_godown(item, godown, std::max(0.0, in_godown(item, godown) + delta));
  }
  // Taking 4 from a godown that holds 3 would leave -1, so it is refused and the 3 stay.
  void godown_exact(const std::string& godown, double delta) {
    const double held = in_godown(item, godown);
    if (held + delta < 0) refuse(only_available(held));
    set_in_godown(item, godown, held + delta);
  }
  void in_use_exact(double delta) {
    const double now = in_use(item);
    if (now + delta < 0) refuse("Only " + number_text(now) + " " + unit + " are in use");
    set_number(item, item_field::kInUseCount, now + delta);
  }
  std::string only_available(double held) const {
    return "Only " + number_text(held) + " " + unit + " available in this godown";
  }
};

void undo(json::object& item, const json::object& log) {
  Undo u{item, log_quantity(log), item_unit(item)};
  const std::string kind = store::text_or_empty(log, log_field::kLogType);
  const std::string godown = store::text_or_empty(log, log_field::kGodownId);
  const bool received = is_received(log);
  namespace k = movement_kind;
  // Issues, returns and transfers leave the current stock alone, because it also counts units in
  // use. In the branches below, the step that takes units away exactly comes first, so a refusal
  // leaves the item unchanged.
  if (kind == k::kIssue) {
    u.in_use_exact(-u.q);
    u.godown_exact(godown, u.q);
  } else if (kind == k::kReturn) {
    u.godown_exact(godown, -u.q);
    u.in_use_exact(u.q);
  } else if (kind == k::kTransfer) {
    u.godown_exact(store::text_or_empty(log, log_field::kToGodownId), -u.q);
    u.godown_exact(godown, u.q);
  } else if (kind == k::kRetire) {
    u.in_use_exact(u.q);
    u.current_stock(u.q);
  } else if (kind == k::kAdjust) {
    // An upward correction was logged as received, so its units are taken back; a downward one
    // gives them back.
    u.godown_exact(godown, received ? -u.q : u.q);
    u.current_stock(received ? -u.q : u.q);
  } else {
    // purchase, consume, and add-on logs without a kind
    u.current_stock(received ? -u.q : u.q);
    u.godown_clamped(godown, received ? -u.q : u.q);
  }
}

}  // namespace

void reverse_and_remove_log(StockLists& lists, const std::string& log_id) {
  std::size_t at = 0;
  const json::object* log = find_record(lists.logs, log_id, &at);
  if (log == nullptr) refuse("Log not found");
  if (json::object* item =
          find_record(lists.items, store::text_or_empty(*log, log_field::kItemId))) {
    // A refusal here leaves the log in the list. The erase has to come last also because `log`
    // points into that list.
    undo(*item, *log);
  }
  lists.logs.erase(lists.logs.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace roomvale::inventory
