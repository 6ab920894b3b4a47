#include "core/store/document_saver.hpp"

#include <cmath>
#include <exception>
#include <future>
#include <limits>

#include "core/common/diagnostics.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "host/backup_store.hpp"
#include "host/db_file.hpp"

namespace roomvale::store {
namespace {

// The second chunk's storage (one chunk is sealed while the one before is
// written), kept by the saving thread across saves: fresh memory costs a
// page fault per page.
thread_local std::string spare_chunk;

}  // namespace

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

DocumentWriter::DocumentWriter(std::shared_ptr<Envelope> envelope)
    : envelope_(std::move(envelope)) {}

std::optional<std::string> DocumentWriter::save(const boost::json::object& document,
                                                BackupMode mode) {
  {
    host::DbFileWriter file;
    // Each chunk is written by a helper thread while the next one is sealed
    // into the other buffer, so the sealing is hidden behind the writing.
    // The sealer produces every chunk in whatever storage `chunk_` holds at
    // the time, so swapping it out keeps the handed chunk intact.
    std::future<void> writing;
    const auto wait_for_writing = [&writing] {
      if (writing.valid()) writing.get();  // a failed write throws here
    };
    try {
      envelope_->seal_stream(
          text_.pieces(document), chunk_, kChunkBytes, [&](std::string_view chunk) {
            wait_for_writing();
            if (spare_chunk.size() < chunk_.size()) {
              spare_chunk.resize(chunk_.size());
            }
            chunk_.swap(spare_chunk);  // `chunk` now lies in spare_chunk
            writing = std::async(std::launch::async, [&file, chunk] { file.append(chunk); });
          });
      wait_for_writing();
    } catch (...) {
      if (writing.valid()) writing.wait();  // never leave a write behind on the file
      throw;
    }
    file.commit();
  }
  // The backup is the file just committed, taken after it: a save that
  // fails leaves no backup of a state that never was.
  if (mode == BackupMode::Forced) return host::back_up_db_file(true, std::nullopt);
  try {
    return host::back_up_db_file(false, backup_throttle_seconds(document));
  } catch (const std::exception& e) {
    Diagnostics::write(
        std::string("[backup] Backup creation failed (continuing with main write): ") + e.what());
  }
  return std::nullopt;
}

}  // namespace roomvale::store
