/*
 * Follows a shop group's random unlock from the press on its button to the item it opens. A draw
 * takes 15 to 19 hops, each lasting 0.08 s of real time, moves a highlight over the group's locked
 * items and unlocks the one where it stops; the price is taken only then. followUnlock() records
 * such a run by looking at the highlight after each frame, and the tests compare it with the saved
 * keys, sounds and log texts. Other tests refuse or interrupt a draw: too little balance, a second
 * press, a hidden screen, a cool-down still running.
 */
#include <set>

#include "game/menus/VxShopRig.hpp"

namespace unveil::game {
namespace {

using testing::GroupSetup;

class VxShopUnlockTest : public testing::VxShopTest {
 protected:
  // What one random unlock did, as followed frame by frame on the highlight frames.
  struct Draw {
    int hops = 0;
    int unlockedPosition = -1;  // among the candidates
    double seconds = 0;         // real time from the press to the unlock
    // Seconds since the press. A highlight that already shows at the press is entered as 0, so the
    // differences between entries are the lengths of the hops.
    std::vector<double> hopTimes;
  };

  // Gives item indices within the group, in ascending order. followUnlock() takes this list before
  // the press, so a position in it still means the same item after one has been unlocked.
  std::vector<int> lockedItems(int g) const {
    std::vector<int> out;
    for (size_t j = 0; j < shop->shopGroups[g].shopItems.size(); ++j) {
      if (!itemState(g, static_cast<int>(j)).unlocked()) out.push_back(static_cast<int>(j));
    }
    return out;
  }

  Draw followUnlock(int g) {
    const std::vector<int> candidates = lockedItems(g);
    auto highlighted = [&]() {
      for (size_t p = 0; p < candidates.size(); ++p) {
        if (selectShown(g, candidates[p])) return static_cast<int>(p);
      }
      return -1;
    };
    Draw draw;
    // Real time, because the hops have to go on while the game clock stands still at time scale 0.
    const double start = engine->clock().realTime;
    pressUnlock(g);
    int at = highlighted();
    if (at >= 0) {
      draw.hops = 1;
      draw.hopTimes.push_back(0);
    }
    // The guard of 600 frames, 10 s at 60 a second, ends the loop if a draw never finishes.
    for (int guard = 0; shop->isUnlocking && guard < 600; ++guard) {
      frames();
      const int now = highlighted();
      // A hop is seen as a change of highlight, so this count needs at least two candidates and
      // frames shorter than a hop. A frame with no highlight gives -1, which is neither counted
      // nor remembered.
      if (now >= 0 && now != at) {
        ++draw.hops;
        draw.hopTimes.push_back(engine->clock().realTime - start);
      }
      if (now >= 0) at = now;
    }
    draw.seconds = engine->clock().realTime - start;
    // If several candidates were unlocked, only the last position would remain here; the caller
    // also checks that the locked list shrank by exactly one.
    for (size_t p = 0; p < candidates.size(); ++p) {
      if (itemState(g, candidates[p]).unlocked()) draw.unlockedPosition = static_cast<int>(p);
    }
    return draw;
  }

