/*
 * Keeps the whole document in memory, answers reads from it and saves each change to the file.
 * Reads go through document(), which loads on first use. Changes to single keys go through write,
 * which hands the current document to a change function and passes the values it returns to
 * commit; a restore swaps the whole document in replace_document instead. Each change must also
 * forget the text the writer keeps for the keys concerned and raise their revision. After a failed
 * load the store holds defaults and refuses writes.
 */
#include "core/store/data_store.hpp"

#include <algorithm>
#include <atomic>
#include <boost/json/array.hpp>
#include <cmath>
#include <exception>
#include <filesystem>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/diagnostics.hpp"
#include "core/common/value_limits.hpp"
#include "core/json/json_text.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/document_loader.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/document_text.hpp"
#include "core/store/key_rules.hpp"
#include "core/store/records/document.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/recovery_scan.hpp"
#include "core/store/serial_numbers.hpp"
#include "core/store/store_errors.hpp"
#include "host/backup_store.hpp"
#include "host/db_file.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;

// Starts at 1 and never repeats within the process, so 0 can stand for a key without a revision of
// its own.
std::uint64_t next_revision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

constexpr const char* kDiagnosticsFile = "diagnostics.log";

void use_diagnostics_file() noexcept {
  try {
    const auto folder = host::config_dir();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) Diagnostics::set_file(folder / kDiagnosticsFile);
  } catch (...) {
    // Without a configuration folder the lines still reach standard error.
  }
}

// A failed cleanup must not stop the start, so it is only reported. Log lines are joined into one,
// "x" and "y" giving "x | y"; if `ok` is false they are written a second time, marked as a
// failure.
void run_startup_cleanup() {
  try {
    const json::value report = host::startup_cleanup();
    const auto& object = report.as_object();
    std::string lines;
    if (const auto* log = object.if_contains("log"); log != nullptr && log->is_array()) {
      for (const auto& line : log->get_array()) {
        if (!line.is_string()) continue;
        if (!lines.empty()) lines += " | ";
        lines += line.get_string();
      }
    }
    if (!lines.empty()) Diagnostics::write("[db-init] startup_cleanup: " + lines);
    if (const auto* ok = object.if_contains("ok");
        ok != nullptr && ok->is_bool() && !ok->get_bool()) {
      Diagnostics::write("[db-init] startup_cleanup failed (non-fatal): " +
                         (lines.empty() ? std::string("no details") : lines));
    }
  } catch (const std::exception& e) {
    Diagnostics::write(std::string("[db-init] startup_cleanup failed (non-fatal): ") + e.what());
  }
}

}  // namespace

DataStore::DataStore(std::shared_ptr<Envelope> envelope, std::string factory_password)
    : writer_(std::move(envelope)), factory_password_(std::move(factory_password)) {}

DataStore::DataStore(const InstallationSettings& settings)
    : DataStore(std::make_shared<Envelope>(settings.database_pass_phrase, settings.database_salt),
                settings.factory_password) {}

const json::object& DataStore::initialize() {
  // Comes first so that the lines of the cleanup and the load already reach the file.
  use_diagnostics_file();
  run_startup_cleanup();
  return load();
}

// Dropping the read-only state gives a file that failed before a new chance; load sets it again if
// the file still cannot be read.
const json::object& DataStore::reload() {
  cached_.reset();
  read_only_.reset();
  return load();
}

const json::object& DataStore::load() {
  LoadedDocument loaded;
  try {
    loaded = load_document(writer_.envelope(), factory_password_);
  } catch (const DBLoadError& e) {
    // Reads answer defaults; no write may reach the damaged file.
    cached_ = json::value(default_document());
    forget_all();
    // The defaults are now cached, so later calls of document() succeed while refuse_if_read_only
    // stops each write with this reason, until a reload succeeds.
    read_only_ = e.reason();
    throw;
  }
  cached_ = json::value(std::move(loaded.document));
  forget_all();
  read_only_.reset();
  if (loaded.recovered_from) recovery_notice_ = recovery_notice(*loaded.recovered_from);
  // Saves what the loader changed at once, so that file and memory agree before the first change.
  if (loaded.changed) writer_.save(cached_->get_object(), BackupMode::Throttled);
  return cached_->get_object();
}

const json::object& DataStore::document() {
  if (!cached_) return load();
  return cached_->get_object();
}

std::optional<std::string> DataStore::take_recovery_notice() {
  auto notice = std::move(recovery_notice_);
  // A moved-from optional still counts as set, so without the reset the next call would return an
  // emptied notice.
  recovery_notice_.reset();
  return notice;
}

json::value DataStore::read(std::string_view name) { return read_key(document(), name); }

// The later of the key's own change and the last change of the whole document. Loaded at 5 and
// with one key changed at 6, that key gives 6 and the others 5; after a restore at 7 every key
// gives 7.
std::uint64_t DataStore::revision(std::string_view key) const {
  const auto found = key_revisions_.find(std::string(key));
  const std::uint64_t own = found == key_revisions_.end() ? 0 : found->second;
  return std::max(own, document_revision_);
}

void DataStore::forget(std::string_view key) {
  writer_.forget(key);
  key_revisions_[std::string(key)] = next_revision();
}

void DataStore::forget_all() {
  writer_.forget_all();
  key_revisions_.clear();
  document_revision_ = next_revision();
}

void DataStore::refuse_if_read_only() const {
  if (read_only_) throw DBReadOnlyError(*read_only_);
}

