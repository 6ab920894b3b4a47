#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/envelope.hpp"
#include "core/store/serialised_document.hpp"

namespace roomvale::store {

// Seconds between two automatic backups: max(0, floor(intervalMinutes × 60))
// from the document's backup settings, intervalMinutes being 1 when it is
// missing, null or not a number.
std::uint64_t backup_throttle_seconds(const boost::json::object& document);

enum class BackupMode {
  Throttled,  // automatic: at most one per throttle interval; a failure is only logged
  Forced,     // manual: always taken; a failure fails the save
};

// Saves whole documents: serialise → seal → write db.json in chunks (tmp +
// fsync + rename) → back up the file just written (throttled). The text of each
// top-level key is kept between saves, so the owner must say which keys
// changed since the last save (forget) or that the document was replaced
// (forget_all).
class DocumentWriter {
 public:
  explicit DocumentWriter(std::shared_ptr<Envelope> envelope);

  // Answers the new backup's name when one was taken. A failure of the
  // main write is the save's failure; db.json is then as it was.
  std::optional<std::string> save(const boost::json::object& document, BackupMode mode);

  void forget(std::string_view key) { text_.forget(key); }
  void forget_all() { text_.forget_all(); }
  Envelope& envelope() { return *envelope_; }

 private:
  std::shared_ptr<Envelope> envelope_;
  SerialisedDocument text_;
  // Envelope text goes to the disk in chunks of this size: large enough for
  // few system calls, small enough to stay out of the way of memory.
  static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
  // The chunk's storage, reused by every save: fresh memory costs a page
  // fault per page.
  std::string chunk_;
};

}  // namespace roomvale::store
