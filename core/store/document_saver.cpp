#include "core/store/document_saver.hpp"

#include <cmath>
#include <exception>
#include <limits>

#include "core/common/diagnostics.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/json_fields.hpp"
#include "core/store/document_text.hpp"
#include "host/backup_store.hpp"
#include "host/db_file.hpp"

namespace roomvale::store {

std::uint64_t backup_throttle_seconds(const boost::json::object& document) {
  double minutes = 1;
  if (const auto* settings = object_field(document, key::kBackupSettings)) {
    minutes = numeric_value(find_field(*settings, "intervalMinutes")).value_or(1.0);
  }
  const double seconds = std::floor(minutes * 60);
  if (!(seconds > 0)) return 0;
  constexpr double kMax = static_cast<double>(std::numeric_limits<std::uint64_t>::max());
  return seconds >= kMax ? std::numeric_limits<std::uint64_t>::max()
                         : static_cast<std::uint64_t>(seconds);
}

std::optional<std::string> save_document(Envelope& envelope, const boost::json::value& document,
                                         BackupMode mode) {
  const std::string sealed = envelope.seal(document_text(document));
  std::optional<std::string> backup;
  if (mode == BackupMode::Forced) {
    backup = host::create_backup(sealed, true, std::nullopt);
  } else {
    try {
      const auto& object = document.as_object();
      backup = host::create_backup(sealed, false, backup_throttle_seconds(object));
    } catch (const std::exception& e) {
      Diagnostics::write(std::string("[backup] Backup creation failed (continuing with main write): ") +
                         e.what());
    }
  }
  host::write_db_file(sealed);
  return backup;
}

}  // namespace roomvale::store
