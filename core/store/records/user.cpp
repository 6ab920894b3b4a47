/*
 * Builds the JSON record of the initial administrator account, which holds the password only as a
 * salted hash.
 */
#include "core/store/records/user.hpp"

#include "core/common/clock.hpp"
#include "core/common/password_hash.hpp"

namespace roomvale::store {

boost::json::object first_account(std::string_view factory_password, std::int64_t now_ms) {
  using namespace user_field;
  // Made once and used twice: the stored salt must be the one hashed with the password, or sign-in
  // could not repeat the hash.
  const std::string salt = make_salt();
  return {{kId, kFirstAccountId},
          {kUsername, "admin"},
          {kDisplayName, "Administrator"},
          {kPasswordHash, hash_password(factory_password, salt)},
          {kSalt, salt},
          {kRole, "superadmin"},
          {kIsActive, true},
          {kCreatedAt, Clock::iso_utc(now_ms)}};
}

}  // namespace roomvale::store
