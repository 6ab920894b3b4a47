#pragma once
#include <string>

#include <boost/json/value.hpp>

namespace roomvale::host {

// Throws HostError("not_found") when db.json is absent, DbFileNotText when
// its bytes are not UTF-8.
std::string read_db_file();
// Checks the payload, writes db.tmp, syncs it to disk and renames it over db.json.
void write_db_file(const std::string& data);
boost::json::value stat_db_file();
// Never fails: {"ok": bool, "log": [lines]}.
boost::json::value startup_cleanup() noexcept;
void write_text_file(const std::string& path, const std::string& content);
void write_binary_file(const std::string& path, const std::string& base64_content);

}  // namespace roomvale::host
