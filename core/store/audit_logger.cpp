/*
 * Turns a category, action and summary into an audit entry that names the signed-in user, and gets
 * it into the trail by one of two paths. log hands the unstamped fields to the store, which stamps
 * and saves them in a write of its own; entry stamps them here, and record_in places the result in
 * a change that the caller saves. Both paths start from given_entry, so they carry the same
 * fields.
 */
#include "core/store/audit_logger.hpp"

#include <exception>

#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/data_store.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

namespace json = boost::json;

AuditLogger::AuditLogger(DataStore& store) : store_(store) {}

void AuditLogger::set_current_user(CurrentUser source) { current_user_ = std::move(source); }

// Asks the source anew for each entry, so a change of user shows from the next entry on. Only the
// four listed fields are copied, which keeps anything else in the user's record out of the trail;
// a field the record lacks is left out.
std::optional<json::object> AuditLogger::performer() const {
  // Calling an empty std::function would throw, and the entry would then be lost instead of having
  // no performer.
  if (!current_user_) return std::nullopt;
  const json::value user = current_user_();
  if (!user.is_object()) return std::nullopt;
  json::object who;
  for (const char* field : {"id", "displayName", "username", "role"}) {
    if (const auto* value = user.get_object().if_contains(field)) who[field] = *value;
  }
  return who;
}

// Has no id or timestamp yet: make_audit_entry adds those and checks the kinds. Options that are
// not set leave no field behind.
json::object AuditLogger::given_entry(std::string_view category, std::string_view action,
                                      std::string_view summary, const AuditOptions& options) const {
  json::object entry{{"category", category}, {"action", action}, {"summary", summary}};
  if (options.entity_id) entry["entityId"] = *options.entity_id;
  if (options.amount) entry["amount"] = number_value(*options.amount);
  if (options.metadata) entry["metadata"] = *options.metadata;
  if (auto who = performer()) entry["performedBy"] = std::move(*who);
  return entry;
}

json::object AuditLogger::entry(std::string_view category, std::string_view action,
                                std::string_view summary, const AuditOptions& options) const {
  return make_audit_entry(given_entry(category, action, summary, options), Clock::now_ms());
}

std::optional<json::object> AuditLogger::entry_or_nothing(
    std::string_view category, std::string_view action, std::string_view summary,
    const AuditOptions& options) const noexcept {
  try {
    return entry(category, action, summary, options);
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
  } catch (...) {
    // The user source is a callback and may throw something other than a std::exception; in a
    // noexcept method that would end the program.
    Diagnostics::write("[audit] failed to log: unknown error");
  }
  return std::nullopt;
}

void AuditLogger::record_in(json::object& set, const json::object& current,
                            std::string_view category, std::string_view action,
                            std::string_view summary, const AuditOptions& options) const noexcept {
  auto made = entry_or_nothing(category, action, summary, options);
  if (!made) return;
  try {
    // A trail the change already holds is its own copy: the entry goes in front.
    if (json::value* held = set.if_contains(key::kAuditLogs); held && held->is_array()) {
      json::array& trail = held->get_array();
      trail.insert(trail.begin(), std::move(*made));
      // The entry went in at the front, so the cut takes the oldest: 10001 entries become 10000.
      if (trail.size() > kMaxAuditEntries) trail.resize(kMaxAuditEntries);
      return;
    }
    // Reached when `set` has no list under this key. The stored trail is copied rather than
    // changed in place, because `current` must stay as it is until the change is saved.
    set[key::kAuditLogs] =
        prepend_audit_entry(current.if_contains(key::kAuditLogs), std::move(*made));
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
  }
}

void AuditLogger::log(std::string_view category, std::string_view action, std::string_view summary,
                      const AuditOptions& options) noexcept {
  try {
    // Passes the fields without a stamp, as append_audit_log makes the stored entry itself. A
    // read-only store throws here, and the entry then shows only in the diagnostics.
    store_.append_audit_log(given_entry(category, action, summary, options));
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[audit] failed to log: ") + e.what());
  } catch (...) {
    Diagnostics::write("[audit] failed to log: unknown error");
  }
}

void AuditLogger::booking(std::string_view action, std::string_view summary,
                          const AuditOptions& options) noexcept {
  log("booking", action, summary, options);
}
void AuditLogger::transaction(std::string_view action, std::string_view summary,
                              const AuditOptions& options) noexcept {
  log("transaction", action, summary, options);
}
void AuditLogger::ledger(std::string_view action, std::string_view summary,
                         const AuditOptions& options) noexcept {
  log("ledger", action, summary, options);
}
void AuditLogger::inventory(std::string_view action, std::string_view summary,
                            const AuditOptions& options) noexcept {
  log("inventory", action, summary, options);
}
void AuditLogger::customer(std::string_view action, std::string_view summary,
                           const AuditOptions& options) noexcept {
  log("customer", action, summary, options);
}
void AuditLogger::system(std::string_view action, std::string_view summary,
                         const AuditOptions& options) noexcept {
  log("system", action, summary, options);
}

}  // namespace roomvale::store
