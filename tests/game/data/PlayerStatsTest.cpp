/*
 * Checks the player's lifetime counts and the list of champions named, which are kept in the
 * player store. Each call adds to what the store holds, and count and named read it back. The
 * tests also write the store directly, to reach a count near its limit and lists that the game
 * itself would not write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/PlayerStats.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {
namespace {

class PlayerStatsTest : public testing::GameTest {
 protected:
  PlayerStore& store() { return engine->store(); }
};

TEST_F(PlayerStatsTest, EachAnswerCountsAndAChampionIsNamedOnceInTheOrderFirstNamed) {
  // Four right answers and one wrong make five answers. The second 12 is counted but not listed
  // again, so the stored list stays "12/5/".
  PlayerStats::rightAnswer(store(), 12);
  PlayerStats::wrongAnswer(store());
  PlayerStats::rightAnswer(store(), 5);
  PlayerStats::rightAnswer(store(), 12);
  PlayerStats::rightAnswer(store(), 0);  // a line without a picture: counted, not listed
  EXPECT_EQ(PlayerStats::count(store(), PlayerStats::RightAnswers), 4);
  EXPECT_EQ(PlayerStats::count(store(), PlayerStats::WrongAnswers), 1);
  EXPECT_EQ(PlayerStats::count(store(), PlayerStats::Answers), 5);
  EXPECT_EQ(store().getString(PlayerStats::Named), "12/5/");
  EXPECT_EQ(PlayerStats::named(store()), (std::vector<int>{12, 5}));
}

TEST_F(PlayerStatsTest, OnlyWhatIsPaidCountsAsSpentAndACountStopsAtItsEnd) {
  PlayerStats::keysUsed(store(), 1);
  PlayerStats::keysUsed(store(), 0);   // a level passed free
  PlayerStats::keysUsed(store(), -3);  // no refund
  PlayerStats::ipSpent(store(), 50);
  PlayerStats::ipSpent(store(), 10);
  EXPECT_EQ(PlayerStats::count(store(), PlayerStats::KeysUsed), 1);
  EXPECT_EQ(PlayerStats::count(store(), PlayerStats::IPSpent), 60);
  // Adding 1000 here would pass the largest int by 353, so the sum is held at 2147483647 instead
  // of wrapping to a negative number.
  store().setInt(PlayerStats::IPSpent, 2147483000);
  PlayerStats::ipSpent(store(), 1000);
  EXPECT_EQ(PlayerStats::count(store(), PlayerStats::IPSpent), 2147483647);
}

// A hand-edited list reads as the pictures that can exist, each once.
TEST_F(PlayerStatsTest, TheNamedListSkipsWhatIsNoPicture) {
  // In "3/x/-2/0/3/9" only the first 3 remains: x is no number, -2 and 0 are no pictures, the
  // second 3 is a repeat, and 9 has no slash after it, so it is an unfinished entry.
  const struct {
    const char* stored;
    std::vector<int> named;
  } cases[] = {{"", {}}, {"3/x/-2/0/3/9", {3}}, {"7/7/8/", {7, 8}}, {"/4//", {4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    store().setString(PlayerStats::Named, c.stored);
    EXPECT_EQ(PlayerStats::named(store()), c.named);
  }
}

}  // namespace
}  // namespace unveil::game
