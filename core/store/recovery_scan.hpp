#pragma once
#include <boost/json/object.hpp>
#include <optional>
#include <string>

#include "core/store/envelope.hpp"

namespace roomvale::store {

struct RecoveredBackup {
  std::string name;
  boost::json::object document;  // as parsed, not yet normalised
};

// The newest backup that opens, parses and is not from a newer version.
// Writes nothing but "[db-recovery] …" lines to the diagnostic console.
std::optional<RecoveredBackup> find_recoverable_backup(Envelope& envelope);

// The document's `dbVersion` when it is a number above the supported version.
std::optional<double> unsupported_version(const boost::json::object& document);

}  // namespace roomvale::store
