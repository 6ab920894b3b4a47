#pragma once
#include <boost/json/object.hpp>
#include <optional>
#include <string>

#include "core/store/envelope.hpp"

namespace roomvale::store {

struct LoadedDocument {
  boost::json::object document;
  bool fresh = false;    // there was no db.json: the default document, not normalised
  bool changed = false;  // must be written back (always true when fresh)
  std::optional<std::string> recovered_from;  // backup that replaced a damaged db.json
};

// Reads db.json and turns it into the document to cache: opens the envelope
// (plain JSON is accepted), parses, recovers from the newest usable backup
// when db.json cannot be opened or parsed, refuses newer versions and
// normalises. Writes nothing. Throws DBLoadError when no document can be
// had, and host errors of the read (other than "not_found") unchanged.
LoadedDocument load_document(Envelope& envelope, const std::string& factory_password);

// The notice shown once after a backup replaced a damaged db.json.
std::string recovery_notice(const std::string& backup_name);

}  // namespace roomvale::store
