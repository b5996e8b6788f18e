/*
 * Plays the sale of covers over a level's picture from the tap to everything it leaves behind. A
 * test starts the rig, loads the game and passes a cover to HideSkill, then compares the key
 * balance, the stored flags, the sounds, the analytics events, the log and the message window. One
 * cover is already off when a level loads, so TotalUnlockedSkills begins at 1, and an untouched
 * rig holds 5 keys. The answer's reward is checked too, because it depends on how many covers are
 * still on.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/single_screen/SingleScreenRig.hpp"
#include "game/single_screen/UnlockBurst.hpp"
#include "support/DamagedPictures.hpp"

namespace unveil::game {
namespace {

using testing::Overlay;
using testing::RigOptions;
using testing::SingleScreenTest;

class SkillRevealTest : public SingleScreenTest {
 protected:
  // A test that needs its own options, or files in place before the level is read, calls start and
  // LoadGame itself instead.
  void open() {
    start();
    gc->LoadGame();
    drain();
  }
  // Gives Skills.size() when every cover is off, which is no valid index. With four covers and one
  // off from the start, it can be used directly for up to three purchases.
  size_t firstCoverOn() const {
    for (size_t i = 0; i < gc->Skills.size(); ++i) {
      if (!coverRemoved(i)) return i;
    }
    return gc->Skills.size();
  }
  // Field 1 is the answer that wins the level; field 0 names its picture, as 7 does for
  // ChampSkills_NEW/7.png.
  std::string champion() const { return gc->CurrentAnswer[1]; }
  std::string imageId() const { return gc->CurrentAnswer[0]; }
};

TEST_F(SkillRevealTest, ExactlyThePriceBuysACoverAndEverythingIsRecorded) {
  open();
  // The balance equals the price, the edge where a check for more keys than the price would
  // wrongly refuse.
  store().setInt("CurrentKeys", 1);
  const size_t i = firstCoverOn();
  ScreenObject& cover = *gc->Skills[i];
  gc->HideSkill(cover);
  const std::string key = "Skill_" + std::to_string(i);
  EXPECT_TRUE(coverRemoved(i));
  // The lock mark has to go together with its cover.
  EXPECT_FALSE(markShown(i));
  EXPECT_EQ(store().getInt("CurrentKeys"), 0);
  EXPECT_EQ(gc->GameKeysText->text(), "0");
  EXPECT_EQ(store().getInt(key), 1);
  // The cover that was off from the start plus the one just bought.
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 2);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Skill: " + key});
  EXPECT_EQ(events(),
            std::vector<std::string>{"design Skill Unlock:" + imageId() + ":0:10:" + champion() + ":" + cover.name()});
  EXPECT_EQ(sounds(), std::vector<std::string>{"Unlock"});
}

TEST_F(SkillRevealTest, TooFewKeysOnlyPlayTheLockedSound) {
  open();
  store().setInt("CurrentKeys", 0);
  const size_t i = firstCoverOn();
  gc->HideSkill(*gc->Skills[i]);
  EXPECT_FALSE(coverRemoved(i));
  // A refused sale must leave no flag in the store, or the cover would come off for nothing at the
  // next load.
  EXPECT_EQ(store().getInt("Skill_" + std::to_string(i)), 0);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
  EXPECT_EQ(store().getInt("CurrentKeys"), 0);
  EXPECT_EQ(sounds(), std::vector<std::string>{"Locked"});
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(messageShown(), "");
}

TEST_F(SkillRevealTest, APriceAboveOneIsTakenWhole) {
  open();
  gc->SkillUnlockPrice = 2;
  // One key short of a price of 2: the balance stays at 1 and is neither emptied nor taken below
  // zero.
  store().setInt("CurrentKeys", 1);
  gc->HideSkill(*gc->Skills[firstCoverOn()]);
  EXPECT_EQ(store().getInt("CurrentKeys"), 1);
  // Now the same cover can be paid for: 5 - 2 = 3.
  store().setInt("CurrentKeys", 5);
  gc->HideSkill(*gc->Skills[firstCoverOn()]);
  EXPECT_EQ(store().getInt("CurrentKeys"), 3);
}

// Covers hide parts of a picture: over a picture that cannot be shown they would sell nothing.
// They stay, but a tap says why it sells nothing, and no key is spent.
TEST_F(SkillRevealTest, NoCoverIsSoldOverAPictureThatCannotBeShown) {
  struct Case {
    std::string what;
    const char* questions;
    // With nullopt nothing is written, so the level keeps pointing at a picture number that has no
    // file.
    std::optional<std::string> pictureBytes;  // written over the level's picture in the overlay
  };
  std::vector<Case> cases = {
      {"missing", "999999/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス", std::nullopt},
      {"undecodable", "7/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス", "\x89PNG but no picture"},
  };
  // Files whose header reads, cut short or damaged after it: each once hung the game.
  for (const auto& damaged : unveil::testing::picturesCutInsideAChunk()) {
    cases.push_back({damaged.what, "7/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス", damaged.bytes});
  }
  for (const auto& c : cases) {
    RigOptions options;
    options.questions = c.questions;
    options.questionCount = 1;
    start(options);
    if (c.pictureBytes) {
      // The damaged picture must be complete before LoadGame reads the level. A stream does not
      // create folders, and this temporary one closes the file at the end of its statement.
      std::filesystem::create_directories(overlay->file("ChampSkills_NEW"));
      std::ofstream(overlay->file("ChampSkills_NEW/7.png"), std::ios::binary) << *c.pictureBytes;
    }
    gc->LoadGame();
    drain();
    const size_t i = firstCoverOn();
    // Stops the test here if no cover is on, since the index is used on the next line.
    ASSERT_LT(i, gc->Skills.size()) << c.what;
    gc->HideSkill(*gc->Skills[i]);
    EXPECT_FALSE(coverRemoved(i)) << c.what;
    EXPECT_TRUE(gc->Skills[i]->activeInHierarchy()) << c.what << ": the covers stay";
    EXPECT_EQ(store().getInt("CurrentKeys"), 5) << c.what;
    EXPECT_EQ(store().getInt("Skill_" + std::to_string(i)), 0) << c.what;
    EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1) << c.what;
    EXPECT_EQ(messageShown(), "This level's picture cannot be shown, so its covers are not sold.") << c.what;
    EXPECT_EQ(logTexts(), std::vector<std::string>{"Skill: Skill_" + std::to_string(i) +
                                                   " not sold, the level's picture cannot be shown"})
        << c.what;
    EXPECT_TRUE(events().empty()) << c.what;
    EXPECT_TRUE(sounds().empty()) << c.what;
    answer(champion());
    // With all four covers off an answer pays 10; here three are still on, and 10 + 3 = 13.
    EXPECT_EQ(store().getInt("CurrentIP"), 13) << c.what << ": the reward is not cut for covers nobody could buy";
  }
}

// A price from the settings may be any int; paying the most negative one does not wrap the
// balance round (under UBSan, not even inside the sum).
TEST_F(SkillRevealTest, TheMostNegativePriceStopsTheBalanceAtTheTop) {
  open();
  // Any balance covers this price, so the sale goes through. The exact result would be 5 +
  // 2147483648 = 2147483653, past the largest int, 2147483647, where the balance has to stop.
  gc->SkillUnlockPrice = INT_MIN;
  gc->HideSkill(*gc->Skills[firstCoverOn()]);
  EXPECT_EQ(store().getInt("CurrentKeys"), INT_MAX);
}

TEST_F(SkillRevealTest, BuyingTheThreeOthersTakesThreeKeysAndLeavesNothingToEarn) {
  open();
  // The search runs again for each purchase, because the cover found before is now off. Three
  // sales at one key each take the balance from 5 to 2.
  for (int n = 0; n < 3; ++n) gc->HideSkill(*gc->Skills[firstCoverOn()]);
  EXPECT_EQ(coversRemoved(), 4);
  EXPECT_EQ(store().getInt("CurrentKeys"), 2);
  answer(champion());
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
}

TEST_F(SkillRevealTest, ARemovedCoverIsNotSoldTwice) {
  open();
  // The loop ends because loading a level leaves one cover off.
  size_t free = 0;
  while (!coverRemoved(free)) ++free;
  gc->HideSkill(*gc->Skills[free]);
  EXPECT_EQ(store().getInt("CurrentKeys"), 5);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
}

TEST_F(SkillRevealTest, ABoughtCoverStaysOffWhenTheGameIsReopened) {
  // Declared before both runs so that the store file outlives the first one.
  Overlay storeDir("");
  RigOptions options;
  options.storeFile = storeDir.file("player.db");
  start(options);
  gc->LoadGame();
  const size_t i = firstCoverOn();
  gc->HideSkill(*gc->Skills[i]);
  // Copied now, because after the second start gc belongs to the new run.
  const int question = gc->ChampionIndex;
  frames(1);  // the store commits at the end of the frame

  start(options);  // a new run on the same store
  gc->LoadGame();
  EXPECT_EQ(gc->ChampionIndex, question);
  EXPECT_TRUE(coverRemoved(i));
  // The free cover and the bought one: reopening neither gives away another cover nor, as the 4
  // keys show, charges again.
  EXPECT_EQ(coversRemoved(), 2);
  EXPECT_EQ(store().getInt("CurrentKeys"), 4);
}

TEST_F(SkillRevealTest, TheUnlockEffectAppearsOnTheCoverAndRemovesItself) {
  open();
  ScreenObject& cover = *gc->Skills[firstCoverOn()];
  cover.transform().position = {120, 40};
  ScreenObject* layer = gc->unlockEffect->parent();
  // The count also serves as the index of the next child, so the copy is found at child(before).
  const size_t before = layer->childCount();
  // The template gets the burst before the sale, so that the copy made from it has one and can
  // remove itself within the second that passes below.
  gc->unlockEffect->add<UnlockBurst>();
  gc->HideSkill(cover);
  ASSERT_EQ(layer->childCount(), before + 1);
  ScreenObject* copy = layer->child(before);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_NEAR(copy->worldPosition().x, cover.worldPosition().x, 1e-3);
  EXPECT_NEAR(copy->worldPosition().y, cover.worldPosition().y, 1e-3);
  EXPECT_FALSE(gc->unlockEffect->activeSelf()) << "the template stays hidden";
  engine->advance(1.0);
  EXPECT_EQ(layer->childCount(), before);
}

TEST_F(SkillRevealTest, ANewLevelShowsEveryLockAgain) {
  open();
  gc->HideSkill(*gc->Skills[firstCoverOn()]);
  store().setInt("isFirstUnlock", 0);  // as the level change does
  gc->LoadLevel(1, true);
  // Only the new level's free cover is off; the one bought on the level before no longer counts.
  EXPECT_EQ(coversRemoved(), 1);
  // Each cover shows its lock mark exactly while it is on.
  for (size_t i = 0; i < gc->Skills.size(); ++i) EXPECT_EQ(markShown(i), !coverRemoved(i)) << i;
}

}  // namespace
}  // namespace unveil::game
