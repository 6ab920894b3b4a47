// A writer killed at random moments must always leave db.json holding one of
// the states it committed, never a mixture and never an older one; every
// backup it took (and pruned around) must hold one too. The campaign in
// bench/store/crash_campaign.sh runs this with more kills
// (ROOMVALE_CRASH_KILLS).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/json/array.hpp>
#include <cstdlib>
#include <random>

#include "core/store/document_text.hpp"
#include "core/store/records/json_fields.hpp"
#include "host/backup_store.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

int kill_count() {
  const char* given = std::getenv("ROOMVALE_CRASH_KILLS");
  const int n = given ? std::atoi(given) : 0;
  return n > 0 ? n : 200;
}

// The keys the writer changes for state `mark`: a list whose length and
// content depend on the mark, and the mark itself.
json::object state(std::int64_t mark) {
  json::array rooms;
  for (std::int64_t i = 0; i <= mark % 13; ++i) {
    rooms.push_back(json::object{{"id", std::to_string(i)},
                                 {"number", std::to_string(100 + i)},
                                 {"note", "state " + std::to_string(mark)}});
  }
  return {{"rooms", std::move(rooms)}, {"closingStock", mark}};
}

// Runs in the child: loads as the program does, tells the parent through
// `ready` that writing starts, then commits state after state until killed.
[[noreturn]] void write_until_killed(int ready) {
  try {
    DataStore store(default_envelope(), "tulip");
    std::int64_t mark =
        static_cast<std::int64_t>(number_or_zero(store.initialize(), "closingStock"));
    if (::write(ready, "w", 1) != 1) _exit(4);
    for (;;) {
      // Every other state takes a backup, so that kills also land in the
      // link and the pruning of the backup folder.
      if (mark % 2 == 0) host::reset_backup_throttle();
      store.batch_update(state(++mark));
    }
  } catch (...) {
    _exit(3);
  }
}

using CrashTest = StoreTest;

TEST_F(CrashTest, AKilledWriterAlwaysLeavesACommittedState) {
  json::object base;
  {
    auto store = make_store();
    store->initialize();     // fresh install
    base = store->reload();  // normalised and written back
  }
  default_envelope()->seal("");  // derive the key once, before forking

  const int kKills = kill_count();
  // The state a document holds must be `base` with the keys of its mark.
  const auto expect_committed = [&base](const json::object& loaded, const std::string& where) {
    const auto mark = static_cast<std::int64_t>(number_or_zero(loaded, "closingStock"));
    json::object expected = base;  // mark 0: nothing committed yet
    if (mark > 0) {
      for (auto& member : state(mark)) expected[member.key()] = member.value();
    }
    EXPECT_EQ(loaded, expected) << where << ", mark " << mark;
    return mark;
  };
  std::mt19937 random(20240611);
  // Measured from the first write on, so that a slow start does not eat the window.
  std::uniform_int_distribution<int> delay_us(0, 30'000);
  int kills = 0, rounds_with_progress = 0, killed_mid_write = 0;
  std::int64_t last_mark = 0;
  for (int round = 0; round < kKills; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      write_until_killed(ready[1]);
    }
    ::close(ready[1]);
    char signal_byte = 0;
    ASSERT_EQ(::read(ready[0], &signal_byte, 1), 1) << "the writer did not start";
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself in round " << round;
    ++kills;
    if (fs::exists(data_dir() / "db.tmp")) ++killed_mid_write;

    auto checker = make_store();
    const json::object loaded = checker->initialize();
    const auto mark = expect_committed(loaded, "round " + std::to_string(round));
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (const auto& name : host::list_backups()) {
      const json::object kept =
          parse_document(default_envelope()->open(read_file(backup_dir() / name)));
      // The fresh install's own backup is of the document before its first
      // load; the writer's backups must each be one of its states.
      if (number_or_zero(kept, "closingStock") == 0) continue;
      expect_committed(kept, "round " + std::to_string(round) + ", backup " + name);
    }
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_GE(mark, last_mark) << "a committed state was lost in round " << round;
    EXPECT_FALSE(checker->take_recovery_notice()) << "db.json itself must stay usable";
    if (mark > last_mark) ++rounds_with_progress;
    last_mark = mark;
  }
  std::printf(
      "[crash test] %d kills, %d rounds committed new states, %d kills left a db.tmp "
      "behind, %lld states committed in all\n",
      kills, rounds_with_progress, killed_mid_write, static_cast<long long>(last_mark));
  EXPECT_EQ(kills, kKills);
  // Guards against a vacuous run: enough kills must have cut a write short.
  EXPECT_GE(killed_mid_write, kKills / 10);
}

}  // namespace
}  // namespace roomvale::store::testing
