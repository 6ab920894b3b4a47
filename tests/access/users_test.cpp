// Adding, changing and removing users: the rules the users panel relies on.
#include <regex>

#include "core/common/clock.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/user.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;

class UsersTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    // The first account may manage users, so tests that need a weaker caller have to switch
    // themselves.
    sign_in_as_admin();
  }
  // The refusal of a call that must be refused as invalid; the users stay as they were.
  std::string refusal(const std::string& name, const json::object& args) {
    const json::array before = stored_users();
    const auto answer = call(name, args);
    EXPECT_FALSE(answer.ok) << name;
    // A missing permission would give Denied, so a test running as the wrong user fails here
    // instead of passing for the wrong reason.
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << answer.error;
    // Compares the full records, hashes and salts included, so a partly applied change is noticed.
    EXPECT_EQ(stored_users(), before);
    return answer.error;
  }
  json::object new_user(const std::string& username, const std::string& password = "pass1234",
                        const std::string& role = "receptionist", json::array custom = {}) {
    return {{"username", username},
            {"displayName", ""},
            {"password", password},
            {"role", role},
            {"customPermissions", custom}};
  }
};

TEST_F(UsersTest, ANewUserIsStoredWithItsOwnSaltAndAnswersWithoutIt) {
  // The password is three code points, but four UTF-16 units and six UTF-8 bytes. Since it is
  // accepted, the minimum of 4 is not counted in code points.
  const auto user = ok("users_create", new_user("  Front Desk ", "ab😀", "receptionist",
                                                {"view_finance", "view_finance"}))
                        .as_object();
  // The whole id has to match: "u_", digits, an underscore and five lower-case letters or digits.
  // The first account's fixed id does not have this form.
  EXPECT_TRUE(
      std::regex_match(std::string(user.at("id").as_string()), std::regex("u_[0-9]+_[0-9a-z]{5}")));
  // Spaces around the name are cut and its case is kept. The empty display name then falls back to
  // this trimmed name.
  EXPECT_EQ(user.at("username"), "Front Desk");
  EXPECT_EQ(user.at("displayName"), "Front Desk");
  // The permission was passed twice and is stored once.
  EXPECT_EQ(user.at("customPermissions"), json::array({"view_finance"}));
  EXPECT_EQ(user.at("isActive"), true);
  EXPECT_EQ(user.at("createdAt"), json::value(Clock::iso_utc(now())));

  const auto stored = stored_users().back().as_object();
  EXPECT_EQ(stored.at("salt").as_string().size(), 32u);
  EXPECT_NE(stored.at("salt"), stored_users()[0].at("salt"));
  const auto session = ok("auth_login", {{"username", "front desk"}, {"password", "ab😀"}});
  // The order counts in this comparison: the three permissions of the receptionist role come
  // first, then the custom one.
  EXPECT_EQ(session.at("permissions"),
            json::array({"view_reception", "edit_booking", "view_billing", "view_finance"}));

  // The session now belongs to the receptionist, who may not create users.
  sign_in_as_admin();
  // With no custom permissions the field is left out instead of being an empty list.
  EXPECT_FALSE(ok("users_create", new_user("Bar", "pass1234", "admin"))
                   .as_object()
                   .contains("customPermissions"));
}

TEST_F(UsersTest, CreationRefusesTakenNamesShortPasswordsAndUnknownGrants) {
  ok("users_create", new_user("front desk"));
  struct Case {
    json::object args;
    const char* error;
  };
  // Names are compared without regard to case or outer spaces, but the message quotes the name as
  // typed, which is why " ADMIN" keeps its space.
  for (const auto& c : {
           Case{new_user("Front Desk"), "Username \"Front Desk\" is already taken"},
           Case{new_user(" ADMIN"), "Username \" ADMIN\" is already taken"},
           Case{new_user("   "), "Username is required"},
           Case{new_user("cook", "abc"), "Password must be at least 4 characters"},
           Case{new_user("cook", ""), "Password must be at least 4 characters"},
           Case{new_user("cook", "pass1234", "owner"), "Unknown role: owner"},
           Case{new_user("cook", "pass1234", "manager", {"view_finance", "fly"}),
                "Unknown permission: fly"},
       }) {
    // No row stores anything, so the name "cook" is still free for each row that uses it.
    EXPECT_EQ(refusal("users_create", c.args), c.error);
  }
}

