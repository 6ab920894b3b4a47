#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "core/access/security_passkey.hpp"
#include "core/access/sign_in_service.hpp"
#include "core/bridge/registry.hpp"
#include "core/store/audit_logger.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::access::testing {

inline constexpr const char* kFactoryPassword = "tulip";
inline constexpr const char* kDefaultPasskey = "2468";
inline constexpr const char* kFirstAccount = "u_default_superadmin";

// Fresh folders (see StoreTest), a loaded database holding the first
// account, and a registry with the access and start-up commands on this
// test's own services, the permission gate installed. Time stands still at
// a fixed moment unless a test moves it.
class AccessTest : public store::testing::StoreTest {
 protected:
  void SetUp() override;

  bridge::Answer call(const std::string& name, const boost::json::object& args = {});
  // The result of a call that must succeed.
  boost::json::value ok(const std::string& name, const boost::json::object& args = {});

  // Creates (as the first account) a user of `role` with password "pass1234"
  // and signs in as that user. Answers the user's id.
  std::string sign_in_as(const std::string& role, const boost::json::array& custom = {});
  void sign_in_as_admin();
  // Creates a user while the first account is signed in; leaves it signed in.
  std::string create_user(const std::string& username, const std::string& role,
                          const boost::json::array& custom = {});

  void set_now(std::int64_t ms);
  void advance_ms(std::int64_t ms);
  std::int64_t now() const { return now_ms_; }

  // The stored users, with their hashes.
  boost::json::array stored_users();
  std::optional<std::string> pref(std::string_view key) const;

  std::unique_ptr<store::DataStore> store_;
  std::unique_ptr<store::AuditLogger> audit_;
  std::unique_ptr<SignInService> sign_in_;
  std::unique_ptr<SecurityPasskey> passkey_;
  bridge::Registry registry_;

 private:
  std::int64_t now_ms_ = 0;
};

}  // namespace roomvale::access::testing