// The read-only check alone does not cover a store that has not loaded yet: there document() loads
// first, and a failed load throws before anything is written.
json::value DataStore::write(const ChangeFunction& change) {
  refuse_if_read_only();
  Change next = change(document());
  // A change that sets no key leaves the file as it is.
  if (!next.set.empty()) commit(next.set);
  return std::move(next.result);
}

// Swaps the new values into the cached document and saves it; when the save
// fails the old values are swapped back. Equivalent to building a new
// document and replacing the cached one on success, without copying (or
// re-serialising) the keys the change leaves alone.
void DataStore::commit(json::object& set) {
  auto& doc = cached_->get_object();
  std::vector<std::pair<std::string, bool>> applied;  // key, whether it was new
  applied.reserve(set.size());
  try {
    for (auto& member : set) {
      // The text kept for the old value must go before the save, or the file would receive that
      // old text.
      forget(member.key());
      if (auto* current = doc.if_contains(member.key())) {
        current->swap(member.value());
        applied.emplace_back(member.key(), false);
      } else {
        doc.emplace(member.key(), std::move(member.value()));
        applied.emplace_back(member.key(), true);
      }
    }
    writer_.save(doc, BackupMode::Throttled);
  } catch (...) {
    // Undone in reverse order. `set` holds the old values since the swap, so swapping again
    // restores them; a key that was new is erased, with the order of the others kept. Each key is
    // forgotten again because the save may have kept the text of the new value.
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
      forget(it->first);
      if (it->second) {
        doc.stable_erase(it->first);
      } else {
        doc.at(it->first).swap(set.at(it->first));
      }
    }
    throw;
  }
}

void DataStore::save(std::string_view name, json::value value) {
  check_savable(name, value);
  json::object set;
  set.emplace(name, std::move(value));
  // The values are moved out of `set`, which is sound only because write calls the function once.
  write([&set](const json::object&) { return Change{std::move(set), nullptr}; });
}

void DataStore::batch_update(json::object values) {
  // All values are checked before the write starts, so one that is refused leaves the whole batch
  // unsaved.
  for (const auto& member : values) check_savable(member.key(), member.value());
  write([&values](const json::object&) { return Change{std::move(values), nullptr}; });
}

// The number and the raised counter come from the same document. If the save fails, write throws
// and the counter is put back, so no number is returned that the file does not know about.
DrawnNumber DataStore::draw_number(std::string_view counter_key, std::string_view suffix) {
  DrawnNumber drawn;
  write([&](const json::object& current) {
    drawn = next_number(current, counter_key, Clock::now_ms(), suffix);
    json::object set;
    set.emplace(counter_key, number_value(drawn.serial));
    return Change{std::move(set), nullptr};
  });
  return drawn;
}

DrawnNumber DataStore::draw_booking_number() { return draw_number(key::kBookingCounter, ""); }

DrawnNumber DataStore::draw_restaurant_number() {
  return draw_number(key::kRestaurantCounter, "-R");
}

double DataStore::set_booking_counter(const json::value& value) {
  const double stored = counter_value(&value);
  limits::require_within(stored, limits::kCounter);
  write([stored](const json::object&) {
    json::object set;
    set.emplace(key::kBookingCounter, number_value(stored));
    return Change{std::move(set), nullptr};
  });
  return stored;
}

json::object DataStore::append_audit_log(const json::object& given) {
  json::object entry = make_audit_entry(given, Clock::now_ms());
  write([&entry](const json::object& current) {
    json::object set;
    // `entry` is copied into the list, since the caller still gets it back with its id and
    // timestamp.
    set.emplace(key::kAuditLogs, prepend_audit_entry(find_field(current, key::kAuditLogs), entry));
    return Change{std::move(set), nullptr};
  });
  return entry;
}

std::vector<std::string> DataStore::list_backups() { return host::list_backups(); }

std::optional<std::string> DataStore::create_manual_backup() {
  refuse_if_read_only();
  return writer_.save(document(), BackupMode::Forced);
}

// Decrypting, parsing, the version check and normalising all come before replace_document, so a
// backup that fails any of them leaves the present document and its file untouched.
void DataStore::restore_backup(const std::string& filename) {
  std::string text = host::restore_backup(filename);
  try {
    text = open_or_plain(writer_.envelope(), std::move(text));
  } catch (const std::exception&) {
    throw CommandError(ErrorKind::Failed,
                       "Backup decryption failed — file may be corrupt or from a different "
                       "installation");
  }
  json::object parsed;
  try {
    parsed = parse_document(text);
  } catch (const DocumentParseError& e) {
    throw CommandError(ErrorKind::Failed, e.what());
  }
  if (const auto version = unsupported_version(parsed)) {
    throw CommandError(ErrorKind::Failed, "Backup uses DB version " +
                                              roomvale::json::number_text(*version) +
                                              " but this app only supports up to " +
                                              std::to_string(kCurrentDbVersion) +
                                              ". Please update the app before restoring.");
  }
  // Normalised now rather than at the next load: the core keeps this
  // document cached across reloads of the interface.
  replace_document(normalise(std::move(parsed), {factory_password_, false}).document);
}

void DataStore::replace_document(json::object replacement) {
  refuse_if_read_only();
  // Called for its effect: if nothing is loaded yet, a damaged file makes it throw here, before
  // the replacement is saved over that file.
  document();
  forget_all();
  try {
    writer_.save(replacement, BackupMode::Throttled);
  } catch (...) {
    forget_all();  // the kept text was the replacement's
    throw;
  }
  // Only after the save, so a failure leaves the old document cached.
  cached_ = json::value(std::move(replacement));
}

}  // namespace roomvale::store
