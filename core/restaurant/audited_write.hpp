#pragma once
#include <boost/json/object.hpp>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/diagnostics.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::restaurant {

// What the audit trail records about one change.
struct AuditNote {
  std::string_view category;  // "system", "inventory"
  std::string action;
  std::string summary;
  store::AuditOptions options = {};
};

// Runs one change as one write that also holds its audit entry, and answers
// what the change computed (its `set` moved into the write). `compute` sees
// the current document and returns a value with a `set` member; `describe`
// turns that value into the AuditNote. A note that cannot be made never
// stops the change.
template <typename Compute, typename Describe>
auto write_audited(store::DataStore& data, const store::AuditLogger& audit, Compute compute,
                   Describe describe) {
  std::optional<decltype(compute(std::declval<const boost::json::object&>()))> outcome;
  data.write([&](const boost::json::object& current) {
    outcome.emplace(compute(current));
    boost::json::object set = std::move(outcome->set);
    std::optional<AuditNote> note;
    try {
      note.emplace(describe(*outcome));
    } catch (const std::exception& e) {
      Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
    }
    if (note)
      audit.record_in(set, current, note->category, note->action, note->summary, note->options);
    return store::DataStore::Change{std::move(set), nullptr};
  });
  return std::move(*outcome);
}

}  // namespace roomvale::restaurant
