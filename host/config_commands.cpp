// The commands behind the storage-paths screen.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string_view>

#include "host/file_io.hpp"
#include "host/host_error.hpp"
#include "host/storage_paths.hpp"
#include "host/utf8_text.hpp"

namespace roomvale::host {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// Empty text when the folder cannot be resolved: the view never fails.
template <typename Resolve>
std::string effective_path(Resolve resolve) {
  try {
    return path_to_text(resolve());
  } catch (const std::exception&) {
    return {};
  }
}

void check_path_text(const std::string& path, std::string_view label) {
  // Tested before blankness, so a path with a null byte gets this message whatever else it holds.
  if (contains_nul(path)) {
    throw HostError(std::string(label) + " path contains null byte");
  }
  if (is_blank(path)) throw HostError(std::string(label) + " path must not be empty");
}

// The label comes in two spellings because one message has it mid-sentence and the other starts
// with it: "Cannot create data folder ..." but "Data folder ... is not writable". A folder that
// already exists is no error for create_directories and goes straight on to the probe.
void prepare_folder(const std::string& path, std::string_view create_label,
                    std::string_view probe_label) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) {
    throw HostError("Cannot create " + std::string(create_label) + " folder " + path + ": " +
                    ec.message());
  }
  if (!probe_writable(path)) {
    throw HostError(std::string(probe_label) + " folder " + path + " is not writable");
  }
}

}  // namespace

json::value get_config() {
  const BootstrapConfig config = read_bootstrap_config();
  json::object view;
  view["data_path"] = config.data_path;
  view["backup_path"] = config.backup_path;
  view["effective_data_path"] = effective_path(resolve_data_dir);
  view["effective_backup_path"] = effective_path(resolve_backup_dir);
  // A missing or unreadable config file reads as empty paths, so it shows here as not configured.
  // The backup path plays no part.
  view["is_configured"] = !config.data_path.empty();
  return view;
}

// Both texts are checked before any folder is made, and the config is written last. A refused path
// or folder therefore leaves the recorded config as it was, though folders created on the way
// stay.
void set_config(const std::string& data_path, const std::string& backup_path) {
  check_path_text(data_path, "data");
  check_path_text(backup_path, "backup");
  prepare_folder(data_path, "data", "Data");
  prepare_folder(backup_path, "backup", "Backup");
  write_bootstrap_config({data_path, backup_path});
}

json::value suggest_default_paths() {
  const fs::path data = default_data_dir();
  return json::array{json::string(path_to_text(data)),
                     json::string(path_to_text(data / "backups"))};
}

// Answers the folder that holds db.json, not the path of the file itself.
std::string get_db_location() { return path_to_text(resolve_data_dir()); }

}  // namespace roomvale::host
