/*
 * Checks how the four covers over a level's picture open: one free, the others for a key each, and
 * none when the picture cannot be shown. The fixture stores an order, the balances and a chosen
 * free skill before it opens the scene, so a test knows which cover is open from the start.
 * Purchases go through the buttons, with a wait for each opening to finish, and the results are
 * read from the keys, the unlock flags in the store and the covers still shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/game_scene/GameSceneRig.hpp"
#include "support/DamagedPictures.hpp"

namespace unveil::game {
namespace {

using testing::GameSceneTest;

class UnlockerScriptnNEWTest : public GameSceneTest {
 protected:
  // A level whose free skill is the one given.
  void openWithFreeSkill(int free, int keys) {
    // These values must be in the store before open(). UnlockRandomSkill at 1 marks the draw as
    // made, so the scene keeps the free skill given here: 0 is Q, 1 is W, 2 is E.
    knownOrder();
    store().setInt("CurrentIP", 10);
    store().setInt("CurrentKeys", keys);
    store().setInt("UnlockRandomSkill", 1);
    store().setInt("UnlockedSkill", free);
    open();
  }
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
  EXPECT_EQ(events(), std::vector<std::string>{"design logUnlockEvent:0:10:Q"});
  // The two waits lie on either side of the 0.8 s: at 0.75 s the cover is still there, at 0.85 s
  // it is gone.
  advance(0.75);
  EXPECT_TRUE(shown("QSkill"));
  advance(0.1);
  EXPECT_FALSE(shown("QSkill"));
  EXPECT_TRUE(coverButtonsAvailable());

  ASSERT_TRUE(press("UnlockWSkill"));
  EXPECT_TRUE(shown("NoMoreKeysWindow"));
  EXPECT_EQ(store().getInt("CurrentKeys", -1), 0);
  EXPECT_TRUE(shown("WSkill"));
  // The press is reported even though the window opened and no cover was sold.
  EXPECT_EQ(events(), std::vector<std::string>{"design logUnlockEvent:0:10:W"});
  ASSERT_TRUE(press("CloseNoMoreKeysWindow"));
  EXPECT_FALSE(shown("NoMoreKeysWindow"));
}

TEST_F(UnlockerScriptnNEWTest, APressWithNoKeyEndsTheTutorialThoughNothingIsPaid) {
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
  // A wrong answer is enough to take the tutorial marks away.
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
    advance(0.85);
  }
  EXPECT_EQ(store().getInt("UnlockedSkills", 0), 3);
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 2);
  for (const char* cover : {"QSkill", "WSkill", "ESkill", "RSkill"}) EXPECT_FALSE(shown(cover)) << cover;
  // Calls the method directly, past the button, so the refusal to sell twice must come from the
  // method.
  unlocker().UnlockQSkill();
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 2) << "an open cover is not sold again";
}

TEST_F(UnlockerScriptnNEWTest, TheFreeSkillIsNeverR) {
  knownOrder();
  open();
  std::set<int> drawn;
  for (int level = 0; level < 200; ++level) {
    // Each round loads a level with a new draw; the remainder wraps round 178 to 0, as there are
    // more rounds than levels. The set at the end proves that Q, W and E all came up.
    game().loadLvlDetails(level % 178, true);
    const int free = store().getInt("UnlockedSkill", -1);
    drawn.insert(free);
    ASSERT_TRUE(shown("RSkill")) << level;
    ASSERT_EQ(store().getInt("RUnlocked", -1), 0) << level;
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// Covers over a picture that cannot be shown would sell a hint nobody sees: they stay, a tap says
// why, and no key is spent. Level 1 plays Zeus, whose picture is ChampSkills_NEW/1.
struct UnseenPicture {
  std::string what;
  std::string bytes;  // written over Zeus's picture
};

// GoogleTest finds this by its name and parameter type and prints the short description in place
// of the raw picture bytes.
void PrintTo(const UnseenPicture& picture, std::ostream* out) { *out << picture.what; }

std::vector<UnseenPicture> unseenPictures() {
  std::vector<UnseenPicture> cases = {{"undecodable", "\x89PNG but no picture"}};
  for (const auto& damaged : unveil::testing::picturesCutInsideAChunk()) cases.push_back({damaged.what, damaged.bytes});
  return cases;
}

class UnseenPictureTest : public UnlockerScriptnNEWTest, public ::testing::WithParamInterface<UnseenPicture> {};

TEST_P(UnseenPictureTest, NoCoverIsSoldOverIt) {
  // Written before the scene opens, into the test's own folder, which is searched before the
  // shipped content, so this file takes the place of Zeus's picture.
  dir.write("ChampSkills_NEW/1.png", GetParam().bytes);
  openWithFreeSkill(1, 5);
  // The level itself is readable and can be answered; only its picture fails, so the two queries
  // must differ here.
  ASSERT_TRUE(game().levelShown());
  EXPECT_FALSE(game().pictureShown());
  logTexts();
  // The button accepts the tap and the sale is refused behind it, which is how the player gets to
  // see the message.
  EXPECT_TRUE(press("UnlockQSkill"));
  advance(0.85);
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 5);
  EXPECT_EQ(store().getInt("QUnlocked", -1), 0);
  EXPECT_EQ(store().getInt("UnlockedSkills", -1), 0);
  EXPECT_TRUE(shown("QSkill")) << "the cover stays";
  EXPECT_EQ(text("messageText"), "This level's picture cannot be shown, so its covers are not sold.");
  const auto lines = logTexts();
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "UnlockerScriptnNEW: Q not sold, the level's picture cannot be shown"),
      lines.end());
  answer("zeus");
  EXPECT_EQ(store().getInt("CurrentIP", 0), 14) << "a right answer pays as with no cover bought";
}

INSTANTIATE_TEST_SUITE_P(Pictures, UnseenPictureTest, ::testing::ValuesIn(unseenPictures()), [](const auto& param) {
  std::string name;
  // GoogleTest allows only letters, digits and underscores in these names and wants them unique,
  // so two descriptions must differ in more than punctuation. The cast is needed because isalnum
  // is undefined for negative char values.
  for (char c : param.param.what) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// The counterpart of the refusals above: with the shipped picture in place the same press costs a
// key, 5 to 4.
TEST_F(UnlockerScriptnNEWTest, ASoundPictureSellsItsCovers) {
  openWithFreeSkill(1, 5);
  EXPECT_TRUE(game().pictureShown());
  EXPECT_TRUE(press("UnlockQSkill"));
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 4);
}

}  // namespace
}  // namespace unveil::game
