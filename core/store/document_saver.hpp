#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/store/envelope.hpp"

namespace roomvale::store {

// Seconds between two automatic backups: max(0, floor(intervalMinutes × 60))
// from the document's backup settings, intervalMinutes being 1 when it is
// missing, null or not a number.
std::uint64_t backup_throttle_seconds(const boost::json::object& document);

enum class BackupMode {
  Throttled,  // automatic: at most one per throttle interval; a failure is only logged
  Forced,     // manual: always taken; a failure fails the save
};

// One save of the whole document: serialise, seal, offer the envelope to the
// backup store, then write db.json (tmp + fsync + rename). Answers the new
// backup's name when one was taken. A failure of the main write is the save's
// failure; db.json is then as it was.
std::optional<std::string> save_document(Envelope& envelope, const boost::json::value& document,
                                         BackupMode mode);

}  // namespace roomvale::store
