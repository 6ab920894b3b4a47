// The "Backup Schedule" settings: what a save accepts, what it keeps, and
// its audit entry.
#include "core/store/records/document_keys.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;

// SetUp leaves an administrator signed in, so no test here signs in again; the audit test counts
// on this account being named in the entry.
class BackupSettingsTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    sign_in_as("admin");
  }
  // Uses call rather than ok, since many cases expect a refusal and need its kind and message
  // instead of a bare result.
  bridge::Answer save(const json::value& interval, const std::string& daily) {
    return call("backup_settings_save", {{"intervalMinutes", interval}, {"dailyTime", daily}});
  }
};

TEST_F(BackupSettingsTest, TheIntervalMustBeAWholeMinuteAndTheTimeAClockTime) {
  struct Case {
    double interval;
    const char* daily;
    const char* error;  // null: saved
    double saved_interval = 0;
    const char* saved_daily = nullptr;
  };
  constexpr const char* kInterval = "Backup interval must be at least 1 minute";
  constexpr const char* kTime = "Daily time must be HH:MM in 24-hour format (e.g. 23:30)";
  // A fraction is dropped, so 1.9 is saved as 1, while 0.99 falls short of the minimum. The upper
  // limit is 24 * 60 = 1440, and 1e300 must meet that same message rather than overflow. The time
  // is trimmed but not padded: " 7:05 " is stored as "7:05". The hour may have one digit, the
  // minutes need two.
  for (const auto& c : {
           Case{0, "", kInterval},
           Case{0.99, "", kInterval},
           Case{-5, "", kInterval},
           Case{1, "", nullptr, 1, ""},
           Case{1.9, " 7:05 ", nullptr, 1, "7:05"},
           Case{1440, "23:59", nullptr, 1440, "23:59"},
           Case{1441, "23:59", "Backup interval must be at most 1440 minutes (a day)"},
           Case{1e300, "", "Backup interval must be at most 1440 minutes (a day)"},
           Case{5, "00:00", nullptr, 5, "00:00"},
           Case{5, "24:00", kTime},
           Case{5, "7:60", kTime},
           Case{5, "7:5", kTime},
           Case{5, "007:05", kTime},
           Case{5, "7.05", kTime},
           Case{5, "seven", kTime},
       }) {
    SCOPED_TRACE(std::to_string(c.interval) + " / " + c.daily);
    // The store carries over from row to row, so a refusal is compared with whatever the last
    // accepted row left behind, not with a fixed document.
    const json::value before = store_->read(store::key::kBackupSettings);
    const auto answer = save(c.interval, c.daily);
    if (c.error) {
      EXPECT_EQ(answer.kind, ErrorKind::Invalid);
      EXPECT_EQ(answer.error, c.error);
      EXPECT_EQ(store_->read(store::key::kBackupSettings), before);
      continue;
    }
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.result, store_->read(store::key::kBackupSettings));
    EXPECT_EQ(answer.result.at("intervalMinutes").to_number<double>(), c.saved_interval);
    EXPECT_EQ(answer.result.at("dailyTime"), c.saved_daily);
  }
}

// The time is compared as text. "07:05" names the same minute as "7:05" but counts as a change and
// clears the date, which lets the daily check run again that day.
TEST_F(BackupSettingsTest, TheLastDailyBackupIsKeptOnlyWhileTheDailyTimeStays) {
  store_->save(store::key::kBackupSettings,
               {{"intervalMinutes", 1}, {"dailyTime", "7:05"}, {"lastDailyBackup", "2026-03-13"}});
  EXPECT_EQ(ok("backup_settings_save", {{"intervalMinutes", 10}, {"dailyTime", "7:05"}})
                .at("lastDailyBackup"),
            "2026-03-13");
  EXPECT_EQ(ok("backup_settings_save", {{"intervalMinutes", 10}, {"dailyTime", "07:05"}})
                .at("lastDailyBackup"),
            "");

  // Seeded again because the save above has already emptied the date; without this the last check
  // would pass whatever the save did.
  store_->save(store::key::kBackupSettings,
               {{"intervalMinutes", 1}, {"dailyTime", "7:05"}, {"lastDailyBackup", "2026-03-13"}});
  EXPECT_EQ(
      ok("backup_settings_save", {{"intervalMinutes", 1}, {"dailyTime", ""}}).at("lastDailyBackup"),
      "");
}

// The trail holds the newest entry first, so logs[0] belongs to the second save. The entry records
// the interval as saved, 15 for a typed 15.5, and an empty time reads "off" in the summary and
// null in the metadata.
TEST_F(BackupSettingsTest, EachSaveLeavesOneAuditEntryNamingWhoChangedWhat) {
  ok("backup_settings_save", {{"intervalMinutes", 15.5}, {"dailyTime", "23:30"}});
  ok("backup_settings_save", {{"intervalMinutes", 2}, {"dailyTime", ""}});
  const auto logs = store_->read(store::key::kAuditLogs).as_array();
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].at("summary"), "Backup settings updated — interval=2min, daily=off");
  EXPECT_EQ(logs[0].at("metadata"), json::object({{"interval", 2}, {"dailyTime", nullptr}}));
  const auto& first = logs[1].as_object();
  EXPECT_EQ(first.at("category"), "system");
  EXPECT_EQ(first.at("action"), "update");
  EXPECT_EQ(first.at("summary"), "Backup settings updated — interval=15min, daily=23:30");
  EXPECT_EQ(first.at("metadata"), json::object({{"interval", 15}, {"dailyTime", "23:30"}}));
  EXPECT_EQ(first.at("performedBy").at("username"), "user_admin");
  // The performer is written into the log, which people can read, so the password hash must not
  // come along.
  EXPECT_FALSE(first.at("performedBy").as_object().contains("passwordHash"));
}

// With nothing saved the command still answers a full document: one minute, no daily time, no last
// run.
TEST_F(BackupSettingsTest, ReadingAnswersTheDefaultsUntilSaved) {
  EXPECT_EQ(ok("backup_settings_get"),
            json::object({{"intervalMinutes", 1}, {"dailyTime", ""}, {"lastDailyBackup", ""}}));
}

}  // namespace
}  // namespace roomvale::access::testing
