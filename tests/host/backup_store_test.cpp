/*
 * Checks how database backups are named by time, spaced out, pruned, listed and restored. The
 * fixture supplies the clock, so file names and throttle decisions follow exactly from the numbers
 * in each test. Automatic and forced backups take the same call; a forced one ignores the waiting
 * time and does not restart it. The timestamp read from a name decides the order of listing and
 * pruning, and restoring takes such a name back to the stored text.
 */
#include "host/backup_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/host/host_test_env.hpp"

namespace roomvale::host::testing {
namespace {

constexpr std::uint64_t kSecond = 1'000'000'000;
// Times are in nanoseconds; 1.7 × 10^18 still fits in 64 bits, whose limit is about 1.8 × 10^19.
constexpr std::uint64_t kStart = 1'700'000'000 * kSecond;

std::string backup_name(std::uint64_t ns) { return "db_backup_" + std::to_string(ns) + ".json"; }

class BackupStoreTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    backups_ = root() / "backups";
    configure((root() / "data").string(), backups_.string());
    // The clock reads now_ at each call, so a test moves time by assigning to it.
    set_backup_clock([this] { return now_; });
  }

  // An automatic backup at `at`, as a save makes it.
  std::optional<std::string> auto_backup(std::uint64_t at,
                                         std::optional<std::uint64_t> throttle = 60) {
    // Time must be set before the call, since both the throttle and the file name use it. An empty
    // result means that no backup was due.
    now_ = at;
    return create_backup("ENC:auto", false, throttle);
  }
  std::optional<std::string> forced_backup(std::uint64_t at, const std::string& data = "ENC:m") {
    now_ = at;
    return create_backup(data, true, std::nullopt);
  }

  fs::path backups_;
  std::uint64_t now_ = kStart;
};

// Zero stands for "no readable timestamp". Leading zeros and a single plus sign are accepted,
// while a second sign, a space, a letter or another ending is not. Values may use the full 128
// bits, and one more gives 0 instead of wrapping round.
TEST(BackupTimestampTest, ReadsOnlyTheBackupForm) {
  const unsigned __int128 max = ~static_cast<unsigned __int128>(0);
  const std::pair<std::string, unsigned __int128> cases[] = {
      {"db_backup_1700000000000000000.json", 1'700'000'000'000'000'000u},
      {"db_backup_0042.json", 42},
      {"db_backup_+42.json", 42},
      {"db_backup_18446744073709551616.json", static_cast<unsigned __int128>(1) << 64},
      {"db_backup_340282366920938463463374607431768211455.json", max},
      {"db_backup_340282366920938463463374607431768211456.json", 0},  // one past 128 bits
      {"db_backup_++42.json", 0},
      {"db_backup_+.json", 0},
      {"db_backup_.json", 0},
      {"db_backup_-5.json", 0},
      {"db_backup_ 5.json", 0},
      {"db_backup_12a.json", 0},
      {"db_backup_123.txt", 0},
      {"db_backup_123", 0},
      {"DB_BACKUP_1.json", 0},
      {"x_db_backup_1.json", 0},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_TRUE(backup_timestamp(name) == expected) << name;
  }
}

TEST_F(BackupStoreTest, BackupHoldsExactlyTheGivenText) {
  // A two-byte character, a line break and quotes show that the text is written and read back byte
  // for byte.
  const std::string data = "ENC:\xC3\xA9\n{\"x\": 1}";
  const auto name = forced_backup(kStart, data);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, backup_name(kStart));
  EXPECT_EQ(read_file(backups_ / *name), data);
  EXPECT_EQ(restore_backup(*name), data);
}

