/*
 * Loads, saves and inspects db.json, and writes export files to paths chosen by the caller. Both
 * ways of saving, write_db_file for a whole text and DbFileWriter for pieces, fill db.tmp and end
 * in the same commit step, which syncs, closes and renames it over db.json. Until that rename the
 * old db.json stays in place. They share the one db.tmp, so only one save may be in progress at a
 * time. What an interrupted save leaves behind is removed by startup_cleanup. The write, sync and
 * rename steps of a save pass through fault_or, where a fault can be injected.
 */
#include "host/db_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "host/base64.hpp"
#include "host/diagnostics.hpp"
#include "host/file_faults.hpp"
#include "host/file_io.hpp"
#include "host/file_release.hpp"
#include "host/host_error.hpp"
#include "host/json_scan.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::host {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

constexpr const char* kDbFile = "db.json";
// Lives in the same folder as db.json, so the rename stays within one directory and replaces the
// file in one step.
constexpr const char* kTmpFile = "db.tmp";

std::string describe(const fs::path& path, const std::error_code& ec) {
  return path_to_text(path) + ": " + ec.message();
}

// Metadata of `path`, nothing when it does not exist; other failures are
// reported through `ec`.
std::optional<struct stat> stat_if_present(const fs::path& path, std::error_code& ec) {
  struct stat info;
  ec.clear();
  if (::stat(path.c_str(), &info) == 0) return info;
  // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist there
  // either; both codes count as absent and leave `ec` clear.
  if (errno != ENOENT && errno != ENOTDIR) ec = {errno, std::system_category()};
  return std::nullopt;
}

// Text starting with "ENC:" passes on its prefix alone; anything else has to be JSON as a whole.
void check_payload(const std::string& data) {
  if (data.starts_with("ENC:")) return;
  if (!is_json_text(data)) {
    throw HostError("write_db_file: payload must start with 'ENC:' or be valid JSON");
  }
}

void check_export_path(const std::string& path) {
  if (contains_nul(path)) throw HostError("Path contains null byte");
}

// Plain write of an export file, creating its folder first.
void write_export(const std::string& path, std::string_view bytes) {
  const fs::path target(path);
  // A bare name such as "report.txt" has no parent, and there is then no folder to create.
  if (target.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw HostError("Cannot create directory " + describe(target.parent_path(), ec));
  }
  if (auto ec = write_whole_file(target, bytes)) {
    throw HostError("Failed to write " + path + ": " + ec.message());
  }
}

// The injected fault of `step`, else what the step itself answers.
template <typename Step>
std::error_code fault_or(FileStep step, Step run) {
  // With a fault set the real step does not run at all, so an injected rename failure leaves both
  // files where they were.
  if (const int fault = injected_fault(step)) return {fault, std::system_category()};
  return run();
}

fs::path data_folder() {
  const fs::path folder = resolve_data_dir();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw HostError("Failed to create data dir " + describe(folder, ec));
  return folder;
}

// Syncs the written db.tmp and renames it over db.json.
void commit_tmp_file(const fs::path& folder, FileHandle& file) {
  const fs::path tmp = folder / kTmpFile;
  const fs::path db = folder / kDbFile;
  std::error_code ec;
  // The rename is the commit point: the data must be on the disk before it.
  if ((ec = fault_or(FileStep::Sync, [&file] { return file.sync(); }))) {
    throw HostError("Failed to sync tmp file " + describe(tmp, ec));
  }
  // Closing can still report a write error, so it has to succeed before the new file may replace
  // the old one.
  if ((ec = file.close())) throw HostError("Failed to finalize write to " + describe(db, ec));
  // The replaced file is freed after the save, not inside the rename.
  const int replaced = hold_for_release(db);
  ec = fault_or(FileStep::Rename, [&] {
    std::error_code renamed;
    fs::rename(tmp, db, renamed);
    return renamed;
  });
  // Runs before the error check so that the descriptor is given back on failure too. Only after a
  // successful rename has the old file lost its name, and only then is it closed in the
  // background.
  release_held(replaced, !ec);
  if (ec) throw HostError("Failed to finalize write to " + describe(db, ec));
}

}  // namespace

fs::path db_file_path() { return resolve_data_dir() / kDbFile; }

std::string read_db_file() {
  const fs::path db = resolve_data_dir() / kDbFile;
  if (!path_exists(db)) throw HostError("not_found");
  std::string text;
  if (auto ec = read_text_file(db, text)) {
    // Kept as its own type so that callers can tell a file that is not UTF-8 from one that could
    // not be read.
    if (ec == std::errc::illegal_byte_sequence)
      throw DbFileNotText("Failed to read " + describe(db, ec));
    throw HostError("Failed to read " + describe(db, ec));
  }
  return text;
}

