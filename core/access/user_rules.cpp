/*
 * Checks and builds changes to the users list without writing anything: each function takes the
 * list or a record and answers a new one, or throws a refusal. Creating, editing and deleting have
 * their own checks, which share the lookup by id and the test for another active superadmin. The
 * users_ functions then place the finished record in a copy of the list, which the caller has to
 * store. They check nothing themselves, so the rule functions must run first, on the same list.
 */
#include "core/access/user_rules.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <array>

#include "core/access/permission_catalog.hpp"
#include "core/access/user_account.hpp"
#include "core/common/clock.hpp"
#include "core/common/password_hash.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/store/records/user.hpp"

namespace roomvale::access {
namespace {

namespace json = boost::json;
namespace field = store::user_field;

// Counted in UTF-16 units, so two emoji above U+FFFF already make four.
constexpr std::size_t kMinPasswordLength = 4;
// The administrator's password chosen at first run, which guards everything.
constexpr std::size_t kOwnerPasswordLength = 8;

// What a JavaScript string's length would be: code points above U+FFFF count twice.
std::size_t utf16_length(std::string_view text) {
  std::size_t units = 0;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing; a lead byte from 0xF0
    // starts a four-byte character, a surrogate pair in UTF-16. So C3 A9 counts 1 and F0 9F 98 80
    // counts 2.
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string random_id_suffix() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::array<unsigned char, 5> bytes{};
  // Anything but 1 means failure; going on would turn the zeroed bytes into the fixed suffix
  // "00000".
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw CommandError(ErrorKind::Failed, "Secure random source failed");
  }
  std::string out;
  // One character per byte: 47 % 36 is 11, which gives 'b'.
  for (const auto byte : bytes) out.push_back(kDigits[byte % 36]);
  return out;
}

std::string new_user_id(const json::value& users, std::int64_t now_ms) {
  std::string id;
  // Drawn again while a record already has the id, since lookups and replacements go by id alone.
  do {
    id = "u_" + std::to_string(now_ms) + "_" + random_id_suffix();
  } while (find_user(users, id) != nullptr);
  return id;
}

void check_role(std::string_view role_id) {
  if (find_role(role_id) == nullptr) refuse("Unknown role: " + std::string(role_id));
}

// Known permission names, each once, in the order given.
json::array checked_permissions(const json::array& given) {
  json::array out;
  for (const auto& item : given) {
    if (!item.is_string()) refuse("Custom permissions must be texts");
    if (!is_known_permission(item.get_string())) {
      refuse("Unknown permission: " + std::string(item.get_string()));
    }
    // A repeated name is dropped silently, while an unknown one refuses the whole list.
    if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
  }
  return out;
}

void set_custom_permissions(json::object& record, const json::array& given) {
  json::array checked = checked_permissions(given);
  // A record has either a non-empty list or no such field, so an update with an empty list removes
  // all custom permissions.
  if (checked.empty()) {
    record.erase(field::kCustomPermissions);
  } else {
    record[field::kCustomPermissions] = std::move(checked);
  }
}

// Leaves out the user being changed or deleted, and does not count inactive superadmins.
bool another_active_superadmin(const json::value& users, std::string_view id) {
  const auto records = user_records(users);
  return std::any_of(records.begin(), records.end(), [id](const json::object* user) {
    return user_id(*user) != id && is_active_superadmin(*user);
  });
}

void require_type(std::string_view key, bool ok, const char* expected) {
  if (!ok) refuse("users_update: field '" + std::string(key) + "' must be " + expected);
}

}  // namespace

void check_new_password(std::string_view password) {
  if (utf16_length(password) < kMinPasswordLength) refuse("Password must be at least 4 characters");
}

void check_owner_password(std::string_view password) {
  if (utf16_length(password) < kOwnerPasswordLength)
    refuse("Password must be at least 8 characters");
}

json::object make_user(const json::value& users, const NewUser& user, std::int64_t now_ms) {
  // Trimmed before the comparison, so " Anna " collides with a stored "anna".
  const std::string username = trimmed(user.username);
  if (username.empty()) refuse("Username is required");
  const std::string folded = fold_user_name(username);
  for (const auto* existing : user_records(users)) {
    if (fold_user_name(user_name(*existing)) == folded) {
      refuse("Username \"" + user.username + "\" is already taken");
    }
  }
  // The checks come before the salt and hash, so a refused user costs no hashing.
  check_new_password(user.password);
  check_role(user.role);

  const std::string salt = make_salt();
  const std::string display_name = trimmed(user.display_name);
  json::object record{{field::kId, new_user_id(users, now_ms)},
                      {field::kUsername, username},
                      {field::kDisplayName, display_name.empty() ? username : display_name},
                      {field::kPasswordHash, hash_password(user.password, salt)},
                      {field::kSalt, salt},
                      {field::kRole, user.role}};
  set_custom_permissions(record, user.custom_permissions);
  record[field::kIsActive] = true;
  record[field::kCreatedAt] = Clock::iso_utc(now_ms);
  return record;
}

