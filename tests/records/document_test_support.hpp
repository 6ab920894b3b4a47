#pragma once
#include <gtest/gtest.h>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/records/document.hpp"

namespace roomvale::store::testing {

inline constexpr std::string_view kFactoryPassword = "tulip";

boost::json::object parse_object(std::string_view json_text);

// Compact JSON text of a value, for comparing against expected texts; it
// shows integers and doubles apart ("151" versus "150.5").
std::string text_of(const boost::json::value& value);

// The `id` of every record of a list, joined with commas.
std::string ids_of(const boost::json::value& list);

std::vector<std::string> keys_of(const boost::json::object& object);

NormaliseResult normalise_with_factory_password(const boost::json::object& loaded);

// A document that normalisation leaves alone: the defaults of a load of
// {"dbVersion":1}. Tests change one part of it to see one step at work.
// Built once (hashing the factory password is deliberately slow).
const boost::json::object& settled_document();

// Runs normalise with the diagnostic console captured.
struct LoggedNormalise {
  NormaliseResult result;
  std::string log;
};
LoggedNormalise normalise_logged(const boost::json::object& loaded);

// Pins Clock to one instant (a local date and time) for the life of a test.
class FixedClockTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  static void set_local_now(int year, int month, int day, int hour = 12, int minute = 0);
  static std::int64_t now_ms();
};

}  // namespace roomvale::store::testing