void write_db_file(const std::string& data) {
  // Checked before the disk is touched, so a refused payload leaves no folder or db.tmp behind.
  check_payload(data);
  const fs::path folder = data_folder();
  const fs::path tmp = folder / kTmpFile;
  FileHandle file;
  if (auto ec = file.open_for_write(tmp, O_TRUNC)) {
    throw HostError("Failed to create tmp file " + describe(tmp, ec));
  }
  if (auto ec = fault_or(FileStep::Write, [&] { return file.write_all(data); })) {
    throw HostError("Failed to write tmp file " + describe(tmp, ec));
  }
  commit_tmp_file(folder, file);
}

DbFileWriter::DbFileWriter() {
  const fs::path folder = data_folder();
  const fs::path tmp = folder / kTmpFile;
  if (auto ec = file_.open_for_write(tmp, O_TRUNC)) {
    throw HostError("Failed to create tmp file " + describe(tmp, ec));
  }
  // Remembered so that append, commit and the destructor keep to the folder where db.tmp was
  // opened, even if the configured folder changes meanwhile.
  folder_ = folder.native();
}

DbFileWriter::~DbFileWriter() {
  // A partial db.tmp would only be cleaned up at the next start.
  if (!committed_) ::unlink((fs::path(folder_) / kTmpFile).c_str());
}

void DbFileWriter::append(std::string_view piece) {
  // The first piece has to hold the whole prefix: "EN" followed by "C:..." is refused, and so is
  // an empty first piece.
  if (written_ == 0 && !piece.starts_with("ENC:")) {
    throw HostError("write_db_file: payload must start with 'ENC:' or be valid JSON");
  }
  if (auto ec = fault_or(FileStep::Write, [&] { return file_.write_all(piece); })) {
    throw HostError("Failed to write tmp file " + describe(fs::path(folder_) / kTmpFile, ec));
  }
  // `written_` still marks where this piece begins: pieces of 100 and 50 bytes start at offsets 0
  // and 100.
  file_.start_writeback(written_, piece.size());
  written_ += piece.size();
}

void DbFileWriter::commit() {
  if (written_ == 0)
    throw HostError("write_db_file: payload must start with 'ENC:' or be valid JSON");
  commit_tmp_file(folder_, file_);
  // Set only once the rename is done; if the commit throws, the destructor still removes db.tmp.
  committed_ = true;
}

json::value stat_db_file() {
  const fs::path db = resolve_data_dir() / kDbFile;
  std::error_code ec;
  const auto info = stat_if_present(db, ec);
  if (ec) throw HostError("Failed to stat " + describe(db, ec));
  json::object result;
  result["exists"] = info.has_value();
  if (info) {
    // Whole seconds since the epoch; a time before it is given as 0.
    result["mtime"] = info->st_mtim.tv_sec > 0 ? std::int64_t{info->st_mtim.tv_sec} : 0;
    result["path"] = path_to_text(db);
    result["size"] = static_cast<std::uint64_t>(info->st_size);
  }
  return result;
}

json::value startup_cleanup() noexcept {
  json::array log;
  const auto report = [&log](const std::string& line, bool print) {
    log.emplace_back(line);
    if (print) print_diagnostic("startup_cleanup: " + line);
  };
  // Moves the log out, so it is called once, as the return value.
  const auto answer = [&log](bool ok) { return json::object{{"ok", ok}, {"log", std::move(log)}}; };

  fs::path folder;
  try {
    folder = resolve_data_dir();
  } catch (const std::exception& e) {
    report(std::string("Cannot resolve data dir: ") + e.what(), true);
    return answer(false);
  }

  const fs::path tmp = folder / kTmpFile;
  if (path_exists(tmp)) {
    std::error_code ec;
    fs::remove(tmp, ec);
    // A failed removal is only a warning, since the next save opens db.tmp with truncation anyway.
    report(ec ? "WARNING: could not remove stale db.tmp: " + ec.message()
              : "Removed stale db.tmp from previous crash",
           true);
  }

  std::error_code ec;
  const auto info = stat_if_present(folder / kDbFile, ec);
  if (ec) {
    report("WARNING: cannot stat db.json: " + ec.message(), true);
  } else if (!info) {
    report("db.json not present — fresh install", false);
  } else if (info->st_size != 0) {
    report("db.json present (" + std::to_string(info->st_size) + " bytes) — looks intact", false);
  } else {
    report(
        "WARNING: db.json is zero bytes — power loss may have truncated the file; the interface "
        "will attempt recovery from the newest usable backup",
        true);
  }
  // Only an unresolved data folder answers false; the warnings above travel in the log and leave
  // `ok` true.
  return answer(true);
}

void write_text_file(const std::string& path, const std::string& content) {
  check_export_path(path);
  write_export(path, content);
}

void write_binary_file(const std::string& path, const std::string& base64_content) {
  check_export_path(path);
  std::string bytes;
  try {
    // Decoded in full before anything is written, so a bad payload neither creates a folder nor
    // truncates an existing file.
    bytes = base64_decode(base64_content);
  } catch (const std::invalid_argument& e) {
    throw HostError(std::string("Invalid base64 payload: ") + e.what());
  }
  write_export(path, bytes);
}

}  // namespace roomvale::host
