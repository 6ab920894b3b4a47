#pragma once
#include <boost/json/object.hpp>
#include <string_view>

#include "core/store/audit_logger.hpp"

namespace roomvale::store {

// Puts the entry `audit.log` would append into a change's own `set`, ahead
// of the entries `set` already holds or else of the stored trail in
// `current`: the change and its record are one save. An entry that cannot
// be made never stops the change; it goes to the diagnostic console.
void record_in(boost::json::object& set, const boost::json::object& current,
               const AuditLogger& audit, std::string_view category, std::string_view action,
               std::string_view summary, const AuditOptions& options = {}) noexcept;

}  // namespace roomvale::store
