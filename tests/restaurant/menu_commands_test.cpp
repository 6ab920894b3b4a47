// The Menu tab's commands: items with their stock links, removal, the menu
// categories and the stock requirement of order lines.
#include <gtest/gtest.h>

#include "tests/restaurant/restaurant_test_env.hpp"

namespace roomvale::restaurant::testing {
namespace {

namespace key = store::key;

// Drives the menu commands through a signed-in session and compares three things: the record or
// list each command returns, what the store then holds, and the newest audit entry. The helpers
// start from one complete argument set and vary it, so a test names just the fields it cares
// about. Later steps use ids returned by earlier ones and list contents built up on the way, so
// the order of calls within a test matters.
class MenuCommandsTest : public RestaurantTest {
 protected:
  // An empty id asks for a new item; putting an existing id there turns the same arguments into an
  // edit. The null tax, empty stock id and empty recipe stand for fields left blank in the editor.
  json::object item_args(const std::string& name, const std::string& category = "Mains") {
    return {{"id", ""},
            {"name", name},
            {"category", category},
            {"price", 120},
            {"taxPercent", nullptr},
            {"linkMode", "simple"},
            {"inventoryItemId", ""},
            {"recipe", json::array{}}};
  }
  json::object save(json::object args) { return ok("menu_item_save", args).as_object(); }
  // The simple link stays empty here, so the recipe is the item's one route to stock.
  json::object recipe_item(const std::string& name, json::array recipe) {
    auto args = item_args(name);
    args["linkMode"] = "recipe";
    args["recipe"] = std::move(recipe);
    return save(args);
  }
  // Keeps linkMode at "simple", the mode in which inventoryItemId counts; in recipe mode it would
  // be dropped.
  json::object linked_item(const std::string& name, const json::value& stock_id) {
    auto args = item_args(name);
    args["inventoryItemId"] = stock_id;
    return save(args);
  }
};

TEST_F(MenuCommandsTest, SavedItemsKeepWhatTheEditorMeans) {
  // Outer blanks are trimmed from the name, and a category of blanks alone falls back to "Other".
  auto args = item_args("  Dal Tadka ", " ");
  // A null price is accepted and stored as 0, while a negative one is refused in
  // BadItemsAreRefused.
  args["price"] = nullptr;
  const auto created = save(args);
  // Comparing the whole object also proves which keys are absent: the blank tax, stock link and
  // recipe leave nothing behind in the record. The id is generated, so it is taken from the result
  // itself.
  EXPECT_EQ(created, json::object({{"id", created.at("id")},
                                   {"name", "Dal Tadka"},
                                   {"category", "Other"},
                                   {"price", 0},
                                   {"isActive", true}}));
  EXPECT_EQ(created.at("id").as_string().subview(0, 5), "menu_");
  EXPECT_EQ(newest_audit().at("summary"), "Menu item created: Dal Tadka");
  EXPECT_EQ(newest_audit().at("metadata").at("menuItemId"), created.at("id"));

  // Recipe rows without an item or with no quantity are dropped; an edit
  // keeps the removed flag and replaces the record in place.
  ok("menu_item_set_active", {{"id", created.at("id")}, {"active", false}});
  EXPECT_EQ(newest_audit().at("summary"), "Menu item disabled: Dal Tadka");
  args = item_args("Dal Tadka", "Mains");
  args["id"] = created.at("id");
  // Zero is a real rate and must be stored, unlike null, which leaves the key out.
  args["taxPercent"] = 0;
  args["linkMode"] = "recipe";
  args["inventoryItemId"] = "rstk_ignored";
  // Of these four rows just the first has both an item and a quantity above zero, so one row
  // survives.
  args["recipe"] = json::array{json::object{{"inventoryItemId", "rstk_1"}, {"qty", 0.25}},
                               json::object{{"inventoryItemId", ""}, {"qty", 1}},
                               json::object{{"inventoryItemId", "rstk_2"}, {"qty", 0}},
                               json::object{{"inventoryItemId", "rstk_3"}, {"qty", nullptr}}};
  const auto edited = save(args);
  EXPECT_EQ(edited.at("taxPercent"), 0);
  EXPECT_FALSE(edited.contains("inventoryItemId"));
  EXPECT_EQ(edited.at("recipe"),
            json::array({json::object{{"inventoryItemId", "rstk_1"}, {"qty", 0.25}}}));
  EXPECT_EQ(edited.at("isActive"), false);
  EXPECT_EQ(list(key::kMenuItems), json::array({edited}));

  // Dal Tadka must be active again for the activeCount of 2 further down, which counts it together
  // with Water.
  ok("menu_item_set_active", {{"id", created.at("id")}, {"active", true}});
  EXPECT_EQ(newest_audit().at("action"), "restore");

  // A negative quantity drops its row too. In recipe mode the emptied recipe is still stored as an
  // empty array, where a simple item has no recipe key.
  const auto empty_recipe =
      recipe_item("Water", json::array{json::object{{"inventoryItemId", "x"}, {"qty", -1}}});
  EXPECT_EQ(empty_recipe.at("recipe"), json::array{});
  const auto menu = ok("menu_list").as_object();
  // The number in brackets counts the rows that were kept, so a recipe with none shows the same
  // dash as an item without a link.
  EXPECT_EQ(menu.at("items").at(0).at("stockLink"), "Recipe (1)");
  EXPECT_EQ(menu.at("items").at(1).at("stockLink"), "—");
  EXPECT_EQ(menu.at("defaultTaxPercent"), 5);
  EXPECT_EQ(menu.at("activeCount"), 2);
}

TEST_F(MenuCommandsTest, BadItemsAreRefused) {
  // Changes one field of otherwise valid arguments, so a refusal can be traced to that field
  // alone.
  const auto with = [&](const char* field, json::value value) {
    auto args = item_args("Lassi");
    args[field] = std::move(value);
    return args;
  };
  // The malformed recipe row is refused although linkMode is still "simple", so the shape of the
  // rows is checked whichever mode is chosen.
  const struct {
    json::object args;
    const char* error;
  } cases[] = {
      {with("name", " "), "Item name required"},
      {with("price", -1), "Enter a valid price"},
      {with("taxPercent", -5), "Enter a valid tax rate"},
      {with("linkMode", "both"), "linkMode must be simple or recipe"},
      {with("id", "menu_gone"), "Menu item not found"},
      {with("recipe", json::array{"rstk_1"}),
       "Recipe rows need an inventoryItemId text and a qty number"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal("menu_item_save", c.args), c.error);
  // The arguments are valid this time, so the missing permission is the sole reason to refuse.
  sign_in_as("receptionist", {"view_restaurant"});
  refusal("menu_item_save", item_args("Lassi"), ErrorKind::Denied);
}

TEST_F(MenuCommandsTest, CategoryChangesReachTheItemsThatNameThem) {
  ok("menu_category_add", {{"name", "Starters"}});
  auto categories = ok("menu_category_add", {{"name", "Main Course"}}).as_array();
  EXPECT_EQ(newest_audit().at("summary"), "Menu category added: Main Course");
  // Names are compared without regard to case, so this clashes with "Main Course".
  EXPECT_EQ(refusal("menu_category_add", {{"name", "main course"}}), "Category already exists");
  save(item_args("Paneer Tikka", "Main Course"));
  const auto naan = save(item_args("Naan", "Main Course"));
  // "Sweets" is not a stored category; saving an item does not require one.
  save(item_args("Kulfi", "Sweets"));
  ok("menu_item_set_active", {{"id", naan.at("id")}, {"active", false}});

  const json::value main_id = categories.at(1).at("id");
  ok("menu_category_rename", {{"id", main_id}, {"name", "Mains"}});
  for (const auto& item : list(key::kMenuItems))
    EXPECT_NE(item.at("category"), "Main Course") << "removed items are renamed too";
  EXPECT_EQ(newest_audit().at("summary"), "Renamed category \"Main Course\" → \"Mains\"");

  // Deleting leaves the text, which then follows the real categories.
  categories = ok("menu_category_delete", {{"id", main_id}}).as_array();
  EXPECT_EQ(categories.size(), 1u);
  // Counts Paneer Tikka and the disabled Naan.
  EXPECT_EQ(newest_audit().at("metadata").at("itemsAffected"), 2);
  EXPECT_EQ(list(key::kMenuItems).at(0).at("category"), "Mains");
  const auto menu = ok("menu_list").as_object();
  // Starters is the one stored category left; Mains and Sweets come from the text on the items.
  EXPECT_EQ(menu.at("effectiveCategories"), json::array({"Starters", "Mains", "Sweets"}));
  EXPECT_EQ(menu.at("categoryCounts").at("Mains"), 2);
}

TEST_F(MenuCommandsTest, MovingACategoryRenumbersTheWholeList) {
  for (const char* name : {"A", "B", "C"}) ok("menu_category_add", {{"name", name}});
  json::array stored = list(key::kMenuCategories);
  // Without its number A falls behind the others, so the list reads B, C, A. Moving C up one place
  // then gives C, B, A.
  stored[0].as_object().erase("sortOrder");  // sorts last, as 999
  store_->save(key::kMenuCategories, stored);
  const std::string c_id(stored[2].at("id").as_string());

  const auto moved = ok("menu_category_move", {{"id", c_id}, {"direction", "up"}}).as_array();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < moved.size(); ++i) {
    names.emplace_back(moved[i].at("name").as_string());
    // Positions are rewritten as 1, 2, 3 for the full list, which also gives A a number again.
    EXPECT_EQ(moved[i].at("sortOrder"), i + 1);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));
  // A move that changes nothing must not write, so the database text has to stay identical.
  const std::string before = read_db();
  ok("menu_category_move", {{"id", c_id}, {"direction", "up"}});  // already first
  EXPECT_EQ(read_db(), before);
  refusal("menu_category_move", {{"id", c_id}, {"direction", "left"}});
}

TEST_F(MenuCommandsTest, StockRequirementAddsRecipesAndLinksPerStockItem) {
  const auto rice = stock_item("Rice");
  const auto ghee = stock_item("Ghee");
  const auto biryani = recipe_item(
      "Biryani", json::array{json::object{{"inventoryItemId", rice.at("id")}, {"qty", 0.25}},
                             json::object{{"inventoryItemId", ghee.at("id")}, {"qty", 0.5}}});
  const auto plain_rice = linked_item("Plain rice", rice.at("id"));
  const auto removed = linked_item("Old rice", rice.at("id"));
  // A disabled item can still be on an order, so its stock link must keep counting.
  ok("menu_item_set_active", {{"id", removed.at("id")}, {"active", false}});
  const auto unlinked = save(item_args("Salad"));

  const auto line = [](const json::value& id, double qty) {
    return json::object{{"menuItemId", id}, {"qty", qty}};
  };
  const std::string rice_id(rice.at("id").as_string()), ghee_id(ghee.at("id").as_string());
  // Three biryanis need 3 × 0.25 = 0.75 rice and 3 × 0.5 = 1.5 ghee. Two biryanis and one plain
  // rice share the rice entry: 0.5 + 1 = 1.5. Unknown and unlinked items add nothing and do not
  // fail the call. The quantities are exact in binary, so plain equality holds.
  const struct {
    json::array lines;
    json::object need;
  } cases[] = {
      {{line(biryani.at("id"), 3)}, {{rice_id, 0.75}, {ghee_id, 1.5}}},
      {{line(biryani.at("id"), 2), line(plain_rice.at("id"), 1)}, {{rice_id, 1.5}, {ghee_id, 1}}},
      {{line(removed.at("id"), 2), line("menu_vanished", 4), line(unlinked.at("id"), 1)},
       {{rice_id, 2}}},
      {{}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ok("menu_stock_requirement", {{"lines", c.lines}}), c.need)
        << json::serialize(c.lines);
  // A line without a menuItemId is malformed and refused, unlike one whose id matches no item.
  refusal("menu_stock_requirement", {{"lines", json::array{json::object{{"qty", 1}}}}});
}

}  // namespace
}  // namespace roomvale::restaurant::testing
