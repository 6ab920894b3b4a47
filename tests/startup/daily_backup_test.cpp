// The daily scheduled backup the window asks for every minute.
#include <algorithm>

#include "core/common/clock.hpp"
#include "core/store/records/document_keys.hpp"
#include "host/backup_store.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;

// The date stays at 14 March 2026 and the cases move only the hour and minute, so "2026-03-14" is
// today throughout.
class DailyBackupTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    // tzset makes the C library take up the new TZ. At 7:05 in India it is 01:35 UTC, so a check
    // that compared UTC hours would fail the first row.
    set_env("TZ", "Asia/Kolkata");  // local time is not UTC here
    ::tzset();
  }
  void at_local(int hour, int minute) {
    set_now(Clock::from_local({2026, 3, 14, hour, minute, 0, 0}));
  }
  // Writes the document directly, past backup_settings_save, which refuses a time such as "7:5"
  // that the table needs.
  void schedule(const std::string& daily, const std::string& last) {
    store_->save(store::key::kBackupSettings,
                 {{"intervalMinutes", 1}, {"dailyTime", daily}, {"lastDailyBackup", last}});
  }
  std::string last_daily() {
    return std::string(store_->read(store::key::kBackupSettings).at("lastDailyBackup").as_string());
  }
};

TEST_F(DailyBackupTest, RunsOnceADayOnceTheLocalTimeHasCome) {
  struct Case {
    const char* daily;
    const char* last;
    int hour, minute;
    bool runs;
  };
  // The scheduled minute itself counts: 7:05 runs at 7:05 but not at 7:04. A missed time is caught
  // up later the same day, and a last run dated yesterday does not hold today's back.
  for (const auto& c : {
           Case{"7:05", "", 7, 5, true},  // a one-digit hour
           Case{"7:05", "", 7, 4, false},
           Case{"07:05", "", 21, 0, true},           // passed before the program started
           Case{"7:05", "2026-03-14", 9, 0, false},  // already ran today
           Case{"7:05", "2026-03-13", 9, 0, true}, Case{"23:30", "", 23, 29, false},
           Case{"", "", 23, 59, false},       // off
           Case{"7:5", "", 23, 59, false},    // not a clock time
           Case{"99:00", "", 23, 59, false},  // read, but never reached
       }) {
    SCOPED_TRACE(std::string(c.daily) + " last=" + c.last + " at " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute));
    schedule(c.daily, c.last);
    at_local(c.hour, c.minute);
    // Earlier rows leave their backups behind, so each row compares with the names present just
    // before its own check.
    const auto backups_before = backup_names();

    const auto answer = ok("backup_daily_check");
    EXPECT_EQ(answer.at("ran"), c.runs);
    if (c.runs) {
      EXPECT_EQ(answer.at("date"), "2026-03-14");
      EXPECT_EQ(last_daily(), "2026-03-14");
      EXPECT_GT(backup_names().size(), backups_before.size());
      EXPECT_NE(diagnostics().find("[backup] Daily scheduled backup completed for 2026-03-14"),
                std::string::npos);
      // The first check stored today's date, and that date alone has to stop this one, as the
      // clock has not moved.
      EXPECT_EQ(ok("backup_daily_check").at("ran"), false);  // the next minute's check
    } else {
      EXPECT_EQ(answer.at("date"), nullptr);
      EXPECT_EQ(last_daily(), c.last);
      EXPECT_EQ(backup_names(), backups_before);
    }
  }
}

// A failed backup is no command error: the answer is ok with ran false, and the reason goes to the
// diagnostics. The last date stays empty, which is what makes the next check try again.
TEST_F(DailyBackupTest, AFailureIsLoggedAndTheNextCheckTriesAgain) {
  schedule("7:05", "");
  at_local(8, 0);
  // Two backups in one nanosecond collide instead of overwriting each other.
  constexpr std::uint64_t kStamp = 1'773'462'600'000'000'000;
  // With the clock fixed, the check's backup gets the very name that write_backup takes on the
  // next line.
  host::set_backup_clock([] { return kStamp; });
  write_backup(kStamp, "an earlier backup");

  const auto failed = call("backup_daily_check");
  ASSERT_TRUE(failed.ok) << failed.error;
  EXPECT_EQ(failed.result.at("ran"), false);
  EXPECT_NE(diagnostics().find("[backup] Daily scheduled check failed: Backup collision for "
                               "db_backup_1773462600000000000.json"),
            std::string::npos);
  EXPECT_EQ(last_daily(), "");

  // Drops the fixed stamp, so the new backup's name no longer collides.
  host::set_backup_clock({});
  EXPECT_EQ(ok("backup_daily_check").at("ran"), true);
}

}  // namespace
}  // namespace roomvale::access::testing