TEST_F(UsersTest, OnlyTheEditableFieldsChange) {
  const std::string id = create_user("cook", "receptionist");
  struct Case {
    json::object fields;
    const char* error;
  };
  // One bad field refuses the whole update: the display name sent along with lastLoginAt must not
  // be changed either. The same holds for a list with one known and one unknown permission.
  for (const auto& c : {
           Case{{{"passwordHash", "00"}}, "users_update: field 'passwordHash' cannot be changed"},
           Case{{{"salt", "00"}}, "users_update: field 'salt' cannot be changed"},
           Case{{{"username", "chef"}}, "users_update: field 'username' cannot be changed"},
           Case{{{"id", "u_1"}}, "users_update: field 'id' cannot be changed"},
           Case{{{"displayName", "Chef"}, {"lastLoginAt", ""}},
                "users_update: field 'lastLoginAt' cannot be changed"},
           Case{{{"isActive", "no"}}, "users_update: field 'isActive' must be true or false"},
           Case{{{"customPermissions", "view_finance"}},
                "users_update: field 'customPermissions' must be a list"},
           Case{{{"customPermissions", {"view_finance", "fly"}}}, "Unknown permission: fly"},
           Case{{{"role", "owner"}}, "Unknown role: owner"},
       }) {
    EXPECT_EQ(refusal("users_update", {{"id", id}, {"fields", c.fields}}), c.error);
  }
  // With no fields that could be refused, the answer has to come from looking up the id.
  EXPECT_EQ(refusal("users_update", {{"id", "u_nobody"}, {"fields", json::object{}}}),
            "User not found");

  // Four changes in one call. The blank display name falls back to the username, and the empty
  // list removes the custom permissions altogether.
  const auto updated = ok("users_update", {{"id", id},
                                           {"fields",
                                            {{"displayName", "  "},
                                             {"role", "manager"},
                                             {"customPermissions", json::array()},
                                             {"isActive", false}}}});
  EXPECT_EQ(updated.at("displayName"), "cook");
  EXPECT_EQ(updated.at("role"), "manager");
  EXPECT_FALSE(updated.as_object().contains("customPermissions"));
  EXPECT_EQ(stored_users().back().at("isActive"), false);
}

TEST_F(UsersTest, ChangingTheSignedInUserChangesTheSession) {
  // The manager needs manage_users here, since the commands below are called by this user on their
  // own account.
  const std::string id = sign_in_as("manager", {"manage_users"});
  // The new list replaces the old one, so manage_users is repeated. Without it the password change
  // further down would be refused.
  ok("users_update",
     {{"id", id},
      {"fields",
       {{"displayName", "Asha"}, {"customPermissions", {"manage_users", "view_restaurant"}}}}});
  // There is no new sign-in in between, so the running session itself must have taken over the
  // change.
  const auto session = ok("auth_current_user");
  EXPECT_EQ(session.at("user").at("displayName"), "Asha");
  const auto& granted = session.at("permissions").as_array();
  EXPECT_NE(std::find(granted.begin(), granted.end(), json::value("view_restaurant")),
            granted.end());

  ok("users_change_password", {{"id", id}, {"password", "newpass"}});
  ok("users_update",
     {{"id", id}, {"fields", {{"displayName", "Asha R"}}}});  // an update keeps the new password
  ok("auth_logout");
  ok("auth_login", {{"username", "user_manager"}, {"password", "newpass"}});
}

TEST_F(UsersTest, NobodyDeactivatesOrRemovesThemselves) {
  // The first account is also the last superadmin, so both rules apply here, and the one about
  // one's own account answers first. The same goes for the deletion.
  EXPECT_EQ(refusal("users_update", {{"id", kFirstAccount}, {"fields", {{"isActive", false}}}}),
            "Cannot deactivate your own account");
  EXPECT_EQ(refusal("users_delete", {{"id", kFirstAccount}}), "You cannot delete your own account");
  EXPECT_EQ(refusal("users_delete", {{"id", "u_nobody"}}), "User not found");
}

