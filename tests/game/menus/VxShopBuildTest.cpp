/*
 * Checks what the shop looks like once it has built itself from its records, and how stored values
 * shape its locks and first selections. The tests build a shop through the shared rig, storing
 * values with preset beforehand where they need them, and then read the cloned objects, the header
 * picture and the store. Tests that click a button call open first, because the build leaves the
 * screen hidden.
 */
#include "game/menus/VxShopRig.hpp"

namespace unveil::game {
namespace {

using testing::GroupSetup;

class VxShopBuildTest : public testing::VxShopTest {};

TEST_F(VxShopBuildTest, BuildsNamedClonesAndHidesTheScreen) {
  // Group 0 has three items with item 1 unlocked, and group 1 has five locked ones, which gives
  // the totalUnlocks of 1 and 0 below.
  build({{3, {1}}, {5}});
  EXPECT_FALSE(shopCanvas->activeSelf()) << "the shop hides its screen once built";
  ScreenObject* content = shop->contentArea.get();
  ASSERT_NE(content->findChild("Group_0"), nullptr);
  ASSERT_NE(content->findChild("Group_1"), nullptr);
  for (int j = 0; j < 5; ++j) EXPECT_EQ(item(1, j).name(), "Item_" + std::to_string(j));
  EXPECT_EQ(&item(0, 2), group(0).findPath("ItemsGrid/Item_2"));
  EXPECT_EQ(group(0).findPath("Title")->get<Text>()->text(), "Group 0") << "each clone keeps its own title";
  EXPECT_EQ(group(1).findPath("Title")->get<Text>()->text(), "Group 1");
  EXPECT_EQ(group(1).findPath("ButtonUnlock/Text")->get<Text>()->text(), "Unlock Random");
  EXPECT_EQ(group(1).findPath("ButtonUnlock/CurrencyIcon/CurrencyText")->get<Text>()->text(), "30");
  EXPECT_EQ(group(1).findPath("ButtonUnlock/CurrencyIcon")->get<Image>()->picturePath(), "UI/IPCoin");
  EXPECT_EQ(shop->shopGroups[1].pricePerUnlock, 30);
  EXPECT_EQ(shop->shopGroups[0].totalUnlocks, 1);
  EXPECT_EQ(shop->shopGroups[1].totalUnlocks, 0);
  EXPECT_EQ(itemState(1, 3).shopGroupIndex, 1);
  EXPECT_EQ(itemState(1, 3).shopItemIndex, 3);
  EXPECT_EQ(itemState(1, 3).playerPrefs, "G1I3");

  // A frame has to pass before children are counted, because the templates are not relied on to be
  // gone until then. While they remain, the counts and sibling positions would be off.
  frames();
  EXPECT_EQ(content->findChild("GroupTemplate"), nullptr) << "the group template is gone after the build";
  EXPECT_EQ(content->childCount(), 2u) << "a clone's place among its siblings is its group index";
  EXPECT_EQ(group(1).findPath("ItemsGrid")->childCount(), 5u) << "the template's copy left each grid";
}

TEST_F(VxShopBuildTest, LockedItemsShowAQuestionMarkAndUnlockedOnesTheirPictureAndFrame) {
  build({{4, {0, 2}}});
  EXPECT_TRUE(looksUnlocked(0, 0));
  EXPECT_TRUE(looksLocked(0, 1));
  EXPECT_TRUE(looksUnlocked(0, 2));
  EXPECT_TRUE(looksLocked(0, 3));
  EXPECT_EQ(framesShown(0), (std::vector<int>{0, 2})) << "every unlocked item shows its frame after the build";
}

TEST_F(VxShopBuildTest, TheStoredLockStateWinsOverTheScenes) {
  struct Case {
    int stored;  // under G0I0; -99 leaves the key absent
    int scene;
    bool unlocked;
  };
  // A stored value above zero unlocks and one of zero or below locks, whatever the scene says. The
  // scene's value decides when the key is absent, as in the first two cases.
  for (const Case c : {Case{-99, 0, false}, Case{-99, 1, true}, Case{1, 0, true}, Case{2, 0, true}, Case{7, 0, true},
                       Case{0, 1, false}, Case{-3, 1, false}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", scene " + std::to_string(c.scene));
    if (c.stored != -99) preset("G0I0", c.stored);
    build({{2, c.scene ? std::vector<int>{0} : std::vector<int>{}}});
    EXPECT_EQ(itemState(0, 0).unlocked(), c.unlocked);
    EXPECT_EQ(c.unlocked ? looksUnlocked(0, 0) : looksLocked(0, 0), true);
  }
}

TEST_F(VxShopBuildTest, TheRememberedItemGoesOnTheHeader) {
  preset("Sel1", 2);
  // Group 0 has no stored index, so index 0 applies and its unlocked item 0 qualifies as well. The
  // header still ends up with item 2 of group 1, so the later group wins.
  build({{3, {0}}, {3, {1, 2}}});
  EXPECT_EQ(headerPicture(), iconOf(1, 2));
  EXPECT_EQ(shop->currentShopItem.get(), &item(1, 2));
  EXPECT_TRUE(selectShown(1, 2));
  EXPECT_EQ(store().getInt("Sel1"), 2);
}

// A stored index that points at a locked item, or past the group's items (the groups changed
// since it was stored), leaves the group without a selection and the header as it was.
TEST_F(VxShopBuildTest, AStoredIndexThatNamesNoUnlockedItemSelectsNothing) {
  // The items run from 0 to 3 with 0 and 3 unlocked: index 1 is locked, 4 is just past the end,
  // 250 is far past it and -1 lies before it. The valid index 3 is the control.
  for (int stored : {1, 3, 4, 250, -1}) {
    SCOPED_TRACE("stored index " + std::to_string(stored));
    preset("Sel0", stored);
    build({{4, {0, 3}}});
    EXPECT_EQ(headerPicture(), stored == 3 ? iconOf(0, 3) : "");
    EXPECT_EQ(shop->currentShopItem.get(), stored == 3 ? &item(0, 3) : nullptr);
    // The record keeps the stored number even when it names no item, so selectIndex must be
    // range-checked before it is used as an index.
    EXPECT_EQ(shop->shopGroups[0].selectIndex, stored);
    EXPECT_EQ(store().getInt("Sel0"), stored) << "the stored choice is left as it was";
  }
}

TEST_F(VxShopBuildTest, ACompleteGroupKeepsItsButtonsUntilAnItemIsSelected) {
  preset("Sel0", 9);  // outside the items: nothing is restored
  build({{2, {0, 1}}});
  open();
  EXPECT_TRUE(unlockButtonShown(0));
  EXPECT_TRUE(group(0).findPath("ButtonRV")->activeSelf());
  item(0, 1).get<Button>()->click();
  EXPECT_FALSE(unlockButtonShown(0));
  EXPECT_FALSE(group(0).findPath("ButtonRV")->activeSelf());
}

TEST_F(VxShopBuildTest, TheRestoreSelectionHidesTheButtonsOfItsCompleteGroup) {
  // Item 0 of group 1 is restored too, but that group still has a locked item, so its button
  // stays.
  build({{2, {0, 1}}, {2, {0}}});
  EXPECT_FALSE(unlockButtonShown(0)) << "index 0 is restored by default and completes the group";
  EXPECT_TRUE(unlockButtonShown(1));
}

TEST_F(VxShopBuildTest, ALaterSelectionHidesOnlyThePreviousItemsFrame) {
  preset("Sel0", 1);
  build({{4, {0, 1, 2}}});
  open();
  EXPECT_EQ(framesShown(0), (std::vector<int>{0, 1, 2}));
  item(0, 2).get<Button>()->click();
  EXPECT_EQ(framesShown(0), (std::vector<int>{0, 2}));
  EXPECT_EQ(headerPicture(), iconOf(0, 2));
  EXPECT_EQ(store().getInt("Sel0"), 2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"Select"});
  EXPECT_EQ(store().getInt("CurrentIP"), 100) << "selecting an unlocked item costs nothing";
}

TEST_F(VxShopBuildTest, AnItemWithoutAGameIconIsNeverSelected) {
  build({{3, {0, 2}, {1}}});  // item 0 is restored as the selection (index 0 by default)
  open();
  ASSERT_EQ(headerPicture(), iconOf(0, 0));
  // A single candidate unlocks within the call, so the results can be checked without advancing
  // the engine.
  shop->UnlockRandom(group(0));  // item 1 is the only candidate
  EXPECT_TRUE(looksUnlocked(0, 1));
  EXPECT_EQ(headerPicture(), iconOf(0, 0)) << "the header keeps the icon it had";
  EXPECT_EQ(store().getInt("Sel0"), 0);
  EXPECT_FALSE(selectShown(0, 1));
  EXPECT_FALSE(selectShown(0, 0)) << "the previous selection's frame goes all the same";
  // Item 0 lost its frame as the previous selection and item 1 never got one, which leaves item 2
  // with the frame it has had since the build.
  EXPECT_EQ(framesShown(0), std::vector<int>{2});
}

TEST_F(VxShopBuildTest, EveryItemWritesTheDiagnosticLine) {
  build({{3}, {2}});
  const auto all = engine->log().allCaptured();
  // build ends by draining the log, so lines written while building are counted through
  // allCaptured and not logTexts. One line per item gives 3 + 2 = 5.
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const LogLine& l) { return l.text == "groupTrailsPrice"; }), 5);
  ASSERT_NE(shop->itemObject(1, 0), nullptr);
  shop->UnlockRV(shop->itemObject(1, 0));
  EXPECT_EQ(logTexts(), std::vector<std::string>{"RV_Unlock"});

  // The badge operation answers a scene control and changes nothing.
  EXPECT_EQ(testing::callOperation(*engine, "VxShop.InvokeCheckBackgroundsBadge"), "");
  EXPECT_TRUE(logTexts().empty());
  EXPECT_EQ(store().getInt("CurrentIP"), 100);
  EXPECT_TRUE(looksLocked(1, 0));
}

TEST_F(VxShopBuildTest, TheRowIsAsWideAsItsGroupsAndGaps) {
  build({{1}, {1}, {1}});
  // Three groups of the template's width of 1080 and the two gaps of 40 between them make 3320.
  // The rig creates the row only 10 wide, so this width is the shop's own doing.
  EXPECT_FLOAT_EQ(shop->contentAreaSize, 40 * 2 + 1080 * 3);
  EXPECT_FLOAT_EQ(shop->contentArea->worldRect().w, 40 * 2 + 1080 * 3);
}

}  // namespace
}  // namespace unveil::game
