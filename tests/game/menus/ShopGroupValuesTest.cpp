/*
 * Checks how the nested shopGroups value of a VxShop is read from scene text. Each test wraps a
 * groups literal in a one-object scene and parses it; the good one is then instantiated and its
 * fields read back from the component, while the bad ones must yield no scene and an exact first
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/TestFiles.hpp"
#include "game/menus/VxShop.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"

namespace unveil::game {
namespace {

// The grouped shop's groups and items as a scene writes them: each group's values together.
class ShopGroupValuesTest : public testing::GameTest {
 protected:
  // The groups text lands on the third line of the generated file, which is why the expected
  // errors all start with scenes/Shop.toml:3. Errors are cleared first, so front() belongs to this
  // call.
  std::optional<SceneDescription> parse(const std::string& groups) {
    errors.clear();
    return parseSceneFile("[[object]]\npath = \"Shop\"\nVxShop = { shopGroups = " + groups + " }\n", "scenes/Shop.toml",
                          engine->components(), errors);
  }
  std::vector<std::string> errors;
};

TEST_F(ShopGroupValuesTest, AGroupAndItsItemsReadAsWritten) {
  auto scene = parse(
      "[{ title = \"Relics\", playerPrefs = \"SelectedRelic\", currencyPrefs = \"Crystals\", currencyIcon = "
      "\"UI/IPCoin\", "
      "shopItems = [{ icon = \"Icons/4\", gameIcon = \"Icons/4\", playerPrefs = \"Item0004\" }, "
      "{ icon = \"Icons/25\", playerPrefs = \"Item0025\", lockState = 1 }] }]");
  // The streamed message is evaluated only on failure, so front() is not called on the empty list
  // of a successful parse.
  ASSERT_TRUE(scene) << errors.front();
  engine->scenes().instantiate(*scene, world());
  const auto& groups = world().find("Shop", true)->get<VxShop>()->shopGroups;
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].title, "Relics");
  EXPECT_EQ(groups[0].playerPrefs, "SelectedRelic");
  EXPECT_EQ(groups[0].currencyPrefs, "Crystals");
  ASSERT_NE(groups[0].currencyIcon, nullptr);
  EXPECT_EQ(groups[0].currencyIcon->path(), "UI/IPCoin");
  ASSERT_EQ(groups[0].shopItems.size(), 2u);
  EXPECT_EQ(groups[0].shopItems[0].icon->path(), "Icons/4");
  EXPECT_NE(groups[0].shopItems[0].gameIcon, nullptr);
  EXPECT_EQ(groups[0].shopItems[1].gameIcon, nullptr) << "a collectable only";
  EXPECT_EQ(groups[0].shopItems[1].lockState, 1);
  EXPECT_EQ(groups[0].shopItems[1].playerPrefs, "Item0025");
}

TEST_F(ShopGroupValuesTest, AMistakeNamesTheGroupTheItemAndTheKey) {
  // Positions in the messages count from 1 at both levels: the second item of the second group
  // reads "item 2: shopItems: item 2".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[{ titel = \"Relics\" }]", "scenes/Shop.toml:3: Shop: VxShop.shopGroups: item 1: unknown key titel"},
      {"[{ title = 4 }]",
       "scenes/Shop.toml:3: Shop: VxShop.shopGroups: item 1: title: expects a text in quotes, got an integer"},
      {"[{}, { shopItems = [{ icon = \"Icons/1\" }, { lockState = 2 }] }]",
       "scenes/Shop.toml:3: Shop: VxShop.shopGroups: item 2: shopItems: item 2: lockState: out of range 0 .. 1"},
      {"[{ shopItems = [{ icon = \"../secret\" }] }]",
       "scenes/Shop.toml:3: Shop: VxShop.shopGroups: item 1: shopItems: item 1: icon: '../secret' is not a resource "
       "path "
       "(relative, '/'-separated, no '..')"},
      {"[\"Relics\"]",
       "scenes/Shop.toml:3: Shop: VxShop.shopGroups: item 1: expects a table { key = value, … }, got a text"},
  };
  for (const auto& [groups, expected] : cases) {
    EXPECT_FALSE(parse(groups)) << groups;
    // An ASSERT, because front() on an empty vector in the next check would be undefined.
    ASSERT_FALSE(errors.empty()) << groups;
    EXPECT_EQ(errors.front(), expected) << groups;
  }
}

}  // namespace
}  // namespace unveil::game
