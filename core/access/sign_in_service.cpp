/*
 * Signs users in and out against the stored users list and makes each change to that list through
 * one write path, save_users. A copy of the signed-in record is kept in memory and answers the
 * session and permission questions without a read of the store, so a change to that user must also
 * reach the copy. The rules run inside the write, on the list being replaced, and a refusal leaves
 * as an exception before a new list exists. The signed-in user's id is also kept in the
 * preferences, from which initialize restores the session.
 */
#include "core/access/sign_in_service.hpp"

#include <exception>

#include "core/access/user_account.hpp"
#include "core/common/clock.hpp"
#include "core/common/password_hash.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/store/key_rules.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/user.hpp"

namespace roomvale::access {
namespace {

namespace json = boost::json;
namespace field = store::user_field;

// Nobody has ever signed in and "admin" still has the factory password: the
// state of a fresh installation before its owner chose a password.
bool factory_admin_untouched(const json::value& users, std::string_view factory_password) {
  bool factory_admin = false;
  for (const auto* user : user_records(users)) {
    // One recorded sign-in by any user ends the first-run state, even if "admin" still has the
    // factory password.
    if (!store::text_or_empty(*user, field::kLastLoginAt).empty()) return false;
    // The name is compared first, so the password is hashed only for a record named "admin", and
    // not again once one has matched. The loop still goes on, because a later user may have signed
    // in.
    factory_admin = factory_admin ||
                    (fold_user_name(user_name(*user)) == "admin" &&
                     password_matches(factory_password, store::text_or_empty(*user, field::kSalt),
                                      store::text_or_empty(*user, field::kPasswordHash)));
  }
  return factory_admin;
}

constexpr const char* kInvalidCredentials = "Invalid username or password";
// Hashed when no user matches, so that the answer takes as long as a wrong
// password and does not tell which part was wrong.
constexpr std::string_view kDecoySalt = "00000000000000000000000000000000";

}  // namespace

SignInService::SignInService(store::DataStore& store, PrefsSource prefs,
                             std::string factory_password)
    : store_(store), prefs_(std::move(prefs)), factory_password_(std::move(factory_password)) {}

json::value SignInService::stored_users() { return store_.read(store::key::kUsers); }

void SignInService::save_users(const std::function<json::array(const json::value& users)>& change) {
  // The list comes from the state the write hands in, not from an earlier read, so the checks in
  // `change` and the replacement see the same users.
  store_.write([&change](const json::object& current) {
    json::object set;
    set.emplace(store::key::kUsers, change(store::read_key(current, store::key::kUsers)));
    return store::DataStore::Change{std::move(set), nullptr};
  });
}

json::value SignInService::initialize() {
  // Cleared first, so every path that finds no active user ends with nobody signed in.
  signed_in_.reset();
  try {
    auto prefs = prefs_();
    const auto id = prefs.get(store::pref::kSignedInUser);
    if (!id) return nullptr;
    const json::value users = stored_users();
    const json::object* user = find_user(users, *id);
    if (user != nullptr && user_is_active(*user)) {
      signed_in_ = *user;
      return session();
    }
    // The id is unknown or its user is inactive. With the key gone, a user who is activated again
    // later has to sign in anew.
    prefs.remove(store::pref::kSignedInUser);
  } catch (const std::exception&) {
    // The users could not be read: nobody is signed in.
    try {
      // The preferences may be what failed, so they are opened again and a second failure is
      // swallowed: the answer is null either way.
      prefs_().remove(store::pref::kSignedInUser);
    } catch (const std::exception&) {
    }
  }
  return nullptr;
}

json::object SignInService::authenticate(std::string_view username, std::string_view password) {
  const std::string wanted = fold_user_name(trimmed(username));
  const json::value users = stored_users();
  for (const auto* user : user_records(users)) {
    // An inactive user is passed over like an unknown name, and so ends at the decoy hash with the
    // same text.
    if (fold_user_name(user_name(*user)) != wanted || !user_is_active(*user)) continue;
    if (!password_matches(password, store::text_or_empty(*user, field::kSalt),
                          store::text_or_empty(*user, field::kPasswordHash))) {
      refuse(kInvalidCredentials);
    }
    // Answers a copy, since `user` points into the local `users`.
    return *user;
  }
  hash_password(password, kDecoySalt);
  refuse(kInvalidCredentials);
}

json::object SignInService::login(std::string_view username, std::string_view password) {
  // Outside the try block, so that an attempt refused during the lock-out is not counted as a
  // further failure.
  lockout_.refuse_while_locked();
  try {
    json::object user = authenticate(username, password);
    user[field::kLastLoginAt] = Clock::iso_utc(Clock::now_ms());
    save_users([&user](const json::value& users) { return users_replacing(users, user); });
    prefs_().set(store::pref::kSignedInUser, user_id(user));
    // Assigned last: if saving the list or the preference throws, the session in memory stays as
    // it was.
    signed_in_ = std::move(user);
  } catch (const std::exception&) {
    lockout_.count_failure();  // the fifth failure answers the lock-out instead
    throw;
  }
  lockout_.count_success();
  return session().get_object();
}

void SignInService::logout() {
  // Memory goes first, so the session has ended here even if removing the key throws.
  signed_in_.reset();
  prefs_().remove(store::pref::kSignedInUser);
}

json::value SignInService::session() const {
  if (!signed_in_) return nullptr;
  return session_json(*signed_in_);
}

json::value SignInService::current_user() const {
  if (!signed_in_) return nullptr;
  return public_user(*signed_in_);
}

std::string SignInService::current_user_id() const {
  return signed_in_ ? user_id(*signed_in_) : std::string();
}

bool SignInService::has_permission(std::string_view permission) const {
  return signed_in_ && user_has_permission(*signed_in_, permission);
}

// The catch-all is what keeps the noexcept promise: reading the fields and hashing can throw,
// which would otherwise end the program.
bool SignInService::is_using_default_password() const noexcept {
  try {
    return signed_in_ && fold_user_name(user_name(*signed_in_)) == "admin" &&
           password_matches(factory_password_, store::text_or_empty(*signed_in_, field::kSalt),
                            store::text_or_empty(*signed_in_, field::kPasswordHash));
  } catch (...) {
    return false;
  }
}

// Without this, a change to one's own role or permissions would not show in session and
// has_permission until the next login or initialize.
void SignInService::refresh_signed_in(const json::object& record) {
  if (signed_in_ && user_id(*signed_in_) == user_id(record)) signed_in_ = record;
}

json::array SignInService::list_users() {
  json::array out;
  // Held in a local because user_records answers pointers into it; its overload for temporaries is
  // deleted.
  const json::value users = stored_users();
  for (const auto* user : user_records(users)) out.emplace_back(public_user(*user));
  return out;
}

json::object SignInService::create_user(const NewUser& user) {
  json::object record;
  save_users([&](const json::value& users) {
    // Built inside the write, so the name is checked for uniqueness against the very list the
    // record is appended to.
    record = make_user(users, user, Clock::now_ms());
    return users_appending(users, record);
  });
  return public_user(record);
}

json::object SignInService::update_user(std::string_view id, const json::object& fields) {
  json::object record;
  // Empty when nobody is signed in; the rules use it to recognise a user changing their own
  // account.
  const std::string acting = current_user_id();
  save_users([&](const json::value& users) {
    record = changed_user(users, existing_user(users, id), fields, acting);
    return users_replacing(users, record);
  });
  refresh_signed_in(record);
  return public_user(record);
}

void SignInService::change_password(std::string_view id, std::string_view password) {
  // A password that is too short is refused before any write begins.
  check_new_password(password);
  json::object record;
  save_users([&](const json::value& users) {
    record = user_with_password(existing_user(users, id), password);
    return users_replacing(users, record);
  });
  // is_using_default_password tests the copy's salt and hash, so the copy needs the new ones.
  refresh_signed_in(record);
}

bool SignInService::owner_password_open() {
  return factory_admin_untouched(stored_users(), factory_password_);
}

void SignInService::set_owner_password(std::string_view password) {
  check_owner_password(password);
  save_users([&](const json::value& users) {
    // Tested again within the write, since an earlier answer of owner_password_open may no longer
    // hold.
    if (!factory_admin_untouched(users, factory_password_))
      throw CommandError(ErrorKind::Denied, "The administrator's password is already chosen");
    for (const auto* user : user_records(users)) {
      if (fold_user_name(user_name(*user)) == "admin")
        return users_replacing(users, user_with_password(*user, password));
    }
    return users_replacing(users, json::object());  // not reached: checked above
  });
}

void SignInService::delete_user(std::string_view id) {
  const std::string acting = current_user_id();
  save_users([&](const json::value& users) {
    // Refuses the acting user's own id, so signed_in_ never has to be cleared after a deletion.
    check_deletable(users, id, acting);
    return users_without(users, id);
  });
}

}  // namespace roomvale::access
