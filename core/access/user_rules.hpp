#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rules for adding, changing and removing users, as pure functions of
// the stored `users` list. Each refusal is a CommandError (invalid) with the
// system's own text.
namespace roomvale::access {

struct NewUser {
  std::string username;
  std::string display_name;
  std::string password;
  std::string role;
  boost::json::array custom_permissions;
};

// "Password must be at least 4 characters" (length as the window counts it,
// in UTF-16 units).
void check_new_password(std::string_view password);
// The administrator's password chosen at first run: "Password must be at
// least 8 characters".
void check_owner_password(std::string_view password);

// The record of a new user: name trimmed and unique without regard to case,
// display name trimmed (the name when blank), a fresh salt and hash, custom
// permissions only when there are any, active, created now.
boost::json::object make_user(const boost::json::value& users, const NewUser& user,
                              std::int64_t now_ms);

// `target` with `fields` merged in. Only displayName, role,
// customPermissions and isActive may change; nobody deactivates their own
// account, and the last active superadmin stays one.
boost::json::object changed_user(const boost::json::value& users, const boost::json::object& target,
                                 const boost::json::object& fields,
                                 std::string_view acting_user_id);

// `target` with a fresh salt and the hash of `password` under it.
boost::json::object user_with_password(const boost::json::object& target,
                                       std::string_view password);

// Refuses removing one's own account, an unknown id and the last superadmin.
void check_deletable(const boost::json::value& users, std::string_view id,
                     std::string_view acting_user_id);

// The stored list with the record of the same id replaced / removed /
// appended.
boost::json::array users_replacing(const boost::json::value& users,
                                   const boost::json::object& record);
boost::json::array users_without(const boost::json::value& users, std::string_view id);
boost::json::array users_appending(const boost::json::value& users, boost::json::object record);

// "User not found" unless the list holds that id.
const boost::json::object& existing_user(const boost::json::value& users, std::string_view id);
const boost::json::object& existing_user(boost::json::value&&, std::string_view) = delete;

}  // namespace roomvale::access
