/*
 * Checks the text of a crash record and where it goes: a file named after the time in the crashes
 * folder under the data folder, and stderr. The copy on stderr must appear even when no data
 * folder can be resolved, since it is then the only trace left.
 */
#include "host/crash_report.hpp"

#include <gtest/gtest.h>

#include <ctime>

#include "host/storage_paths.hpp"
#include "tests/host/host_test_env.hpp"

namespace roomvale::host::testing {
namespace {

class CrashReportTest : public HostTest {};

TEST(CrashTextTest, HasPanicAndLocationLines) {
  EXPECT_EQ(crash_text(1700000000, "index out of range", "core/x.cpp:12"),
            "[1700000000] panic: index out of range\nlocation: core/x.cpp:12\n");
}

TEST_F(CrashReportTest, WritesCrashFileInDataFolderAndCopiesTextToStderr) {
  const fs::path data = root() / "data";
  configure(data.string(), "");
  const std::int64_t before = std::time(nullptr);
  ::testing::internal::CaptureStderr();
  record_crash("boom", "host/x.cpp:1");
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const std::int64_t after = std::time(nullptr);

  const auto files = folder_names(data / "crashes");
  ASSERT_EQ(files.size(), 1u);
  const std::string& file = files[0];
  ASSERT_TRUE(file.starts_with("crash_") && file.ends_with(".log")) << file;
  // The prefix takes 6 characters and the suffix 4, so "crash_1700000000.log" with its 20
  // characters yields the 10 digits. They must lie between the two clock readings taken around the
  // call.
  const std::int64_t seconds = std::stoll(file.substr(6, file.size() - 10));
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
  const std::string text = crash_text(seconds, "boom", "host/x.cpp:1");
  EXPECT_EQ(read_file(data / "crashes" / file), text);
  // The printed copy ends with one more newline than the file.
  EXPECT_EQ(printed, text + "\n");
}

TEST_F(CrashReportTest, WithoutDataFolderStillPrints) {
  set_program_dir_for_tests(uncreatable("exe"));
  set_env("HOME", std::nullopt);
  ::testing::internal::CaptureStderr();
  record_crash("boom", "unknown");
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // The time is not known here, so the search starts at the bracket that closes it.
  EXPECT_NE(printed.find("] panic: boom\nlocation: unknown\n\n"), std::string::npos);
}

}  // namespace
}  // namespace roomvale::host::testing
