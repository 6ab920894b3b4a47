#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace roomvale::store {

class DataStore;

// Each field optional; designated initialisers may name any subset.
struct AuditOptions {
  std::optional<std::string> entity_id = std::nullopt;
  std::optional<double> amount = std::nullopt;
  std::optional<boost::json::object> metadata = std::nullopt;
};

// Records changes in the audit trail: either inside the change's own write
// (entry, record_in) or as a write of its own after it (log). A failure to
// record never reaches the caller and never undoes that change: it goes to
// the diagnostic console.
class AuditLogger {
 public:
  // The signed-in user's record (an object with id, displayName, username,
  // role), or null when nobody is signed in.
  using CurrentUser = std::function<boost::json::value()>;

  explicit AuditLogger(DataStore& store);

  // Until set, entries carry no performer.
  void set_current_user(CurrentUser source);

  void log(std::string_view category, std::string_view action, std::string_view summary,
           const AuditOptions& options = {}) noexcept;

  // The stored entry `log` would append, stamped now, for a change that adds
  // it inside its own write (one save instead of two; see
  // prepend_audit_entry). Throws when the entry cannot be made.
  boost::json::object entry(std::string_view category, std::string_view action,
                            std::string_view summary, const AuditOptions& options = {}) const;
  // The same, or nullopt when the entry cannot be made: the failure goes to
  // the diagnostic console and never stops the change it describes.
  std::optional<boost::json::object> entry_or_nothing(
      std::string_view category, std::string_view action, std::string_view summary,
      const AuditOptions& options = {}) const noexcept;

  // Puts the entry `entry` makes into a change's own `set`, ahead of the
  // entries `set` already holds or else of the stored trail in `current`:
  // the change and its record are one save. An entry that cannot be made
  // never stops the change; it goes to the diagnostic console.
  void record_in(boost::json::object& set, const boost::json::object& current,
                 std::string_view category, std::string_view action, std::string_view summary,
                 const AuditOptions& options = {}) const noexcept;
  // Shorthands with the category fixed.
  void booking(std::string_view action, std::string_view summary,
               const AuditOptions& options = {}) noexcept;
  void transaction(std::string_view action, std::string_view summary,
                   const AuditOptions& options = {}) noexcept;
  void ledger(std::string_view action, std::string_view summary,
              const AuditOptions& options = {}) noexcept;
  void inventory(std::string_view action, std::string_view summary,
                 const AuditOptions& options = {}) noexcept;
  void customer(std::string_view action, std::string_view summary,
                const AuditOptions& options = {}) noexcept;
  void system(std::string_view action, std::string_view summary,
              const AuditOptions& options = {}) noexcept;

 private:
  std::optional<boost::json::object> performer() const;
  boost::json::object given_entry(std::string_view category, std::string_view action,
                                  std::string_view summary, const AuditOptions& options) const;

  DataStore& store_;
  CurrentUser current_user_;
};

}  // namespace roomvale::store
