/*
 * Adds an audit entry to the values a change is about to save, so that both reach the file in one
 * write. The logger makes the entry; this code only places it in the trail.
 */
#include "core/store/audit_in_write.hpp"

#include <exception>
#include <string>

#include "core/common/diagnostics.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/document/document_keys.hpp"

namespace roomvale::store {

namespace json = boost::json;

void record_in(json::object& set, const json::object& current, const AuditLogger& audit,
               std::string_view category, std::string_view action, std::string_view summary,
               const AuditOptions& options) noexcept {
  auto made = audit.entry_or_nothing(category, action, summary, options);
  if (!made) return;
  try {
    // A trail the change already holds is its own copy: the entry goes in front.
    if (json::value* held = set.if_contains(key::kAuditLogs); held && held->is_array()) {
      json::array& trail = held->get_array();
      trail.insert(trail.begin(), std::move(*made));
      // With 10000 entries held, the insert makes 10001 and the cut drops the last, which is the
      // oldest.
      if (trail.size() > kMaxAuditEntries) trail.resize(kMaxAuditEntries);
      return;
    }
    // Also replaces a value in `set` that is not a list; `current` itself stays unchanged.
    set[key::kAuditLogs] = prepend_audit_entry(current.if_contains(key::kAuditLogs), std::move(*made));
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
  }
}

}  // namespace roomvale::store
