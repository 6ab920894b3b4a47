#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tests/access/access_test_env.hpp"

namespace roomvale::accounting::testing {

// The access test's store and signed-in user with the accounting commands
// registered on them; the clock stands at 14 March 2026, 10:00 local, and
// the default year 2025-26 (fy_2025) is current.
class AccountingTest : public access::testing::AccessTest {
 protected:
  void SetUp() override;

  // The answer's error text, for calls that must be refused with `kind`.
  std::string refused(const std::string& name, const boost::json::object& args, ErrorKind kind);
  // Refused, and the database file is exactly as before.
  void expect_unchanged_refusal(const std::string& name, const boost::json::object& args,
                                ErrorKind kind, const std::string& text);

  // Replaces the stored postings (as another flow would have written them).
  void store_postings(const char* json_array);
  boost::json::array postings();
  boost::json::array audit_entries();

  void lock(bool on);
};

}  // namespace roomvale::accounting::testing