TEST_F(BackupStoreTest, SavesTenSecondsApartBackUpOnceAndForcedBackupLeavesWindowAlone) {
  EXPECT_EQ(auto_backup(kStart), backup_name(kStart));
  EXPECT_EQ(auto_backup(kStart + 10 * kSecond), std::nullopt);
  // Had this forced backup restarted the wait, the next automatic one would be due at 80 seconds;
  // it is taken at 60, counted from the first.
  EXPECT_EQ(forced_backup(kStart + 20 * kSecond), backup_name(kStart + 20 * kSecond));
  EXPECT_EQ(auto_backup(kStart + 59 * kSecond), std::nullopt);
  EXPECT_EQ(auto_backup(kStart + 60 * kSecond), backup_name(kStart + 60 * kSecond));
  EXPECT_EQ(folder_names(backups_).size(), 3u);
}

// Without a setting the wait is 60 seconds, and a gap exactly as long as the wait is enough. The
// last row checks that a huge setting does not turn into a short wait.
TEST_F(BackupStoreTest, ThrottleThresholdComesFromSecondsGiven) {
  struct Case {
    std::optional<std::uint64_t> throttle;
    // Signed, so that a clock running backwards can be expressed; added to the unsigned base, -5
    // seconds wraps round to the intended earlier time.
    std::int64_t gap_ns;
    bool taken;
  };
  const std::int64_t s = kSecond;
  const Case cases[] = {
      {std::nullopt, 60 * s - 1, false},
      {std::nullopt, 60 * s, true},
      {0, s - 1, false},
      {0, s, true},  // zero counts as one second
      {1, s / 2, false},
      {120, 119 * s, false},
      {120, 120 * s, true},
      {1, -5 * s, false},  // clock went backwards
      {UINT64_MAX, 1000 * s, false},
  };
  std::uint64_t base = kStart;
  for (const auto& c : cases) {
    // Forgetting the last backup lets each case start with one that is taken. The base also moves
    // on by 1000 seconds, more than the gap of any backup taken, so names of different cases do
    // not collide.
    reset_backup_throttle();
    base += 1000 * kSecond;
    ASSERT_TRUE(auto_backup(base, c.throttle));
    const auto second = auto_backup(base + c.gap_ns, c.throttle);
    EXPECT_EQ(second.has_value(), c.taken) << c.gap_ns;
  }
}

// A second backup with the same name fails and leaves the first one's text in place.
TEST_F(BackupStoreTest, BackupInSameNanosecondIsRefused) {
  forced_backup(kStart, "ENC:first");
  EXPECT_EQ(error_of([this] { forced_backup(kStart, "ENC:second"); }),
            "Backup collision for " + backup_name(kStart));
  EXPECT_EQ(read_file(backups_ / backup_name(kStart)), "ENC:first");
}

TEST_F(BackupStoreTest, KeepsTheTenNewestAndPrunesStrayNamesFirst) {
  fs::create_directories(backups_);
  write_file(backups_ / "db_backup_x.json", "stray");
  write_file(backups_ / "notes.txt", "kept");
  std::vector<std::string> made;
  // The stray name has no readable timestamp and so counts as oldest: it goes once ten real
  // backups exist. notes.txt does not have a backup's name and is left alone.
  for (int i = 0; i < 10; ++i) made.push_back(*forced_backup(kStart + i * kSecond));
  EXPECT_FALSE(fs::exists(backups_ / "db_backup_x.json"));
  for (int i = 10; i < 12; ++i) made.push_back(*forced_backup(kStart + i * kSecond));

  // Twelve backups were made and ten are kept, so the first two are gone.
  std::vector<std::string> expected(made.begin() + 2, made.end());
  expected.push_back("notes.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder_names(backups_), expected);
  EXPECT_EQ(descriptors_left_under(backups_), 0);  // the pruned files' space is given back
}

TEST_F(BackupStoreTest, ListIsNewestFirstByTimestamp) {
  fs::create_directories(backups_);
  for (const char* name :
       {"db_backup_5.json", "db_backup_18446744073709551616.json", "db_backup_10.json",
        "db_backup_7", "db_backup_x.json", "db_backup", "other.json"}) {
    write_file(backups_ / name, "x");
  }
  // Order follows the number, not the text, which would put 5 ahead of 10. Two of the seven files
  // are left out: "db_backup" lacks the final underscore, and other.json has another prefix.
  const auto names = list_backups();
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "db_backup_18446744073709551616.json");
  EXPECT_EQ(names[1], "db_backup_10.json");
  EXPECT_EQ(names[2], "db_backup_5.json");
  // Names without readable digits (the ".json" ending is not needed) come last.
  EXPECT_EQ(std::set<std::string>(names.begin() + 3, names.end()),
            (std::set<std::string>{"db_backup_7", "db_backup_x.json"}));
}

