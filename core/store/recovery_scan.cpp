/*
 * Looks through the stored backups for one the program can use when the live document cannot be
 * loaded. Names are tried in the order the backup listing gives them, and the first that reads,
 * opens, parses and passes the version check is returned. A failure on one candidate is noted and
 * costs only that candidate.
 */
#include "core/store/recovery_scan.hpp"

#include <exception>

#include "core/common/diagnostics.hpp"
#include "core/store/document_text.hpp"
#include "core/store/records/document.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "host/backup_store.hpp"

namespace roomvale::store {
namespace {

void note(const std::string& line) { Diagnostics::write("[db-recovery] " + line); }

}  // namespace

std::optional<double> unsupported_version(const boost::json::object& document) {
  const auto* version = find_field(document, key::kDbVersion);
  if (version == nullptr) return std::nullopt;
  const auto number = number_of(*version);
  // A missing or non-numeric version passes, as does one equal to the supported version; only a
  // greater number is refused.
  if (number && *number > kCurrentDbVersion) return number;
  return std::nullopt;
}

std::optional<RecoveredBackup> find_recoverable_backup(Envelope& envelope) {
  std::vector<std::string> names;
  try {
    names = host::list_backups();
  } catch (const std::exception& e) {
    note(std::string("list_backups failed: ") + e.what());
    return std::nullopt;
  }
  if (names.empty()) {
    note("No backups available for recovery");
    return std::nullopt;
  }
  for (const auto& name : names) {
    try {
      std::string text = host::restore_backup(name);
      // The inner try gives a failed opening its own note; reading and parsing errors reach the
      // outer catch.
      try {
        text = open_or_plain(envelope, std::move(text));
      } catch (const std::exception&) {
        note("Backup " + name + " could not be decrypted — skipping");
        continue;
      }
      auto document = parse_document(text);
      if (unsupported_version(document)) {
        note("Backup " + name + " is from a newer DB version — skipping");
        continue;
      }
      note("Found valid backup: " + name);
      return RecoveredBackup{name, std::move(document)};
    } catch (const std::exception& e) {
      note("Backup " + name + " failed: " + e.what());
    }
  }
  note("All backups exhausted — no valid recovery found");
  return std::nullopt;
}

}  // namespace roomvale::store
