/*
 * Keeps small text preferences in one JSON object file and holds none of them in memory. A lookup
 * parses the whole file again; a change loads the object, edits one key and writes the whole
 * object back. Failure to read gives an empty object, while failure to write throws a CommandError
 * naming the step and the file.
 */
#include "core/store/prefs_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/common/command_error.hpp"
#include "host/file_io.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::store {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr const char* kFileName = "prefs.json";

json::object read_prefs(const fs::path& file) {
  std::string text;
  if (host::read_whole_file(file, text)) return {};
  json::error_code ec;
  json::value parsed = json::parse(text, ec);
  if (ec || !parsed.is_object()) return {};
  return std::move(parsed.get_object());
}

[[noreturn]] void fail(const fs::path& file, const std::string& step, const std::error_code& ec) {
  throw CommandError(ErrorKind::Failed, "Failed to " + step + " preferences " +
                                            host::path_to_text(file) + ": " + ec.message());
}

// Temporary file in the same folder (so the rename stays on one file
// system), synced before the rename; the folder is synced after it so the
// rename itself survives a power loss.
void write_prefs(const fs::path& file, const json::object& prefs) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) fail(file, "create the folder of", ec);
  // With process id 4321, "prefs.json" is written as "prefs.json.4321.tmp", so the window and the
  // CLI do not write into the same temporary file.
  const fs::path tmp =
      file.parent_path() / (file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  host::FileHandle handle;
  // The chain stops at the first step that yields an error, and `ec` keeps that error for the
  // message. Closing is checked too, because a write error may surface only there.
  if ((ec = handle.open_for_write(tmp, O_TRUNC)) ||
      (ec = handle.write_all(json::serialize(prefs))) || (ec = handle.sync()) ||
      (ec = handle.close())) {
    // Clean-up gets its own error code so that it cannot overwrite the one `fail` reports.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    fail(file, "write", ec);
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    fail(file, "replace", ec);
  }
  // By now the new file is in place, so a folder that cannot be opened only skips the sync and the
  // save still succeeds.
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

bool is_interface_pref(std::string_view key) { return key == pref::kTheme; }

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {}

PrefsStore PrefsStore::at_default_location() { return PrefsStore(host::config_dir() / kFileName); }

std::optional<std::string> PrefsStore::get(std::string_view key) const {
  const auto prefs = read_prefs(file_);
  const auto* value = prefs.if_contains(key);
  // A stored number, list or null counts as missing; only texts are answered.
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return std::string(value->get_string());
}

void PrefsStore::set(std::string_view key, std::string_view value) {
  auto prefs = read_prefs(file_);
  prefs[key] = value;
  write_prefs(file_, prefs);
}

void PrefsStore::remove(std::string_view key) {
  auto prefs = read_prefs(file_);
  // Removing an absent key leaves the file untouched.
  if (prefs.erase(key) == 0) return;
  write_prefs(file_, prefs);
}

}  // namespace roomvale::store
