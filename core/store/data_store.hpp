#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/store/document_saver.hpp"
#include "core/store/envelope.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::store {

// The single owner of the database document. It loads (recovering from
// backups), caches, and writes it back whole on every change: serialise →
// seal → backup (throttled) → db.json → only then does the change reach the
// cached document, so a failed write leaves memory and files as they were.
//
// Not thread-safe by design: every command runs on the one core thread, in
// arrival order, which makes this the single write queue.
class DataStore {
 public:
  DataStore(std::shared_ptr<Envelope> envelope, std::string factory_password);
  explicit DataStore(const InstallationSettings& settings);

  // ---- life cycle -------------------------------------------------------
  // Start-up: sets the diagnostic file, cleans up after an earlier crash,
  // then loads. Throws DBLoadError (the store is then read-only) or the
  // host's error.
  const boost::json::object& initialize();
  // Forgets the cached document and the read-only state, then loads.
  const boost::json::object& reload();
  // The cached document, loaded first when there is none.
  const boost::json::object& document();
  // Whether a document is cached (a load, even a failed one, has happened).
  bool is_loaded() const { return cached_.has_value(); }
  // "decrypt_failed", "parse_failed" or "version_too_new" after a failed load.
  const std::optional<std::string>& read_only_reason() const { return read_only_; }
  // The notice that a backup replaced a damaged db.json; handed out once.
  std::optional<std::string> take_recovery_notice();

  // ---- reads ------------------------------------------------------------
  // What the read operation of `key` answers (empty list, 0 or defaults for
  // some keys when the stored value is false-like; see key_rules.hpp).
  boost::json::value read(std::string_view key);
  // A number that changes whenever the value of `key` in the cached document
  // may have changed (a write naming it, a load, a restore). Screens' indexes
  // over large lists are kept per revision (see derived_cache.hpp).
  std::uint64_t revision(std::string_view key) const;

  // ---- writes (each one save of the whole document) --------------------
  // A change names the top-level keys it replaces and the caller's result.
  // The function sees the cached document and must not keep references
  // into it. Throws DBReadOnlyError while read-only; any failure leaves the
  // document as it was.
  struct Change {
    boost::json::object set;
    boost::json::value result;
  };
  using ChangeFunction = std::function<Change(const boost::json::object& current)>;
  boost::json::value write(const ChangeFunction& change);

  // Replaces one key whole (keys with a save operation only).
  void save(std::string_view key, boost::json::value value);
  // Replaces several keys in one write.
  void batch_update(boost::json::object values);
  // Counters, drawn inside the write so that no two callers get one number.
  DrawnNumber draw_booking_number();
  DrawnNumber draw_restaurant_number();
  // Stores max(0, floor(value)), 0 for a value that is not a number.
  double set_booking_counter(const boost::json::value& value);
  // Stamps `id` and `timestamp`, puts the entry first, keeps 10000. Answers
  // the stored entry.
  boost::json::object append_audit_log(const boost::json::object& entry);

  // ---- backups -----------------------------------------------------------
  std::vector<std::string> list_backups();
  // Saves the cached document with a forced backup; answers its name.
  std::optional<std::string> create_manual_backup();
  // Replaces the whole document with a backup's, normalised.
  void restore_backup(const std::string& filename);

 private:
  const boost::json::object& load();
  void refuse_if_read_only() const;
  void commit(boost::json::object& set);
  void replace_document(boost::json::object document);
  DrawnNumber draw_number(std::string_view counter_key, std::string_view suffix);
  // The value of `key` (or of every key) changes: its kept text is stale and
  // it takes a new revision.
  void forget(std::string_view key);
  void forget_all();

  DocumentWriter writer_;
  std::string factory_password_;
  std::optional<boost::json::value> cached_;  // always holds an object
  std::optional<std::string> read_only_;
  std::optional<std::string> recovery_notice_;
  // Revisions come from one counter for the process, so the later of a
  // key's own revision and the last whole-document one is current, and no
  // two stores (a store and a later one at the same address) share one.
  std::uint64_t document_revision_ = 0;
  std::unordered_map<std::string, std::uint64_t> key_revisions_;
};

}  // namespace roomvale::store