TEST_F(UsersTest, TheLastActiveSuperadminStaysOne) {
  // Someone who may manage users without being a superadmin acts on the first account.
  sign_in_as("manager", {"manage_users"});
  const json::object first{{"id", kFirstAccount}};
  // Works on a copy, so that first stays without fields and can be passed to users_delete as it
  // is.
  auto with_fields = [&](json::object fields) {
    json::object args = first;
    args["fields"] = std::move(fields);
    return args;
  };
  // The caller is another user, so the rule about one's own account does not apply and the one
  // about the last superadmin is reached.
  EXPECT_EQ(refusal("users_update", with_fields({{"isActive", false}})),
            "Cannot deactivate the last superadmin");
  EXPECT_EQ(refusal("users_update", with_fields({{"role", "admin"}})),
            "Cannot change the role of the last superadmin");
  EXPECT_EQ(refusal("users_delete", first), "Cannot delete the last superadmin account");

  // An inactive superadmin does not count, and may go while an active one remains.
  const auto spare = ok("users_create", new_user("spare", "pass1234", "superadmin")).at("id");
  // Allowed because the first account is still an active superadmin. It leaves the spare one
  // unable to stand in for it.
  ok("users_update", {{"id", spare}, {"fields", {{"isActive", false}}}});
  EXPECT_EQ(refusal("users_delete", first), "Cannot delete the last superadmin account");
  ok("users_delete", {{"id", spare}});
  // The first account and the manager who is signed in.
  EXPECT_EQ(stored_users().size(), 2u);

  // With a second active superadmin the first account may go.
  ok("users_create", new_user("owner", "pass1234", "superadmin"));
  // The same call was refused above. It passes now because "owner" is an active superadmin.
  ok("users_update", with_fields({{"isActive", false}}));
  ok("users_delete", first);
}

TEST_F(UsersTest, PasswordChangesCheckLengthBeforeTheUser) {
  // Both parts are wrong here, and the length is what gets reported. "abcd" below has exactly the
  // 4 characters required, so there the missing user is reported.
  EXPECT_EQ(refusal("users_change_password", {{"id", "u_nobody"}, {"password", "abc"}}),
            "Password must be at least 4 characters");
  EXPECT_EQ(refusal("users_change_password", {{"id", "u_nobody"}, {"password", "abcd"}}),
            "User not found");
  const std::string id = create_user("cook", "receptionist");
  const auto old_salt = stored_users().back().at("salt");
  ok("users_change_password", {{"id", id}, {"password", "abcd"}});
  // A password change also makes a new salt and does not reuse the old one.
  EXPECT_NE(stored_users().back().at("salt"), old_salt);
  ok("auth_login", {{"username", "cook"}, {"password", "abcd"}});
}

TEST_F(UsersTest, ARoleOutsideTheTableGrantsNothingButCustomPermissionsStillCount) {
  json::array users = stored_users();
  // A copy of the first account's record brings its hash and salt along, so the factory password
  // also works for "odd".
  json::object odd = users[0].as_object();
  odd["id"] = "u_odd";
  odd["username"] = "odd";
  odd["role"] = "owner";
  odd["customPermissions"] = json::array({"view_finance"});
  users.push_back(odd);
  // Saved straight to the store, because users_create refuses an unknown role.
  store_->save(store::key::kUsers, users);

  const auto session = ok("auth_login", {{"username", "odd"}, {"password", kFactoryPassword}});
  // The unknown role adds nothing and does not stop the sign-in, so only the custom permission is
  // left.
  EXPECT_EQ(session.at("permissions"), json::array({"view_finance"}));
  // Copying a superadmin's record gives no rights by itself: without manage_users the gate
  // refuses.
  EXPECT_EQ(call("users_list").kind, ErrorKind::Denied);
}

}  // namespace
}  // namespace roomvale::access::testing
