#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <vector>

#include "core/frontoffice/history/history_indexes.hpp"

// Traces of interrupted check-outs: rooms stuck occupied, bookings whose
// status flip never landed, missing revenue entries, rooms gone from under
// a booking. The audit only reads; the fixes land in one write.
namespace roomvale::frontoffice {

// {issues: [{id, kind, severity, title, detail, action, autoFix}], summary}.
// `balances` (the document's, kept by the caller) saves a pass over the
// postings.
boost::json::object booking_repair_audit(const boost::json::object& document,
                                         const CheckoutBalanceIndex* balances = nullptr);

struct RepairResult {
  boost::json::object set;  // rooms and bookings; empty when nothing was fixed
  std::vector<std::string> kinds;
  boost::json::array rooms;     // room numbers changed
  boost::json::array bookings;  // booking ids changed
  std::size_t applied = 0;
};

// Fixes the ticked issues that the audit still finds on `document`; ticked
// ids no longer found are skipped. "Pick at least one auto-fixable issue."
// (invalid) when no ticked id names an auto-fixable kind.
RepairResult booking_repair_apply(const boost::json::object& document,
                                  const std::vector<std::string>& issue_ids,
                                  const CheckoutBalanceIndex* balances = nullptr);

}  // namespace roomvale::frontoffice
