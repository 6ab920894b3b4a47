/*
 * Sets an item's total to a counted figure and brings its godown stock, log and ledger lines into
 * step. The correction works on copies and answers them in one outcome for the caller to store, or
 * nothing when the total is unchanged. The preview words the same difference as text without
 * changing anything.
 */
#include "core/inventory/stock_correction.hpp"

#include <algorithm>
#include <cmath>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/inventory/godown.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/inventory/stock_movement.hpp"
#include "core/inventory/stock_postings.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

namespace {

// A price of 0 is accepted and differs from no price, which falls back to the item's last one.
double correction_price(const json::object& item, std::optional<double> price) {
  if (!price) return last_price(item);
  if (*price < 0) refuse("Enter a valid price");
  return *price;
}

}  // namespace

std::optional<CorrectionOutcome> apply_correction(const json::object& item,
                                                  const json::array& godowns,
                                                  const json::array& transactions,
                                                  const CorrectionRequest& request) {
  const double n = request.new_total;
  if (!(n >= 0)) refuse("Enter a valid quantity");
  const double a = correction_price(item, request.price);
  const double t = total_owned(item);
  const double d = n - t;
  // An equal total ends here, so a new price alone changes nothing.
  if (d == 0) return std::nullopt;

  const std::string unit = item_unit(item);
  const std::string g = request.godown_id && !request.godown_id->empty()
                            ? *request.godown_id
                            : default_godown_id(godowns);
  // Units in use are kept as far as the new total allows: with 4 in use, a total of 7 keeps 4 and
  // a total of 3 keeps 3.
  const double kept_in_use = std::min(in_use(item), n);
  const double held = in_godown(item, g);
  // The chosen godown takes the whole difference and the others stay as they are. With 4 in use
  // and 6 in store, all in this godown, a new total of 7 leaves 6 + 3 - 6 = 3. Had it held only 2
  // of those 6, the result would be -1 and is refused.
  const double now_held = held + (n - kept_in_use) - in_store(item);
  // Units the godown never held cannot be counted away.
  if (now_held < 0) refuse(only_available_text(held, unit));

  CorrectionOutcome out{item, {}, {}, t, n, a, 0, 0};
  set_in_godown(out.item, g, now_held);
  set_number(out.item, item_field::kInUseCount, kept_in_use);
  set_number(out.item, item_field::kCurrentStock, n);
  set_number(out.item, item_field::kLastPrice, a);

  const std::string name = item_name(item);
  const std::string now = Clock::iso_utc(Clock::now_ms());
  // The log holds a positive quantity and shows the direction by received or taken: from 10 to 7
  // is 3 taken.
  out.log = make_log(
      {store::record_id(item), d > 0 ? kReceived : kTaken, movement_kind::kAdjust, std::abs(d), a,
       request.reason.empty()
           ? "Stock adjusted: " + number_text(t) + " → " + number_text(n) + " " + unit
           : request.reason,
       g, now});

  json::array lines;
  // One line carries the value of the entire new stock, not of the difference: 7 units at 20 post
  // 140. At a total or price of 0 no line is added, yet the old ones still go.
  if (n * a > 0) {
    json::object meta = stock_metadata(store::posting_kind::kInventoryPurchase, out.item, n);
    meta["rate"] = store::number_value(a);
    meta["resynced"] = true;
    lines.push_back(
        make_posting({IdSource::next(), now, "Purchase", "Asset", item_ledger(item), name, n * a,
                      request.reason.empty() ? "Stock re-synced — " + name + " (" + number_text(t) +
                                                   " → " + number_text(n) + " " + unit + ")"
                                             : request.reason,
                      "Journal", true, std::move(meta)}));
    out.added = 1;
  }
  // The new line in front, then every line that is not the item's, copied once.
  lines.reserve(transactions.size() + lines.size());
  const std::string id = store::record_id(item);
  for (const auto& entry : transactions) {
    const auto* line = entry.if_object();
    if (line != nullptr && posting_of_item(*line, id, name)) {
      ++out.replaced;
      continue;
    }
    lines.push_back(entry);
  }
  out.transactions = std::move(lines);
  return out;
}

CorrectionPreview correction_preview(const json::object& item, std::optional<double> new_total,
                                     std::optional<double> price) {
  const double t = total_owned(item);
  const std::string unit = item_unit(item);
  CorrectionPreview preview{"Current: " + number_text(t) + " " + unit, std::nullopt};
  if (!new_total || *new_total == t) return preview;
  const double d = *new_total - t;
  // A negative price counts as 0 here, where apply_correction would refuse it. Going from 10 to 7
  // at 20 shows an adjustment of 3 × 20 = 60.
  const double rate = price ? std::max(0.0, *price) : last_price(item);
  preview.delta = std::string(d > 0 ? "▲ Delta: +" : "▼ Delta: ") + number_text(d) + " " + unit +
                  " · Finance adjustment: ₹" + number_text(std::abs(d) * rate);
  return preview;
}

}  // namespace roomvale::inventory
