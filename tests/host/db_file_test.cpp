/*
 * Tests the database file commands: saving, reading, describing, cleaning up at startup, and
 * exporting text or decoded base64. A save checks the payload, writes db.tmp and renames it over
 * db.json, so a failure at any of these steps leaves what stood at db.json in place. Many tests
 * provoke such a failure by putting a folder where a file should go, then compare the message and
 * what remains on disk. Reads must return the saved bytes unchanged. The fixture points the
 * configuration into the temporary tree.
 */
#include "host/db_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/json/serialize.hpp>
#include <cstring>
#include <ctime>

#include "host/base64.hpp"
#include "host/storage_paths.hpp"
#include "tests/host/host_test_env.hpp"

namespace roomvale::host::testing {
namespace {

namespace json = boost::json;

class DbFileTest : public HostTest {
 protected:
  // The base SetUp has to run first, because root() is empty until then. Only the configuration is
  // written here; the data folder appears when a command or a test creates it.
  void SetUp() override {
    HostTest::SetUp();
    data_ = root() / "data";
    configure(data_.string(), (root() / "backups").string());
  }
  fs::path db() const { return data_ / "db.json"; }
  fs::path tmp() const { return data_ / "db.tmp"; }

  fs::path data_;
};

const std::string kPayloadError = "write_db_file: payload must start with 'ENC:' or be valid JSON";

TEST_F(DbFileTest, ReadWithoutDatabaseAnswersNotFound) {
  EXPECT_EQ(error_of([] { read_db_file(); }), "not_found");
}

TEST_F(DbFileTest, AcceptsEnvelopesAndAnyJsonValue) {
  // 5000 nested arrays go far beyond Boost.JSON's default depth limit of 32, so checking a payload
  // must not rely on that default.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  const std::string cases[] = {
      "ENC:",
      "ENC:not json at all {",
      "[]",
      "42",
      " {\"a\": [1, 2.5, \"\xC3\xA9\"]} \n",
      "\"text\"",
      "null",
      deep,
  };
  for (const auto& payload : cases) {
    write_db_file(payload);
    // The text comes back byte for byte, including the blanks and the newline around the JSON
    // object; it is checked but not reformatted.
    EXPECT_EQ(read_db_file(), payload);
    EXPECT_FALSE(fs::exists(tmp()));
  }
}

TEST_F(DbFileTest, RefusesOtherPayloadsWithoutTouchingFiles) {
  write_db_file("ENC:old");
  // The envelope mark is case-sensitive and must be the first four bytes, so a leading space
  // spoils it. Otherwise the payload must be exactly one JSON value in valid UTF-8, without
  // comments.
  const std::string cases[] = {
      "hello", "", "{", "[1,]", "enc:abc", " ENC:x", "{} {}", "// c\n{}", "\"\xFF\"",
  };
  for (const auto& payload : cases) {
    EXPECT_EQ(error_of([&] { write_db_file(payload); }), kPayloadError) << payload;
    EXPECT_EQ(read_db_file(), "ENC:old");
    EXPECT_FALSE(fs::exists(tmp()));
  }
  EXPECT_EQ(kPayloadError.size(), 62u);
}

TEST_F(DbFileTest, LargePayloadIsWrittenWholeWithUmaskedMode) {
  std::string payload = "ENC:";
  // Running multiples of 7919 give digits without a short repeating pattern, so a lost or swapped
  // block would show in the comparison.
  for (std::uint64_t i = 0; payload.size() < (3u << 20); ++i) payload += std::to_string(i * 7919);
  // With this mask a file asked for with mode 0666 ends up as 0640: 027 takes write from the group
  // and everything from others. The mask belongs to the whole process, so it is put back right
  // after the save.
  const mode_t old_mask = ::umask(027);
  write_db_file(payload);
  ::umask(old_mask);
  EXPECT_EQ(read_file(db()), payload);
  struct stat info;
  ASSERT_EQ(::stat(db().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Texts from 8 MB up are read into memory that asks for huge pages; the
// bytes must come back whole on either side of that size.
TEST_F(DbFileTest, LargeDatabaseFilesReadBackWhole) {
  for (const std::size_t size :
       {(std::size_t{8} << 20) - 1, (std::size_t{8} << 20) + 12345, (std::size_t{21} << 20) + 7}) {
    std::string payload = "ENC:";
    for (std::uint64_t i = 0; payload.size() < size; ++i) payload += std::to_string(i * 7919);
    // The loop stops after the number that reaches the size, so it may overshoot by a few digits;
    // the cut makes the length exact.
    payload.resize(size);
    write_db_file(payload);
    const std::string read = read_db_file();
    EXPECT_EQ(read.size(), size);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(read == payload) << "size " << size;
  }
}

TEST_F(DbFileTest, FailedTmpCreationLeavesDatabaseAlone) {
  write_db_file("ENC:old");
  // Opening a folder for writing fails with EISDIR, so the save stops before the rename and the
  // old database is still readable.
  fs::create_directory(tmp());
  EXPECT_EQ(error_of([] { write_db_file("ENC:new"); }),
            "Failed to create tmp file " + tmp().string() + ": " + std::strerror(EISDIR));
  EXPECT_EQ(read_db_file(), "ENC:old");
}

TEST_F(DbFileTest, FailedRenameNamesTheDatabaseFile) {
  // A file cannot be renamed over a folder, so the temporary file is written but the last step
  // fails. Only the beginning of the message is fixed here; some reason must follow it.
  fs::create_directories(db() / "occupied");
  const std::string error = error_of([] { write_db_file("ENC:new"); });
  const std::string prefix = "Failed to finalize write to " + db().string() + ": ";
  EXPECT_EQ(error.substr(0, prefix.size()), prefix);
  EXPECT_GT(error.size(), prefix.size());
  EXPECT_TRUE(fs::is_directory(db() / "occupied"));
}

// The file a save replaces is released after the rename (its space given
// back), also when saves follow each other and when the rename fails.
TEST_F(DbFileTest, ReplacedDatabaseFilesAreReleased) {
  const std::string payload = "ENC:" + std::string(1 << 20, 'A');
  for (int i = 0; i < 5; ++i) write_db_file(payload + std::to_string(i));
  // The path has to be free before a folder can take it; that folder then makes the next save fail
  // at its rename.
  fs::remove(db());
  fs::create_directories(db() / "occupied");
  EXPECT_NE(error_of([&] { write_db_file(payload); }), "");
  // The helper polls for a while, so files may be released shortly after the save has returned.
  // Removed files count too as long as a descriptor holds them open.
  EXPECT_EQ(descriptors_left_under(data_), 0);
}

TEST_F(DbFileTest, ReadRefusesBytesThatAreNotUtf8) {
  fs::create_directories(data_);
  // The byte 0xFF occurs nowhere in valid UTF-8, and the envelope mark does not exempt the rest of
  // the text from the check.
  write_file(db(), "ENC:\xFF");
  EXPECT_EQ(error_of([] { read_db_file(); }),
            "Failed to read " + db().string() + ": " + std::strerror(EILSEQ));
}

TEST_F(DbFileTest, StatDescribesTheDatabaseFile) {
  EXPECT_EQ(json::serialize(stat_db_file()), R"({"exists":false})");
  const std::time_t before = std::time(nullptr);
  write_db_file("[1, 2, 3]");
  const std::time_t after = std::time(nullptr);
  const json::value result = stat_db_file();
  const json::object& object = result.as_object();
  ASSERT_EQ(object.size(), 4u);
  const char* keys[] = {"exists", "mtime", "path", "size"};
  std::size_t i = 0;
  // Walking the object checks the order of the keys, which here is alphabetical.
  for (const auto& member : object) EXPECT_EQ(member.key(), keys[i++]);
  EXPECT_EQ(object.at("exists"), true);
  EXPECT_EQ(object.at("path"), json::value(db().string()));
  EXPECT_EQ(object.at("size").to_number<std::int64_t>(), 9);
  const auto mtime = object.at("mtime").to_number<std::int64_t>();
  // A second of slack on either side allows for the file system's timestamp and time() not
  // agreeing exactly.
  EXPECT_GE(mtime, before - 1);
  EXPECT_LE(mtime, after + 1);
}

TEST_F(DbFileTest, StartupCleanupReportsWhatItFinds) {
  struct Case {
    std::string name;
    std::function<void()> prepare;
    // Expected beginnings of the log lines; their number must match exactly.
    std::vector<std::string> log;
    std::string printed;
  };
  const std::string zero_warning =
      "WARNING: db.json is zero bytes — power loss may have truncated the file; ";
  const Case cases[] = {
      {"fresh", [] {}, {"db.json not present — fresh install"}, ""},
      {"stale tmp",
       [this] {
         fs::create_directories(data_);
         write_file(tmp(), "partial");
         write_file(db(), std::string(2048, 'x'));
       },
       {"Removed stale db.tmp from previous crash", "db.json present (2048 bytes) — looks intact"},
       "[Roomvale] startup_cleanup: Removed stale db.tmp from previous crash\n"},
      {"zero bytes",
       [this] {
         fs::create_directories(data_);
         write_file(db(), "");
       },
       {zero_warning},
       "[Roomvale] startup_cleanup: " + zero_warning},
  };
  for (const auto& c : cases) {
    // Each case starts without a data folder, so nothing prepared for the one before can leak into
    // it.
    fs::remove_all(data_);
    c.prepare();
    ::testing::internal::CaptureStderr();
    const json::value result = startup_cleanup();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    SCOPED_TRACE(c.name);
    EXPECT_EQ(result.at("ok"), true);
    const json::array& log = result.at("log").as_array();
    ASSERT_EQ(log.size(), c.log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      // The zero-byte warning goes on after its fixed beginning.
      EXPECT_EQ(std::string(log[i].as_string()).substr(0, c.log[i].size()), c.log[i]);
    }
    EXPECT_EQ(printed.substr(0, c.printed.size()), c.printed);
    // An empty expected beginning matches any text in the check above, so this one makes sure that
    // a fresh install prints nothing.
    EXPECT_EQ(printed.empty(), c.printed.empty());
    EXPECT_FALSE(fs::exists(tmp()));
  }
}

TEST_F(DbFileTest, StartupCleanupWithoutDataFolderAnswersNotOk) {
  // The configured folder, the program folder and the user folder are all ruled out, so cleanup
  // must answer with ok set to false and the reason in its log.
  configure(uncreatable().string(), "");
  set_program_dir_for_tests(uncreatable("exe"));
  set_env("HOME", std::nullopt);
  ::testing::internal::CaptureStderr();
  const json::value result = startup_cleanup();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const std::string line = "Cannot resolve data dir: Neither " + uncreatable("exe").string() +
                           "/data nor %APPDATA%/Roomvale/data is writable. Pick a writable folder "
                           "via the setup screen.";
  EXPECT_EQ(json::serialize(result),
            json::serialize(json::object{{"ok", false}, {"log", json::array{json::string(line)}}}));
  // Searched for rather than compared whole, because the fallback line for the configured folder
  // is printed as well.
  EXPECT_NE(printed.find("[Roomvale] startup_cleanup: " + line + "\n"), std::string::npos);
}

TEST_F(DbFileTest, TextExportCreatesFolderAndReplacesFile) {
  const fs::path target = root() / "exports" / "2024" / "report.csv";
  write_text_file(target.string(), "old contents that are longer");
  // The second text is shorter, so leftovers of the first would show. Its leading byte order mark
  // must be kept.
  write_text_file(target.string(), "\xEF\xBB\xBFname,amount\n");
  EXPECT_EQ(read_file(target), "\xEF\xBB\xBFname,amount\n");
}

TEST_F(DbFileTest, ExportErrorsNameThePath) {
  const std::string blocked = uncreatable().string();
  // The length of 7 keeps the null byte and what follows it in the string.
  EXPECT_EQ(error_of([] { write_text_file(std::string("a\0b.csv", 7), "x"); }),
            "Path contains null byte");
  // "AAAA" is valid base64, so the path is the only thing left to refuse.
  EXPECT_EQ(error_of([] { write_binary_file(std::string("a\0b.pdf", 7), "AAAA"); }),
            "Path contains null byte");
  EXPECT_EQ(error_of([&] { write_text_file(blocked + "/r.csv", "x"); }),
            "Cannot create directory " + blocked + ": " + std::strerror(ENOTDIR));
  fs::create_directories(root() / "taken");
  EXPECT_EQ(error_of([&] { write_text_file((root() / "taken").string(), "x"); }),
            "Failed to write " + (root() / "taken").string() + ": " + std::strerror(EISDIR));
}

TEST_F(DbFileTest, BinaryExportWritesDecodedBytes) {
  // Eight characters of header plus 00, FF and 01 make 11 bytes; the export must neither stop at
  // the null byte nor treat the data as text.
  const std::string bytes("%PDF-1.4\0\xFF\x01", 11);
  const fs::path target = root() / "pdf" / "out.pdf";
  write_binary_file(target.string(), base64_encode(bytes));
  EXPECT_EQ(read_file(target), bytes);
}

TEST_F(DbFileTest, BinaryExportRefusesBadBase64BeforeCreatingAnything) {
  const fs::path target = root() / "pdf" / "out.pdf";
  // A space, a character outside the alphabet, and a length of 7. The 24 characters compared are
  // the fixed beginning, and the decoder's own reason must follow.
  for (const char* payload : {"JVBE Rg==", "JVBERg!=", "JVBERg="}) {
    const std::string error = error_of([&] { write_binary_file(target.string(), payload); });
    EXPECT_EQ(error.substr(0, 24), "Invalid base64 payload: ") << payload;
    EXPECT_GT(error.size(), 24u);
  }
  // The payload is decoded before the parent folder is made, so a refused export leaves no empty
  // folder.
  EXPECT_FALSE(fs::exists(target.parent_path()));
}

}  // namespace
}  // namespace roomvale::host::testing
