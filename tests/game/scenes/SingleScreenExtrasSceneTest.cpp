/*
 * Plays the shop, the key deal, the floating power-ups, the win sequence and the header icon
 * against a running engine. A test that needs a certain player writes that state into the store
 * first and then calls load(), because the scene takes it up as it starts. load() also fills gc
 * and shop, which stay null until then. Input goes in through tap() and drag(), which step frames
 * of 1/60 s, while longer waits use advance(). Results are read back from the store, the scene's
 * objects and the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameRigs.hpp"
#include "game/menus/VxShop.hpp"
#include "game/menus/VxShopItem.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/single_screen/PowerUp.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

// The SingleScreen scene (extras included) on the shipped content and settings, played through
// the event system the way a finger would.
class SingleScreenExtrasTest : public ::testing::Test {
 protected:
  SingleScreenExtrasTest() { engine = testing::shippedSingleScreenEngine(); }
  // The world is emptied while the engine is still whole: members are destroyed only after this
  // body has run.
  ~SingleScreenExtrasTest() override { engine->world().clear(); }

  // Fills gc and shop afresh on each call, since they point into the scene just loaded; a test
  // that loads twice must not keep copies from before. The asserts end only this helper, not the
  // test that called it.
  void load() {
    engine->world().loadScene("SingleScreen");
    frames();
    gc = engine->world().findComponent<GameController>(true);
    shop = engine->world().findComponent<VxShop>(true);
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(shop, nullptr);
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  PlayerStore& store() { return engine->store(); }
  // The lookup takes in hidden objects too, which lets shown() answer false for a closed panel
  // instead of failing to find it.
  ScreenObject& named(std::string_view path) {
    ScreenObject* o = engine->world().findPath(path, true);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  bool shown(std::string_view path) { return named(path).activeInHierarchy(); }
  // A press and release on the object's centre; fails when something else takes the press.
  void tap(std::string_view path) {
    const Vec2 at = named(path).worldRect().center();
    // The event system is asked who would take a press here before one is sent, so a covered
    // button fails with the name of what covers it. A child counts as the object itself, as a
    // label lying on its button may be what is hit.
    ScreenObject* taker = engine->events().hitTest(engine->world(), at);
    ASSERT_TRUE(taker && (taker == &named(path) || taker->isDescendantOf(named(path))))
        << path << " is covered by " << (taker ? taker->path() : "nothing");
    // Press and release fall in separate frames, and one more frame runs after the release so that
    // its effects can be checked as soon as tap() returns.
    engine->events().pointerDown(at);
    frames();
    engine->events().pointerUp(at);
    frames();
  }
  void drag(Vec2 from, Vec2 to, int steps = 12) {
    engine->events().pointerDown(from);
    frames();
    // Counting from 1 skips the start, already pressed, and makes the last move land exactly on
    // the end (t = 12/12 = 1). From x 900 to 250 in 12 steps, the finger moves about 54 units a
    // frame.
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      engine->events().pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frames();
    }
    engine->events().pointerUp(to);
    frames();
  }
  std::string text(std::string_view path) { return named(path).get<Text>()->text(); }
  // Takes the captured lines out of the log, so a bare call before an action drops older lines and
  // the next call returns just what the action wrote.
  std::vector<std::string> logTexts() { return unveil::testing::takeLogTexts(*engine); }
  // Must come before load(): with isOnBoarding set the scene opens on the menu, without it on the
  // onboarding panel.
  void knownPlayer(int ip) {
    store().setInt("isOnBoarding", 1);
    store().setString("PlayerName", "Ariadne");
    store().setInt("CurrentIP", ip);
  }

  std::unique_ptr<Engine> engine;
  GameController* gc = nullptr;
  VxShop* shop = nullptr;
};

// A double tap on Play or on Shop: the second tap must not type a letter on the game panel
// nor press the shop's Close, which sit where Play and Shop were.
TEST_F(SingleScreenExtrasTest, TheSecondTapOfADoubleTapStaysOffTheOpenedPanel) {
  knownPlayer(100);
  load();
  // Off the centre, where a letter tile lies under Play (its centre falls between two tiles)
  // and where Close lies under Shop.
  auto doubleTap = [&](std::string_view path, Vec2 offset) {
    // The point is worked out once, before the first tap, so the second lands on the same spot
    // although another panel now lies there. tap() would not do: it looks the object up again and
    // fails when something covers it.
    const Vec2 at = named(path).worldRect().center() + offset;
    for (int i = 0; i < 2; ++i) {
      engine->events().pointerDown(at);
      frames();
      engine->events().pointerUp(at);
      frames();
    }
  };
  doubleTap("LoadGame", {-60, 0});
  ASSERT_TRUE(shown("GameCanvas"));
  EXPECT_EQ(gc->PlayerAnswerText->text(), "") << "no letter was typed";
  gc->BackButton();
  frames(30);
  doubleTap("ShopButton", {60, 0});
  EXPECT_TRUE(shown("ShopCanvas")) << "the shop stays open";
  // The second press of the double tap came two frames after the first and left the shop open.
  // After these 30 frames, half a second, a tap must count again.
  frames(30);
  tap("CloseShop");
  EXPECT_FALSE(shown("ShopCanvas")) << "a tap of its own closes it";
}

TEST_F(SingleScreenExtrasTest, TheShopIsBuiltHiddenAndPutsTheRememberedIconOnTheHeader) {
  knownPlayer(100);
  store().setInt("Item0005", 1);
  store().setInt("SelectedBeast", 2);  // icon 5 is the third beast
  load();
  EXPECT_FALSE(shown("ShopCanvas"));
  EXPECT_TRUE(shown("MenuCanvas"));
  EXPECT_EQ(gc->playerIcon->picturePath(), "Icons/5");
  tap("ShopButton");
  EXPECT_TRUE(shown("ShopCanvas"));
  // Slots count from 0, so the stored choice 2 is Item_2, the third beast, and its picture matches
  // the header's.
  EXPECT_EQ(named("Group_0/ItemsGrid/Item_2/Item").get<Image>()->picturePath(), "Icons/5");
  EXPECT_EQ(text("Group_0/ItemsGrid/Item_3/Text"), "?");
  EXPECT_EQ(text("Group_0/GroupTitle"), "Beasts");
  EXPECT_EQ(text("Group_3/GroupTitle"), "Mysteries");
  tap("CloseShop");
  EXPECT_FALSE(shown("ShopCanvas"));
  EXPECT_TRUE(shown("MenuCanvas"));
}

TEST_F(SingleScreenExtrasTest, TheShippedShopHasGroupsOfBothCurrenciesAndCollectables) {
  load();
  ASSERT_GE(shop->shopGroups.size(), 3u);
  // Each flag turns true once a single group or item fits and stays so; the shop as a whole needs
  // one of each kind, not each group.
  bool ipGroup = false;
  bool otherGroup = false;
  bool collectable = false;
  for (const ShopGroup& group : shop->shopGroups) {
    EXPECT_GE(group.shopItems.size(), 8u) << group.title;
    EXPECT_NE(group.currencyIcon, nullptr) << group.title;
    ipGroup = ipGroup || group.currencyPrefs == "CurrentIP";
    otherGroup = otherGroup || group.currencyPrefs != "CurrentIP";
    for (const ShopItem& item : group.shopItems) {
      EXPECT_NE(item.icon, nullptr) << item.playerPrefs;
      // An item without a gameIcon is what counts as a collectable here.
      collectable = collectable || !item.gameIcon;
    }
  }
  EXPECT_TRUE(ipGroup);
  EXPECT_TRUE(otherGroup);
  EXPECT_TRUE(collectable);
  // The clips are asked for only where the audio device can decode, so the test also passes on a
  // machine without a decoder.
  if (engine->audio().canDecode()) {
    EXPECT_NE(shop->audioUnlockSequence, nullptr);
    EXPECT_NE(shop->audioUnlock, nullptr);
    EXPECT_NE(shop->audioSelect, nullptr);
  }
}

// A player still in onboarding gets a built shop too, so the shop button opens it the first time.
TEST_F(SingleScreenExtrasTest, ANewPlayersShopIsBuiltBeforeItIsFirstOpened) {
  load();
  EXPECT_TRUE(shown("OnBoardingCanvas"));
  EXPECT_FALSE(shown("ShopCanvas"));
  EXPECT_NE(engine->world().find("Group_0", true), nullptr);
  gc->SelectItem(3);  // picks an onboarding icon: the menu shows
  frames();
  tap("ShopButton");
  EXPECT_TRUE(shown("ShopCanvas"));
  EXPECT_TRUE(shown("Group_0/ButtonUnlock"));
}

TEST_F(SingleScreenExtrasTest, DraggingTheRowSettlesOnWholeGroups) {
  knownPlayer(100);
  load();
  tap("ShopButton");
  // One page of the row is 1120 units: contentArea rests at x = -1120 on the second group and at 0
  // on the first. Dragging 650 to the left turns the page, 80 does not, and 700 to the right turns
  // it back. Each drag gets three seconds to settle before the position is read.
  const float page = 1080 + 40;
  drag({900, 900}, {250, 900});
  engine->advance(3);
  EXPECT_NEAR(named("ShopScrollView/contentArea").worldRect().x, -page, 0.01);
  drag({900, 900}, {820, 900});  // a short drag falls back
  engine->advance(3);
  EXPECT_NEAR(named("ShopScrollView/contentArea").worldRect().x, -page, 0.01);
  drag({200, 900}, {900, 900});
  engine->advance(3);
  EXPECT_NEAR(named("ShopScrollView/contentArea").worldRect().x, 0, 0.01);
}

// The scrollbar shows one handle, the one that follows the row.
TEST_F(SingleScreenExtrasTest, TheShopScrollbarHasOneHandleThatFollowsTheRow) {
  knownPlayer(100);
  load();
  tap("ShopButton");
  ScreenObject& track = named("ShopScrollbar");
  ASSERT_EQ(track.childCount(), 1u);
  ScreenObject& handle = *track.child(0);
  // Kept as a number, since the handle is a live object whose rectangle changes when the row
  // moves.
  const float atStart = handle.worldRect().x;
  drag({900, 900}, {250, 900});
  engine->advance(3);
  frames();
  EXPECT_GT(handle.worldRect().x, atStart + 1);
}

TEST_F(SingleScreenExtrasTest, ARandomUnlockFromTheButtonChargesAndUpdatesTheHeader) {
  knownPlayer(100);
  load();
  tap("ShopButton");
  tap("Group_0/ButtonUnlock");
  // The unlock runs over time: the flag is up right after the tap and down within two seconds.
  // Only then are the charge (100 - 30 = 70) and the item checked.
  EXPECT_TRUE(shop->isUnlocking);
  engine->advance(2);
  EXPECT_FALSE(shop->isUnlocking);
  EXPECT_EQ(store().getInt("CurrentIP"), 70);
  EXPECT_EQ(named("MenuIPText").get<RichText>()->text(), "70");
  // The item is drawn at random, so the test asks the shop which one it was instead of expecting a
  // fixed slot.
  VxShopItem* chosen = shop->currentShopItem ? shop->currentShopItem->get<VxShopItem>() : nullptr;
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->unlocked());
  // shopItemIndex counts within the group, hence the lookup in group 0, whose button was pressed.
  EXPECT_EQ(gc->playerIcon->picture(), shop->shopGroups[0].shopItems[static_cast<size_t>(chosen->shopItemIndex)].icon);
}

TEST_F(SingleScreenExtrasTest, TheDealButtonOpensADealThatTradesIPForKeys) {
  knownPlayer(100);
  store().setInt("CurrentKeys", 5);
  load();
  tap("DealButton");
  ASSERT_TRUE(shown("RVShopCanvas"));
  // The price is random, so the expected values are worked out from it. With a price of 20, for
  // instance, the deal gives 20 / 5 = 4 keys, leaving 80 IP and 9 keys. The division drops any
  // remainder.
  const int price = gc->randomIP;
  EXPECT_EQ(text("shopRVIPText"), "-" + std::to_string(price));
  EXPECT_EQ(text("shopRVKeysText"), "+" + std::to_string(price / 5));
  // Cutting two characters leaves the fixed part only while the countdown has two digits, which
  // holds just after opening.
  EXPECT_EQ(text("shopRVTimerText").substr(2), " Seconds");
  tap("AcceptDeal");
  EXPECT_FALSE(shown("RVShopCanvas"));
  EXPECT_EQ(store().getInt("CurrentIP"), 100 - price);
  EXPECT_EQ(store().getInt("CurrentKeys"), 5 + price / 5);
  EXPECT_EQ(text("MenuKeysText"), std::to_string(5 + price / 5));
}

TEST_F(SingleScreenExtrasTest, PowerUpsFloatOnTheGamePanelAndVanishWhenTapped) {
  knownPlayer(100);
  load();
  for (const char* type : {"IPBooster", "FreeKey", "FreeIP", "Exchanger"}) {
    EXPECT_TRUE(named(std::string("PowerUp_") + type).isDescendantOf(named("GameCanvas"))) << type;
  }
  tap("LoadGame");
  const Vec2 before = named("PowerUp_FreeKey").worldPosition();
  frames(20);
  EXPECT_NE(named("PowerUp_FreeKey").worldPosition(), before) << "it floats";
  // Empties the log, so the comparison below sees only what the tap writes.
  logTexts();
  tap("PowerUp_FreeKey");
  EXPECT_EQ(logTexts(), std::vector<std::string>{"SHOW AD FOR FREE KEYS"});
  // The tapped power-up has a fifth of a second to go; the check on FreeIP shows that the others
  // stay.
  engine->advance(0.2);
  EXPECT_EQ(engine->world().find("PowerUp_FreeKey", true), nullptr);
  EXPECT_NE(engine->world().find("PowerUp_FreeIP", true), nullptr);
}

TEST_F(SingleScreenExtrasTest, TheSequencesAreInTheSceneAndStartedOnlyOnRequest) {
  knownPlayer(100);
  load();
  auto wins = engine->world().findComponentsByType("WinAnimationController");
  auto loses = engine->world().findComponentsByType("LoseAnimationController");
  ASSERT_EQ(wins.size(), 1u);
  ASSERT_EQ(loses.size(), 1u);
  EXPECT_FALSE(shown("WinCenter"));
  EXPECT_FALSE(shown("LoseFlame"));
  tap("ShopButton");  // the transparent layers let touches through
  logTexts();
  ASSERT_EQ(testing::callOperation(*engine, "WinAnimationController.PlayAnimation"), "");
  engine->advance(0.1);
  EXPECT_TRUE(shown("WinCenter"));
  EXPECT_TRUE(shown("WinFlame"));
  // The same point is tested twice: during the sequence the backdrop takes the press, afterwards
  // the shop's Close button under it does.
  EXPECT_EQ(engine->events().hitTest(engine->world(), {540, 1665}), &named("WinAnimation"))
      << "the backdrop blocks the shop while it plays";
  // With the 0.1 s above, 3.6 s have passed since the start, enough for the sequence to report its
  // end.
  engine->advance(3.5);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"WinAnimationController: animation completed"});
  EXPECT_EQ(engine->events().hitTest(engine->world(), {540, 1665}), &named("CloseShop"))
      << "touches reach the shop again";
}

// The header shows the stored icon, unless a shop group remembers a choice of its own; an icon
// picked on the onboarding panel shows at once.
TEST_F(SingleScreenExtrasTest, TheHeaderShowsTheStoredIconOrThePickedOne) {
  knownPlayer(100);
  store().setInt("CurrentIcon", 4);
  load();
  EXPECT_EQ(gc->playerIcon->picturePath(), "Icons/4");

  // This wipes the onboarding mark as well as the icon, so the second load opens on the onboarding
  // panel, where SelectItem_3 can be tapped.
  store().deleteAll();
  load();
  EXPECT_EQ(gc->playerIcon->picturePath(), "Icons/1") << "no icon stored yet";
  tap("SelectItem_3");
  EXPECT_EQ(store().getInt("CurrentIcon"), 3);
  EXPECT_EQ(gc->playerIcon->picturePath(), "Icons/3");
  EXPECT_TRUE(shown("MenuCanvas"));
}

}  // namespace
}  // namespace unveil::game