json::object changed_user(const json::value& users, const json::object& target,
                          const json::object& fields, std::string_view acting_user_id) {
  // Changes go to a copy, so a refusal halfway through the fields leaves `target` as it was.
  json::object updated = target;
  for (const auto& member : fields) {
    const std::string_view key = member.key();
    const json::value& value = member.value();
    if (key == field::kDisplayName) {
      require_type(key, value.is_string(), "a text");
      const std::string name = trimmed(value.get_string());
      // A blank display name falls back to the user name, as it does for a new user.
      updated[field::kDisplayName] = name.empty() ? user_name(target) : name;
    } else if (key == field::kRole) {
      require_type(key, value.is_string(), "a text");
      check_role(value.get_string());
      updated[field::kRole] = value;
    } else if (key == field::kCustomPermissions) {
      require_type(key, value.is_array(), "a list");
      set_custom_permissions(updated, value.get_array());
    } else if (key == field::kIsActive) {
      require_type(key, value.is_bool(), "true or false");
      updated[field::kIsActive] = value;
    } else {
      // Any field not listed above, such as the id, user name or password hash, refuses the whole
      // update rather than being skipped.
      refuse("users_update: field '" + std::string(key) + "' cannot be changed");
    }
  }

  const std::string id = user_id(target);
  // The account rules compare the record before and after all fields are merged, so the order of
  // the fields does not matter. Sending isActive false for a user who is already inactive passes.
  if (!user_is_active(updated) && user_is_active(target) && id == acting_user_id) {
    refuse("Cannot deactivate your own account");
  }
  // Refuses only a change that takes the status away: the last active superadmin can still be
  // given a new display name. If the updated record is still active, the role must be what
  // changed, which picks the text.
  if (is_active_superadmin(target) && !is_active_superadmin(updated) &&
      !another_active_superadmin(users, id)) {
    refuse(user_is_active(updated) ? "Cannot change the role of the last superadmin"
                                   : "Cannot deactivate the last superadmin");
  }
  return updated;
}

// Does not check the length; callers do that beforehand. Salt and hash have to change together,
// because a password is verified with both.
json::object user_with_password(const json::object& target, std::string_view password) {
  json::object updated = target;
  const std::string salt = make_salt();
  updated[field::kPasswordHash] = hash_password(password, salt);
  updated[field::kSalt] = salt;
  return updated;
}

void check_deletable(const json::value& users, std::string_view id,
                     std::string_view acting_user_id) {
  if (id == acting_user_id) refuse("You cannot delete your own account");
  const json::object& target = existing_user(users, id);
  // The target's own active flag is not asked, so an inactive superadmin is kept too while no
  // other active one exists.
  if (user_role(target) == role::kSuperadmin && !another_active_superadmin(users, id)) {
    refuse("Cannot delete the last superadmin account");
  }
}

json::array users_replacing(const json::value& users, const json::object& record) {
  json::array out = users.is_array() ? users.get_array() : json::array();
  const std::string id = user_id(record);
  // The record keeps its place in the list. An id that is not found leaves the list unchanged;
  // nothing is appended.
  for (auto& item : out) {
    if (item.is_object() && user_id(item.get_object()) == id) {
      item = record;
      break;
    }
  }
  return out;
}

json::array users_without(const json::value& users, std::string_view id) {
  json::array out;
  if (!users.is_array()) return out;
  for (const auto& item : users.get_array()) {
    // Only records with this id are dropped; entries that are not objects stay in the stored list.
    if (item.is_object() && user_id(item.get_object()) == id) continue;
    out.push_back(item);
  }
  return out;
}

json::array users_appending(const json::value& users, json::object record) {
  // With no list stored yet, the record becomes the first entry of a new one.
  json::array out = users.is_array() ? users.get_array() : json::array();
  out.emplace_back(std::move(record));
  return out;
}

// The reference points into `users` and is valid only as long as that value lives unchanged. The
// dereference relies on refuse throwing.
const json::object& existing_user(const json::value& users, std::string_view id) {
  const json::object* user = find_user(users, id);
  if (user == nullptr) refuse("User not found");
  return *user;
}

}  // namespace roomvale::access
