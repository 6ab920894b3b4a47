#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/access/attempt_limiter.hpp"
#include "core/access/user_rules.hpp"
#include "core/store/data_store.hpp"
#include "core/store/prefs_store.hpp"

namespace roomvale::access {

// The one object that knows who is signed in. It decides every permission
// check, restores the session from `roomvale_uid`, holds the sign-in
// lock-out, and changes the users list (each change one whole-list write).
//
// Users leave it only in their public form (without passwordHash and salt).
// Core thread only, like the data store.
class SignInService {
 public:
  // Opens the interface's key-value store afresh at each use.
  using PrefsSource = std::function<store::PrefsStore()>;

  SignInService(store::DataStore& store, PrefsSource prefs, std::string factory_password);

  // Restores the signed-in user from `roomvale_uid`: the active user of that
  // id, else nobody (and the key is removed). Answers the session or null.
  boost::json::value initialize();
  // Answers the session. Fails (invalid) with "Invalid username or password"
  // or the lock-out texts; a failed save of lastLoginAt fails it too.
  boost::json::object login(std::string_view username, std::string_view password);
  void logout();

  bool signed_in() const { return signed_in_.has_value(); }
  // {user, permissions} of the signed-in user, or null.
  boost::json::value session() const;
  // The signed-in user's public record, or null.
  boost::json::value current_user() const;
  std::string current_user_id() const;
  bool has_permission(std::string_view permission) const;
  // The signed-in user is "admin" (any case) and still has the factory
  // password; false on any error.
  bool is_using_default_password() const noexcept;

  boost::json::array list_users();
  boost::json::object create_user(const NewUser& user);
  boost::json::object update_user(std::string_view id, const boost::json::object& fields);
  void change_password(std::string_view id, std::string_view password);
  // The first-run choice of the administrator's password, made before anyone
  // signs in: open only while no user has ever signed in and "admin" still
  // has the factory password. Refused (denied) otherwise; the password needs
  // at least 8 characters (invalid).
  bool owner_password_open();
  void set_owner_password(std::string_view password);
  void delete_user(std::string_view id);

 private:
  boost::json::value stored_users();
  // One write replacing the users list with what `change` makes of it.
  void save_users(const std::function<boost::json::array(const boost::json::value& users)>& change);
  boost::json::object authenticate(std::string_view username, std::string_view password);
  void refresh_signed_in(const boost::json::object& record);

  store::DataStore& store_;
  PrefsSource prefs_;
  std::string factory_password_;
  std::optional<boost::json::object> signed_in_;
  AttemptLimiter lockout_{ErrorKind::Invalid};
};

}  // namespace roomvale::access