  void pressUnlock(int g) { group(g).findPath("ButtonUnlock")->get<Button>()->click(); }
};

TEST_F(VxShopUnlockTest, AHopSequenceUnlocksTheCandidateWhereItStopsOnRealTime) {
  struct Case {
    int items;
    std::vector<int> unlocked;
    float timeScale;
  };
  // Six items with 0 and 5 already open leave items 1, 2, 3 and 4: 17 hops stop at position 17 mod
  // 4 = 1, which is item 2. With 20 or 25 candidates there are more items than hops, so the
  // position is the hop count itself.
  const Case cases[] = {{2, {}, 1}, {3, {1}, 1}, {6, {0, 5}, 0}, {2, {}, 0}, {20, {}, 1}, {27, {0, 4}, 0}};
  for (const Case& c : cases) {
    const int count = c.items - static_cast<int>(c.unlocked.size());
    SCOPED_TRACE(std::to_string(count) + " candidates at time scale " + std::to_string(c.timeScale));
    build({{c.items, c.unlocked}});
    open();
    frames();
    engine->clock().timeScale = c.timeScale;
    const double gameTime = engine->clock().time;
    const std::vector<int> candidates = lockedItems(0);
    const Draw draw = followUnlock(0);

    EXPECT_GE(draw.hops, 15);
    EXPECT_LE(draw.hops, 19);
    EXPECT_EQ(draw.unlockedPosition, draw.hops % count) << "the candidate at position hops mod count";
    EXPECT_EQ(lockedItems(0).size(), candidates.size() - 1) << "exactly one item unlocked";
    for (size_t k = 1; k < draw.hopTimes.size(); ++k) {
      const double gap = draw.hopTimes[k] - draw.hopTimes[k - 1];
      // A hop falls due between two frames and shows in the later one, so a gap may be up to a
      // frame longer than 0.08 s but not shorter. The 1e-6 absorbs rounding.
      EXPECT_GE(gap, 0.08 - 1e-6);
      EXPECT_LT(gap, 0.08 + 1.0 / 60 + 1e-6);
    }
    EXPECT_GE(draw.seconds, draw.hops * 0.08 - 1e-6);
    // Each hop can be late by up to a frame, so the allowance grows with the count: 15 hops take
    // from 1.2 s to about 1.47 s.
    EXPECT_LT(draw.seconds, draw.hops * 0.08 + 1.0 / 60 * (draw.hops + 1));
    if (c.timeScale == 0) {
      EXPECT_EQ(engine->clock().time, gameTime) << "the game clock stood still";
    }

    // Turns the position among the candidates back into the item's index in the group, which the
    // saved keys use: item 2 of group 0 is G0I2.
    const int unlocked = candidates[static_cast<size_t>(draw.unlockedPosition)];
    EXPECT_TRUE(looksUnlocked(0, unlocked));
    EXPECT_EQ(store().getInt("G0I" + std::to_string(unlocked)), 1);
    EXPECT_EQ(store().getInt("CurrentIP"), 70) << "charged once";
    EXPECT_EQ(gc->playerIP, 70);
    EXPECT_EQ(headerPicture(), iconOf(0, unlocked));
    EXPECT_EQ(store().getInt("Sel0"), unlocked);
    EXPECT_TRUE(selectShown(0, unlocked));
    // Kept in a variable because reading sounds() also empties the list.
    const auto played = sounds();
    EXPECT_EQ(occurrences(played, "Hop"), draw.hops);
    EXPECT_EQ(played.back(), "Unlock");
    EXPECT_EQ(occurrences(played, "Unlock"), 1);
    EXPECT_EQ(occurrences(logTexts(), "Random Unlock"), 1);
  }
}

TEST_F(VxShopUnlockTest, TheHopCountIsDrawnFromFifteenToNineteenInclusive) {
  std::set<int> seen;
  // Each seed builds a new shop for one draw. The loop ends early once all five counts have come
  // up.
  for (uint64_t seed = 1; seed <= 40 && seen.size() < 5; ++seed) {
    build({{2}}, testing::withSeed(seed));
    open();
    pressUnlock(0);
    // The longest draw is 19 hops, 1.52 s plus at most a frame for each hop, so 2 s outlasts it.
    engine->advance(2);
    ASSERT_FALSE(shop->isUnlocking);
    const int hops = static_cast<int>(occurrences(sounds(), "Hop"));
    seen.insert(hops);
    // Two candidates: an odd count stops on the second, an even one on the first.
    EXPECT_EQ(itemState(0, hops % 2).unlocked(), true) << hops << " hops";
    EXPECT_EQ(itemState(0, 1 - hops % 2).unlocked(), false) << hops << " hops";
  }
  EXPECT_EQ(seen, (std::set<int>{15, 16, 17, 18, 19}));
}

TEST_F(VxShopUnlockTest, WhileTheHopsRunTheShopNeitherClosesNorStartsAnotherDraw) {
  build({{4}});
  open();
  pressUnlock(0);
  ASSERT_TRUE(shop->isUnlocking);
  frames(10);
  shop->CloseShop();
  EXPECT_TRUE(shopCanvas->activeSelf());
  pressUnlock(0);
  engine->advance(2);
  EXPECT_FALSE(shop->isUnlocking);
  EXPECT_EQ(lockedItems(0).size(), 3u);
  EXPECT_EQ(store().getInt("CurrentIP"), 70);
  shop->CloseShop();
  EXPECT_FALSE(shopCanvas->activeSelf());
}

TEST_F(VxShopUnlockTest, TooLittleIPShowsTheMessageForTwoSecondsAndChangesNothing) {
  // One less than the price of 30, so the press is refused before any hop, sound or charge.
  build({{3}}, testing::withIP(29));
  open();
  pressUnlock(0);
  EXPECT_EQ(messageShown(), "Not enough IP");
  EXPECT_FALSE(shop->isUnlocking);
  engine->advance(1.9);
  EXPECT_EQ(messageShown(), "Not enough IP");
  engine->advance(0.3);
  EXPECT_EQ(messageShown(), "");
  EXPECT_EQ(lockedItems(0).size(), 3u);
  EXPECT_TRUE(framesShown(0).empty());
  EXPECT_EQ(store().getInt("CurrentIP"), 29);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(VxShopUnlockTest, ABalanceEqualToThePriceIsEnough) {
  build({{3}}, testing::withIP(30));
  open();
  pressUnlock(0);
  EXPECT_EQ(messageShown(), "");
  engine->advance(2);
  EXPECT_EQ(lockedItems(0).size(), 2u);
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
}

TEST_F(VxShopUnlockTest, TheLastCandidateUnlocksAtOnceAndCompletesTheGroup) {
  build({{3, {0, 2}}});
  open();
  pressUnlock(0);
  EXPECT_FALSE(shop->isUnlocking) << "no hops for a single candidate";
  EXPECT_TRUE(looksUnlocked(0, 1));
  EXPECT_EQ(sounds(), std::vector<std::string>{"Unlock"});
  EXPECT_FALSE(unlockButtonShown(0));
  EXPECT_FALSE(group(0).findPath("ButtonRV")->activeSelf());
  EXPECT_EQ(store().getInt("CurrentIP"), 70);

  shop->UnlockRandom(group(0));  // a complete group: nothing to draw
  EXPECT_EQ(store().getInt("CurrentIP"), 70);
  EXPECT_EQ(messageShown(), "");
  EXPECT_TRUE(sounds().empty());
}

// A group's "Free" button runs the same draw without charge, then waits its cool-down (real
// time) in every group, saying so on the buttons.
TEST_F(VxShopUnlockTest, TheFreeButtonUnlocksWithoutChargeOnceInItsCooldown) {
  // With a balance of 0, a free draw that asked for the price would be refused here.
  build({{4}, {3}}, {.ip = 0});
  open();
  frames();
  const auto freeLabel = [&](int g) { return group(g).findPath("ButtonRV/ButtonRVLabel")->get<Text>()->text(); };
  const auto pressFree = [&](int g) { group(g).findPath("ButtonRV")->get<Button>()->click(); };
  EXPECT_EQ(freeLabel(0), "Free unlock");
  pressFree(0);
  EXPECT_TRUE(shop->isUnlocking) << "the hops run as for a paid draw";
  for (int guard = 0; shop->isUnlocking && guard < 600; ++guard) frames();
  EXPECT_EQ(lockedItems(0).size(), 3u);
  EXPECT_EQ(store().getInt("CurrentIP"), 0) << "nothing charged";
  EXPECT_EQ(occurrences(logTexts(), "RV_Unlock"), 1);
  frames();
  // The 1800 s are counted from the unlock and not from the press: the hops took over a second,
  // yet the label still shows the full time.
  EXPECT_EQ(freeLabel(0), "Free again in 30:00");
  EXPECT_EQ(freeLabel(1), "Free again in 30:00") << "one cool-down for every group";

  engine->advance(1000);
  pressFree(1);
  EXPECT_FALSE(shop->isUnlocking);
  frames();
  EXPECT_EQ(lockedItems(1).size(), 3u) << "nothing given while it waits";
  // 1800 s less the 1000 s that passed leaves 800 s, shown as 13:20; the few frames in between do
  // not show because the label rounds up.
  EXPECT_EQ(freeLabel(1), "Free again in 13:20");

  engine->advance(800);
  frames();
  EXPECT_EQ(freeLabel(1), "Free unlock");
  pressFree(1);
  for (int guard = 0; shop->isUnlocking && guard < 600; ++guard) frames();
  EXPECT_EQ(lockedItems(1).size(), 2u);
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
}

TEST_F(VxShopUnlockTest, IPSpentDuringTheHopsLeavesTheChosenItemLocked) {
  build({{2}});
  open();
  pressUnlock(0);
  engine->advance(0.3);
  // Leaves 20, under the price of 30, after the press has already passed its check. The balance is
  // checked again when the hops stop, so the draw ends without an unlock, a charge or a saved key.
  gc->ChangeIP(-80);
  engine->advance(2);
  EXPECT_FALSE(shop->isUnlocking);
  EXPECT_EQ(lockedItems(0).size(), 2u);
  EXPECT_EQ(store().getInt("CurrentIP"), 20) << "nothing charged";
  EXPECT_EQ(headerPicture(), "");
  EXPECT_TRUE(framesShown(0).empty());
  EXPECT_EQ(sounds().back(), "Select");
  EXPECT_FALSE(store().hasKey("G0I0"));
  EXPECT_FALSE(store().hasKey("G0I1"));
}

// A group paid in another currency is checked against and charged in that currency.
TEST_F(VxShopUnlockTest, AnotherCurrencyPaysFromItsOwnKey) {
  preset("Crystals", 50);
  build({{3, {}, {}, "Crystals"}}, testing::withIP(0));
  open();
  pressUnlock(0);
  EXPECT_EQ(messageShown(), "");
  engine->advance(2);
  EXPECT_EQ(lockedItems(0).size(), 2u);
  EXPECT_EQ(store().getInt("Crystals"), 20);
  EXPECT_EQ(store().getInt("CurrentIP"), 0);
  EXPECT_EQ(gc->playerIP, 0);

  gc->ChangeIP(500);  // 20 crystals left: plenty of IP does not help
  pressUnlock(0);
  EXPECT_EQ(messageShown(), "Not enough Crystals");
  engine->advance(2);
  EXPECT_EQ(lockedItems(0).size(), 2u);
  EXPECT_EQ(store().getInt("Crystals"), 20);
  EXPECT_EQ(store().getInt("CurrentIP"), 500);
}

TEST_F(VxShopUnlockTest, EachGroupsButtonDrawsInItsOwnGroup) {
  build({{3}, {3}});
  frames();  // the group template is gone: the clones sit at their group indices
  open();
  pressUnlock(1);
  EXPECT_EQ(shop->shopGroupIndex, 1);
  engine->advance(2);
  EXPECT_EQ(lockedItems(0).size(), 3u);
  EXPECT_EQ(lockedItems(1).size(), 2u);
}

// Hiding the screen ends the hops' routine: nothing is unlocked or charged, and the shop is
// not left believing an unlock still runs.
TEST_F(VxShopUnlockTest, HidingTheScreenDuringTheHopsCancelsTheDraw) {
  build({{3}});
  open();
  pressUnlock(0);
  // Twelve frames are 0.2 s, well inside even the shortest draw of 1.2 s.
  frames(12);
  shopCanvas->setActive(false);
  EXPECT_FALSE(shop->isUnlocking);
  engine->advance(2);
  EXPECT_EQ(lockedItems(0).size(), 3u);
  EXPECT_EQ(store().getInt("CurrentIP"), 100);
  EXPECT_TRUE(framesShown(0).empty()) << "no highlight is left behind";

  // A second draw shows that the cancelled one left nothing behind: with isUnlocking still set,
  // this press would be ignored.
  open();
  pressUnlock(0);
  engine->advance(2);
  EXPECT_EQ(lockedItems(0).size(), 2u);
  EXPECT_EQ(store().getInt("CurrentIP"), 70);
}

}  // namespace
}  // namespace unveil::game
