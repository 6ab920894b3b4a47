#pragma once
#include <boost/json/value.hpp>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/file_io.hpp"

namespace roomvale::host {

// Where db.json is (or would be).
std::filesystem::path db_file_path();
// Throws HostError("not_found") when db.json is absent, DbFileNotText when
// its bytes are not UTF-8.
std::string read_db_file();
// Checks the payload, writes db.tmp, syncs it to disk and renames it over db.json.
void write_db_file(const std::string& data);

// Writes a new db.json piece by piece: db.tmp takes the pieces as they come,
// each piece's write-back to the disk starting at once, and commit() syncs
// it and renames it over db.json, the one commit point. Until then db.json
// is untouched; a writer dropped without a commit removes db.tmp. Only
// envelopes ("ENC:…") are written this way.
class DbFileWriter {
 public:
  DbFileWriter();
  ~DbFileWriter();
  DbFileWriter(const DbFileWriter&) = delete;
  DbFileWriter& operator=(const DbFileWriter&) = delete;

  void append(std::string_view piece);
  void commit();

 private:
  FileHandle file_;
  std::string folder_;
  std::size_t written_ = 0;
  bool committed_ = false;
};

boost::json::value stat_db_file();
// Never fails: {"ok": bool, "log": [lines]}.
boost::json::value startup_cleanup() noexcept;
void write_text_file(const std::string& path, const std::string& content);
void write_binary_file(const std::string& path, const std::string& base64_content);

}  // namespace roomvale::host
