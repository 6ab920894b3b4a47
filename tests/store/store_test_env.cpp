/*
 * Builds and clears away the private surroundings of each store test, and supplies helpers that
 * write and read its files directly, without going through a DataStore. SetUp points the
 * environment at a fresh folder tree and writes the configuration naming the data and backup
 * folders; a store made afterwards works there. TearDown resets the process-wide hooks that a test
 * may have changed, so nothing carries over to the next test. The two envelopes are created on
 * first use and then shared by all tests.
 */
#include "tests/store/store_test_env.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/json/json_text.hpp"
#include "core/store/document_text.hpp"
#include "core/store/installation_settings.hpp"
#include "host/backup_store.hpp"
#include "host/storage_paths.hpp"
#include "tests/support/isolated_profile.hpp"

namespace roomvale::store::testing {

std::shared_ptr<Envelope> default_envelope() {
  static const auto envelope = [] {
    const auto settings = default_installation_settings();
    return std::make_shared<Envelope>(settings.database_pass_phrase, settings.database_salt);
  }();
  return envelope;
}

std::shared_ptr<Envelope> foreign_envelope() {
  static const auto envelope =
      std::make_shared<Envelope>("another-installation-pass-phrase", "another-salt");
  return envelope;
}

void StoreTest::SetUp() {
  // Must come first: every folder used below is derived from root_.
  root_ = ::roomvale::testing::enter_isolated_profile(env_, "roomvale_store");
  fs::create_directories(config_dir());
  // The paths go through the JSON writer so that they are quoted and escaped. The data and backup
  // folders are not created here; the write helpers do that when needed.
  write_file(config_dir() / "config.json",
             "{\"data_path\": " + json::to_text(boost::json::value(data_dir().string())) +
                 ", \"backup_path\": " + json::to_text(boost::json::value(backup_dir().string())) +
                 "}");
  Diagnostics::set_file(config_dir() / "diagnostics.log");
}

void StoreTest::TearDown() {
  Clock::set_source_for_tests({});
  host::set_program_dir_for_tests({});
  host::set_backup_clock({});
  host::reset_backup_throttle();
  // Moves the diagnostic output away before the folder that holds its file is deleted.
  Diagnostics::set_file("/dev/null");
  // A test may have changed TZ, so the C library has to read it again once the environment is
  // restored.
  env_.restore();
  ::tzset();
  // With an error code, a folder that cannot be deleted does not make the teardown throw.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

std::unique_ptr<DataStore> StoreTest::make_store() const {
  return std::make_unique<DataStore>(default_envelope(), "tulip");
}

void StoreTest::write_db(const std::string& text) const {
  fs::create_directories(data_dir());
  write_file(db_file(), text);
}

void StoreTest::write_sealed_db(const boost::json::object& document,
                                const std::shared_ptr<Envelope>& envelope) const {
  write_db(envelope->seal(document_text(boost::json::value(document))));
}

std::string StoreTest::write_backup(std::uint64_t stamp, const std::string& text) const {
  fs::create_directories(backup_dir());
  const std::string name = "db_backup_" + std::to_string(stamp) + ".json";
  write_file(backup_dir() / name, text);
  return name;
}

std::string StoreTest::read_db() const { return read_file(db_file()); }

boost::json::object StoreTest::db_document() const {
  // Opens with the default envelope whatever the file was sealed with, so it suits only files of
  // the default installation.
  return parse_document(default_envelope()->open(read_db()));
}

std::vector<std::string> StoreTest::backup_names() const {
  std::vector<std::string> names;
  // A test may ask before any backup was made; iterating over a missing folder would throw.
  if (!fs::exists(backup_dir())) return names;
  for (const auto& entry : fs::directory_iterator(backup_dir())) {
    names.push_back(entry.path().filename());
  }
  // A directory is listed in no fixed order, so sorting makes two lists comparable. The order is
  // that of text: db_backup_1000.json comes before db_backup_999.json.
  std::sort(names.begin(), names.end());
  return names;
}

std::string StoreTest::diagnostics() const { return read_file(config_dir() / "diagnostics.log"); }

void StoreTest::set_env(const std::string& name, const std::optional<std::string>& value) {
  env_.set(name, value);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, so a missing file and an empty one look
  // the same to the caller.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string pretty(const boost::json::value& value) { return json::to_text(value, 2); }

}  // namespace roomvale::store::testing
