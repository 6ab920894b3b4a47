#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

// `User` records: the people who sign in.
namespace roomvale::store {

namespace user_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kUsername = "username";
inline constexpr std::string_view kDisplayName = "displayName";
inline constexpr std::string_view kPasswordHash = "passwordHash";
inline constexpr std::string_view kSalt = "salt";
inline constexpr std::string_view kRole = "role";
inline constexpr std::string_view kCustomPermissions = "customPermissions";
inline constexpr std::string_view kIsActive = "isActive";
inline constexpr std::string_view kCreatedAt = "createdAt";
inline constexpr std::string_view kLastLoginAt = "lastLoginAt";
}  // namespace user_field

inline constexpr std::string_view kFirstAccountId = "u_default_superadmin";

// The account a database gets when it has no users: "admin", superadmin,
// signing in with the installation's factory password under a fresh salt.
boost::json::object first_account(std::string_view factory_password, std::int64_t now_ms);

}  // namespace roomvale::store
