// Reading and writing config.json, the file that records the chosen folders.
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "host/file_io.hpp"
#include "host/host_error.hpp"
#include "host/json_scan.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::host {
namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

constexpr const char* kConfigFile = "config.json";

const json::string* string_member(const json::object& object, std::string_view key) {
  const json::value* value = object.if_contains(key);
  return value ? value->if_string() : nullptr;
}

BootstrapConfig parse_config(const std::string& text) {
  // The JSON library keeps one of two repeated keys silently; a file like that
  // was not written by us, so it counts as absent like any other damage.
  if (!is_json_text(text, DuplicateKeys::Rejected)) return {};
  json::error_code ec;
  const json::value root = json::parse(text, ec);
  const json::object* object = ec ? nullptr : root.if_object();
  if (!object) return {};
  const json::string* data_path = string_member(*object, "data_path");
  const json::string* backup_path = string_member(*object, "backup_path");
  if (!data_path || !backup_path) return {};
  return {std::string(*data_path), std::string(*backup_path)};
}

std::string serialize_config(const BootstrapConfig& config) {
  return "{\n  \"data_path\": " + json::serialize(json::string_view(config.data_path)) +
         ",\n  \"backup_path\": " + json::serialize(json::string_view(config.backup_path)) + "\n}";
}

}  // namespace

BootstrapConfig read_bootstrap_config() noexcept {
  try {
    std::string text;
    if (read_whole_file(config_dir() / kConfigFile, text)) return {};
    return parse_config(text);
  } catch (...) {
    return {};
  }
}

void write_bootstrap_config(const BootstrapConfig& config) {
  const fs::path folder = config_dir();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    throw HostError("Failed to create config dir " + path_to_text(folder) + ": " + ec.message());
  }
  const fs::path file = folder / kConfigFile;
  if (auto write_ec = write_whole_file(file, serialize_config(config))) {
    throw HostError("Failed to write config " + path_to_text(file) + ": " + write_ec.message());
  }
}

}  // namespace roomvale::host
