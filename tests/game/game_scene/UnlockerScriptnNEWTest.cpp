/*
 * Follows the covers over the four skills from the free one to the paid ones, including what
 * happens when the keys run out. A test fixes the free skill in the store, opens the scene and
 * presses cover buttons; a paid cover then needs 0.8 s of simulated time to go. Payment, count and
 * event come at the press, while the cover is still in place.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/game_scene/GameSceneRig.hpp"

namespace unveil::game {
namespace {

using testing::GameSceneTest;

class UnlockerScriptnNEWTest : public GameSceneTest {
 protected:
  // A level whose free skill is the one given.
  void openWithFreeSkill(int free, int keys) {
    knownOrder();
    store().setInt("CurrentIP", 10);
    store().setInt("CurrentKeys", keys);
    // Together these two entries stand for a draw already made, so the level keeps the given skill
    // (0 to 3 for Q, W, E, R).
    store().setInt("UnlockRandomSkill", 1);
    store().setInt("UnlockedSkill", free);
    open();
  }
  // True only when all four are on; an opening in progress locks them, so tests wait 0.85 s
  // between two purchases.
  bool coverButtonsAvailable() {
    for (const char* b : {"UnlockQSkill", "UnlockWSkill", "UnlockESkill", "UnlockRSkill"}) {
      if (!interactable(b)) return false;
    }
    return true;
  }
};

TEST_F(UnlockerScriptnNEWTest, TheFreeSkillIsUncoveredAtOnceAndEveryOtherCoverCostsOneKey) {
  openWithFreeSkill(1, 5);
  EXPECT_FALSE(shown("WSkill"));
  EXPECT_EQ(store().getInt("WUnlocked", 0), 1);
  EXPECT_EQ(store().getInt("UnlockedSkills", -1), 0) << "the free cover is not counted";
  for (const char* cover : {"QSkill", "ESkill", "RSkill"}) EXPECT_TRUE(shown(cover)) << cover;
  for (const char* price : {"QKeysText", "EKeysText", "RKeysText"}) EXPECT_EQ(text(price), "1X") << price;
  EXPECT_EQ(picture("UnlockQSkill"), "UI/CoverLock");
}

TEST_F(UnlockerScriptnNEWTest, APaidCoverShowsTheUnlockPictureAndGoesAfterPointEightSeconds) {
  openWithFreeSkill(2, 1);
  events();
  ASSERT_TRUE(press("UnlockQSkill"));
  EXPECT_EQ(text("KeysText"), "0");
  EXPECT_EQ(store().getInt("UnlockedSkills", 0), 1);
  EXPECT_EQ(picture("UnlockQSkill"), "UI/CoverUnlocking");
  EXPECT_FALSE(coverButtonsAvailable()) << "no second payment before this opening is done";
  // Reported after the payment: the single key is already gone, so the first number is 0, followed
  // by the 10 points.
  EXPECT_EQ(events(), std::vector<std::string>{"design logUnlockEvent:0:10:Q"});
  advance(0.75);
  EXPECT_TRUE(shown("QSkill"));
  advance(0.1);
  EXPECT_FALSE(shown("QSkill"));
  EXPECT_TRUE(coverButtonsAvailable());

  // The press is taken and reported although no key is left, but nothing is paid and the cover
  // stays.
  ASSERT_TRUE(press("UnlockWSkill"));
  EXPECT_TRUE(shown("NoMoreKeysWindow"));
  EXPECT_EQ(store().getInt("CurrentKeys", -1), 0);
  EXPECT_TRUE(shown("WSkill"));
  EXPECT_EQ(events(), std::vector<std::string>{"design logUnlockEvent:0:10:W"});
  ASSERT_TRUE(press("CloseNoMoreKeysWindow"));
  EXPECT_FALSE(shown("NoMoreKeysWindow"));
}

TEST_F(UnlockerScriptnNEWTest, APressWithNoKeyEndsTheTutorialThoughNothingIsPaid) {
  // Free skill 0 opens Q, which is why the arrow is missing there and present over W.
  openWithFreeSkill(0, 0);
  EXPECT_EQ(store().getString("TutFirst", ""), "SHOW");
  EXPECT_TRUE(shown("TutArrowW"));
  EXPECT_FALSE(shown("TutArrowQ")) << "no arrow over the open cover";
  EXPECT_TRUE(shown("BlackEdgeQ"));
  ASSERT_TRUE(press("UnlockESkill"));
  EXPECT_TRUE(shown("NoMoreKeysWindow"));
  EXPECT_EQ(store().getString("TutFirst", ""), "HIDE");
  EXPECT_TRUE(shown("TutArrowW")) << "the marks stay until the next answer";
  object("NoMoreKeysWindow").setActive(false);
  // Even a wrong answer clears the tutorial marks; the press above only stored that the tutorial
  // is over.
  answer("HERMES");
  EXPECT_FALSE(shown("TutArrowW"));
  EXPECT_FALSE(shown("BlackEdgeW"));
  open();
  EXPECT_FALSE(shown("TutArrowR")) << "and never come back";
}

TEST_F(UnlockerScriptnNEWTest, ThreePaidCoversUncoverEverySkill) {
  openWithFreeSkill(2, 5);
  for (const char* b : {"UnlockQSkill", "UnlockWSkill", "UnlockRSkill"}) {
    ASSERT_TRUE(press(b)) << b;
    // Just over the 0.8 s an opening takes, so that the next button accepts its press.
    advance(0.85);
  }
  EXPECT_EQ(store().getInt("UnlockedSkills", 0), 3);
  // 5 - 3 = 2 keys are left; the free E cost nothing.
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 2);
  for (const char* cover : {"QSkill", "WSkill", "ESkill", "RSkill"}) EXPECT_FALSE(shown(cover)) << cover;
  // Called directly, since Q's cover is gone; the method itself must refuse the payment.
  unlocker().UnlockQSkill();
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 2) << "an open cover is not sold again";
}

TEST_F(UnlockerScriptnNEWTest, TheFreeSkillIsNeverR) {
  knownOrder();
  open();
  std::set<int> drawn;
  for (int level = 0; level < 200; ++level) {
    // Loads levels one after another, each with a draw of its own. The remainder keeps the index
    // within the 178 questions, so level 178 starts again at 0.
    game().loadLvlDetails(level % 178, true);
    const int free = store().getInt("UnlockedSkill", -1);
    drawn.insert(free);
    ASSERT_TRUE(shown("RSkill")) << level;
    ASSERT_EQ(store().getInt("RUnlocked", -1), 0) << level;
  }
  // All three other skills must have turned up as well, so a draw stuck on one value would fail.
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

}  // namespace
}  // namespace unveil::game
