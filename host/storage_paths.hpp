#pragma once
#include <boost/json/value.hpp>
#include <filesystem>
#include <string>

namespace roomvale::host {

struct BootstrapConfig {
  std::string data_path;
  std::string backup_path;
};

// Folder that holds config.json: $APPDATA/Roomvale, $XDG_CONFIG_HOME/Roomvale
// or $HOME/.config/Roomvale. Throws HostError when none of them is set.
std::filesystem::path config_dir();

// Never fails: a missing or damaged file gives the empty config.
BootstrapConfig read_bootstrap_config() noexcept;
void write_bootstrap_config(const BootstrapConfig& config);

// Creates the folder (with parents) and writes/deletes a probe file in it.
bool probe_writable(const std::filesystem::path& folder) noexcept;

std::filesystem::path default_data_dir();
// Tests only: take `folder` as the executable's folder; an empty path goes
// back to the real one.
void set_program_dir_for_tests(const std::filesystem::path& folder);
std::filesystem::path resolve_data_dir();
std::filesystem::path resolve_backup_dir();

// Path as UTF-8 text; invalid bytes become U+FFFD.
std::string path_to_text(const std::filesystem::path& path);

// The commands of this area, answering their JSON results.
boost::json::value get_config();
void set_config(const std::string& data_path, const std::string& backup_path);
boost::json::value suggest_default_paths();
std::string get_db_location();

}  // namespace roomvale::host
