#pragma once
#include <gtest/gtest.h>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/store/data_store.hpp"
#include "core/store/envelope.hpp"
#include "tests/support/scoped_env.hpp"

// Readable JSON in test failure messages.
namespace boost::json {
inline void PrintTo(const value& v, std::ostream* os) { *os << serialize(v); }
inline void PrintTo(const object& v, std::ostream* os) { *os << serialize(v); }
inline void PrintTo(const array& v, std::ostream* os) { *os << serialize(v); }
}  // namespace boost::json

namespace roomvale::store::testing {

namespace fs = std::filesystem;

// The envelope of the default installation settings, derived once per test
// run (the derivation is deliberately slow).
std::shared_ptr<Envelope> default_envelope();
// An envelope of another installation.
std::shared_ptr<Envelope> foreign_envelope();

// Each test gets its own folders: HOME and XDG_CONFIG_HOME point into a
// fresh temporary tree, config.json names <root>/data and <root>/backups,
// the executable's folder is <root>/exe, and the backup throttle starts
// afresh. Diagnostic lines go to <config dir>/diagnostics.log.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const fs::path& root() const { return root_; }
  fs::path data_dir() const { return root_ / "data"; }
  fs::path backup_dir() const { return root_ / "backups"; }
  fs::path config_dir() const { return root_ / "xdg" / "Roomvale"; }
  fs::path db_file() const { return data_dir() / "db.json"; }

  std::unique_ptr<DataStore> make_store() const;

  // Writes db.json as given (text) or sealed with `envelope`.
  void write_db(const std::string& text) const;
  void write_sealed_db(const boost::json::object& document,
                       const std::shared_ptr<Envelope>& envelope = default_envelope()) const;
  // Writes a backup file named db_backup_<stamp>.json.
  std::string write_backup(std::uint64_t stamp, const std::string& text) const;
  std::string read_db() const;
  // The document inside db.json (opened with the default envelope).
  boost::json::object db_document() const;
  std::vector<std::string> backup_names() const;
  // Lines written to the diagnostic console during this test.
  std::string diagnostics() const;

  void set_env(const std::string& name, const std::optional<std::string>& value);

 private:
  fs::path root_;
  ::roomvale::testing::ScopedEnv env_;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& bytes);
std::string pretty(const boost::json::value& value);

// The text of the exception of type E that `action` throws; a test failure
// when it throws nothing or something else.
template <typename E, typename Action>
std::string error_of(Action&& action) {
  try {
    action();
  } catch (const E& e) {
    return e.what();
  } catch (...) {
    ADD_FAILURE() << "an exception of another type";
    return {};
  }
  ADD_FAILURE() << "expected an exception";
  return {};
}

}  // namespace roomvale::store::testing
