/*
 * Produces the document the store starts from. The text of db.json is read, its envelope opened
 * when it has one, and the result parsed; when one of these steps finds the contents damaged, a
 * usable backup takes its place, or an error naming the failed step is thrown. Whichever source
 * supplied it, the document then passes the version check and is normalised. With no db.json the
 * defaults are returned instead. The code here does not write db.json itself: the result carries a
 * flag that asks for a save.
 */
#include "core/store/document_loader.hpp"

#include <exception>

#include "core/common/diagnostics.hpp"
#include "core/json/json_text.hpp"
#include "core/store/document_text.hpp"
#include "core/store/records/document.hpp"
#include "core/store/recovery_scan.hpp"
#include "core/store/store_errors.hpp"
#include "host/db_file.hpp"
#include "host/host_error.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;

// What db.json holds: its text, or the reason it is not text at all.
struct MainFile {
  std::string text;
  std::optional<std::string> not_text;
};

// db.json; nothing when there is none yet.
std::optional<MainFile> read_main_file() {
  try {
    return MainFile{host::read_db_file(), std::nullopt};
  } catch (const host::DbFileNotText& e) {
    return MainFile{{}, std::string(e.what())};
  } catch (const std::exception& e) {
    // Only a message containing "not_found" counts as a first start. Any other read failure is
    // passed on, because taking it for an absent file would put the defaults in place of data that
    // still exists.
    if (std::string_view(e.what()).find("not_found") != std::string_view::npos) return std::nullopt;
    throw;
  }
}

DBLoadError decrypt_error() {
  return DBLoadError(
      "decrypt", kReasonDecryptFailed,
      "Database file exists but could not be decrypted, and no valid backup was found. This "
      "usually means the file was created by a different installation. Restore from a backup "
      "(Admin → Backups) or move db.json out of the data folder to start fresh.");
}

DBLoadError parse_error(const std::string& parser_message) {
  return DBLoadError("parse", kReasonParseFailed,
                     "Database file is corrupt (invalid JSON): " + parser_message +
                         ". No valid backup was found. Restore from a backup or move db.json "
                         "aside to start fresh.");
}

DBLoadError version_error(double version) {
  return DBLoadError("version", kReasonVersionTooNew,
                     "Database was saved by a newer version of the app (v" +
                         roomvale::json::number_text(version) + ", this app supports v" +
                         std::to_string(kCurrentDbVersion) +
                         "). Please upgrade Roomvale or restore from a compatible backup.");
}

// The parsed document of db.json, or of the backup that replaces it.
struct Source {
  json::object document;
  // Set only when a backup supplied the document; load_document tells a recovery by this field
  // alone.
  std::optional<std::string> backup;
};

Source recover_from_parse_failure(Envelope& envelope, const std::string& parser_message) {
  Diagnostics::write("[db-recovery] Main DB JSON parse failed — scanning backups…");
  auto found = find_recoverable_backup(envelope);
  // The message still describes the damage in db.json, not whatever was wrong with the backups
  // that were tried.
  if (!found) throw parse_error(parser_message);
  return {std::move(found->document), std::move(found->name)};
}

Source open_main_file(Envelope& envelope, MainFile file) {
  // Bytes that are not UTF-8 cannot be a document: the same damage as a
  // file that fails to parse, recovered the same way.
  if (file.not_text) return recover_from_parse_failure(envelope, *file.not_text);
  std::string text = std::move(file.text);
  try {
    text = open_or_plain(envelope, std::move(text));
  } catch (const std::exception&) {
    // Kept apart from a parse failure so that, with no usable backup, the error carries the
    // decrypt reason and its own advice.
    Diagnostics::write("[db-recovery] Main DB decrypt failed — scanning backups…");
    auto found = find_recoverable_backup(envelope);
    if (!found) throw decrypt_error();
    return {std::move(found->document), std::move(found->name)};
  }
  try {
    return {parse_document(text), std::nullopt};
  } catch (const DocumentParseError& e) {
    return recover_from_parse_failure(envelope, e.what());
  }
}

}  // namespace

LoadedDocument load_document(Envelope& envelope, const std::string& factory_password) {
  auto file = read_main_file();
  // Defaults need neither the version check nor normalising; the second true asks for a save, so a
  // first start also writes them out.
  if (!file) return {default_document(), true, true, std::nullopt};

  // A plain-JSON file is written back sealed even when nothing else changes.
  const bool was_plain = !has_envelope_prefix(file->text);
  // The file's text is moved away here, so the test for a plain file has to come first.
  Source source = open_main_file(envelope, std::move(*file));
  // Must run before normalise, which stamps the current version onto the document and would hide a
  // newer one. A document taken from a backup is checked as well, and a version that is too new
  // ends the load without trying backups.
  if (const auto version = unsupported_version(source.document)) throw version_error(*version);

  const bool recovered = source.backup.has_value();
  auto normalised = normalise(std::move(source.document), {factory_password, recovered});
  return {std::move(normalised.document), false, normalised.changed || recovered || was_plain,
          std::move(source.backup)};
}

std::string recovery_notice(const std::string& backup_name) {
  return "Database automatically restored from backup \"" + backup_name +
         "\" after the main database file was found to be corrupt. This is typically caused by "
         "an unexpected power loss or system crash during a write. Your data has been recovered "
         "to the last available checkpoint. Consider using a UPS or ensuring the system shuts "
         "down gracefully.";
}

}  // namespace roomvale::store
