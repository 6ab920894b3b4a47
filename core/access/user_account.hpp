#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <string_view>
#include <vector>

// Reading `User` records (fields named in core/store/document/user.hpp) the
// way access control needs them, and the only form in which a user leaves
// the core.
namespace roomvale::access {

std::string user_id(const boost::json::object& user);
std::string user_name(const boost::json::object& user);
std::string user_role(const boost::json::object& user);
bool user_is_active(const boost::json::object& user);
// The stored custom permissions that are texts; empty when absent.
std::vector<std::string> user_custom_permissions(const boost::json::object& user);

bool is_active_superadmin(const boost::json::object& user);

// Role grant or custom permission; a role outside the table grants nothing.
bool user_has_permission(const boost::json::object& user, std::string_view permission);
// The known permissions the user holds, in display order.
boost::json::array effective_permissions(const boost::json::object& user);

// The record without `passwordHash` and `salt`.
boost::json::object public_user(const boost::json::object& user);
// {user: public_user, permissions: effective_permissions}
boost::json::object session_json(const boost::json::object& user);

// The records of a stored `users` value that are objects (anything else in
// the list is ignored by every rule).
std::vector<const boost::json::object*> user_records(const boost::json::value& users);
// The user with this id, or null.
const boost::json::object* find_user(const boost::json::value& users, std::string_view id);
// Both answer pointers into `users`, which must outlive them.
std::vector<const boost::json::object*> user_records(boost::json::value&&) = delete;
const boost::json::object* find_user(boost::json::value&&, std::string_view) = delete;

// Lower case for user-name comparisons (ASCII letters only).
std::string fold_user_name(std::string_view name);

}  // namespace roomvale::access
