/*
 * Shared helpers for the document tests: they parse and flatten JSON for short comparisons, run
 * normalisation with a fixed password, and pin the clock. The pinned time lives in one file-wide
 * variable that the installed clock source reads, so a test can move time while it runs.
 */
#include "document_test_support.hpp"

#include <atomic>

#include "core/common/clock.hpp"
#include "core/json/json_text.hpp"

namespace roomvale::store::testing {
namespace {

std::atomic<std::int64_t> fixed_now{0};

}  // namespace

boost::json::object parse_object(std::string_view json_text) {
  return boost::json::parse(json_text).as_object();
}

std::string text_of(const boost::json::value& value) { return json::to_text(value); }

// Joins ids in list order, so a comparison also checks the order; an empty list gives an empty
// string.
std::string ids_of(const boost::json::value& list) {
  std::string ids;
  for (const auto& entry : list.as_array()) {
    if (!ids.empty()) ids += ',';
    ids += std::string(entry.as_object().at("id").as_string());
  }
  return ids;
}

std::vector<std::string> keys_of(const boost::json::object& object) {
  std::vector<std::string> keys;
  for (const auto& member : object) keys.emplace_back(member.key());
  return keys;
}

NormaliseResult normalise_with_factory_password(const boost::json::object& loaded) {
  return normalise(loaded, {std::string(kFactoryPassword), false});
}

const boost::json::object& settled_document() {
  // The result is shared by all callers, so a test that changes a part has to work on a copy.
  static const boost::json::object settled =
      normalise_with_factory_password(parse_object(R"({"dbVersion":1})")).document;
  return settled;
}

LoggedNormalise normalise_logged(const boost::json::object& loaded) {
  ::testing::internal::CaptureStderr();
  auto result = normalise_with_factory_password(loaded);
  // Braced initialisers run left to right, and the capture ends only after normalisation has
  // finished, so the log holds its complete output.
  return {std::move(result), ::testing::internal::GetCapturedStderr()};
}

void FixedClockTest::SetUp() {
  // The time is set before the source is installed, so the clock does not start from the
  // variable's initial 0.
  set_local_now(2026, 2, 15);
  Clock::set_source_for_tests([] { return fixed_now.load(); });
}

// The source is global to Clock and would otherwise stay pinned for later tests.
void FixedClockTest::TearDown() { Clock::set_source_for_tests({}); }

void FixedClockTest::set_local_now(int year, int month, int day, int hour, int minute) {
  // Storing the value is enough to move the clock, because the source loads it afresh on each
  // call.
  fixed_now = Clock::from_local({year, month, day, hour, minute, 0, 0});
}

std::int64_t FixedClockTest::now_ms() { return fixed_now.load(); }

}  // namespace roomvale::store::testing