TEST_F(BackupStoreTest, ListOfMissingFolderIsEmpty) {
  // An empty backup folder setting means "backups" inside the data folder. Listing must not create
  // it.
  configure((root() / "data").string(), "");
  EXPECT_TRUE(list_backups().empty());
  EXPECT_FALSE(fs::exists(root() / "data" / "backups"));
}

TEST_F(BackupStoreTest, FolderErrorsAreReported) {
  configure((root() / "data").string(), "");
  fs::create_directories(root() / "data");
  // A plain file where the folder should be makes both creating and listing fail with ENOTDIR.
  write_file(root() / "data" / "backups", "a file in the way");
  const std::string folder = (root() / "data" / "backups").string();
  EXPECT_EQ(error_of([this] { forced_backup(kStart); }),
            "Failed to create backup dir " + folder + ": " + std::strerror(ENOTDIR));
  EXPECT_EQ(error_of([] { list_backups(); }),
            std::string("Failed to list backups: ") + std::strerror(ENOTDIR));
}

// Only the last part of the given path is used, so a path to the file elsewhere still yields
// "ENC:one" from the backup folder. Input without such a part, like ".." or "/", is invalid; a
// name with the wrong prefix or ending is refused before any file is looked for.
TEST_F(BackupStoreTest, RestoreLooksOnlyInsideTheBackupFolder) {
  forced_backup(1, "ENC:one");
  fs::create_directories(root() / "elsewhere");
  write_file(root() / "elsewhere" / "db_backup_1.json", "ENC:outside");
  struct Case {
    std::string filename, result, error;
  };
  const Case cases[] = {
      {"db_backup_1.json", "ENC:one", ""},
      {"../x/db_backup_1.json", "ENC:one", ""},
      {(root() / "elsewhere" / "db_backup_1.json").string(), "ENC:one", ""},
      {"", "", "Invalid filename"},
      {"..", "", "Invalid filename"},
      {".", "", "Invalid filename"},
      {"/", "", "Invalid filename"},
      {"db_backup_123.txt", "", "Unexpected backup filename"},
      {"db_backup_1", "", "Unexpected backup filename"},
      {"db_backup.json", "", "Unexpected backup filename"},
      {"backup_1.json", "", "Unexpected backup filename"},
      {"db_backup_999.json", "", "Backup not found: db_backup_999.json"},
      {"../elsewhere/db_backup_2.json", "", "Backup not found: db_backup_2.json"},
  };
  for (const auto& c : cases) {
    // An empty error marks a case that must succeed.
    if (c.error.empty()) {
      EXPECT_EQ(restore_backup(c.filename), c.result) << c.filename;
    } else {
      EXPECT_EQ(error_of([&] { restore_backup(c.filename); }), c.error) << c.filename;
    }
  }
}

TEST_F(BackupStoreTest, RestoreRefusesBytesThatAreNotUtf8) {
  // The byte FF cannot occur in UTF-8. Creating the backup accepts it, and the check comes on
  // reading, reported as EILSEQ.
  forced_backup(2, "ENC:\xFF");
  EXPECT_EQ(error_of([] { restore_backup("db_backup_2.json"); }),
            std::string("Failed to read backup db_backup_2.json: ") + std::strerror(EILSEQ));
}

}  // namespace
}  // namespace roomvale::host::testing
