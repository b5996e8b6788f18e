/*
 * Checks the statistics gathered from the player store: levels solved in both lines, answers,
 * covers, earnings, spending and the daily record. The tests write through PlayerStats and
 * Balances or set keys directly, then read everything at once with DailyStats::read. The day
 * passed in matters, since the streak is worked out as of that day.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/data/Balances.hpp"
#include "game/data/DailyKeys.hpp"
#include "game/data/DailyStats.hpp"
#include "game/data/PlayerStats.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {
namespace {

class DailyStatsTest : public testing::GameTest {
 protected:
  PlayerStore& store() { return engine->store(); }
};

TEST_F(DailyStatsTest, ANewPlayerHasNothingAndNoWinRate) {
  const DailyStats s = DailyStats::read(store(), 20822);
  EXPECT_EQ(s.sceneLevels, 0);
  EXPECT_EQ(s.singleLevels, 0);
  EXPECT_EQ(s.dailySolved, 0);
  // With no answers the rate must come out as 0, not as a division by zero.
  EXPECT_EQ(s.winRate, 0);
  EXPECT_EQ(s.streak, 0);
  EXPECT_EQ(s.coversPerSolve, (std::array<int, 5>{}));
}

TEST_F(DailyStatsTest, EveryNumberComesFromWhatBothLinesAndTheDailyPuzzleStored) {
  store().setInt("CurrentData", 12);
  store().setInt("CurrentLevel", 4);  // playing level 4: three solved
  PlayerStats::rightAnswer(store(), 1);
  PlayerStats::rightAnswer(store(), 2);
  PlayerStats::wrongAnswer(store());
  PlayerStats::solvedWithCovers(store(), 0);
  PlayerStats::solvedWithCovers(store(), 3);
  PlayerStats::solvedWithCovers(store(), 9);  // held to 4
  PlayerStats::keysUsed(store(), 3);
  PlayerStats::ipSpent(store(), 20);
  Balances::add(store(), Balances::kIP, 30);
  Balances::add(store(), Balances::kIP, -5);  // a price, not an earning
  Balances::add(store(), Balances::kKeys, 4);
  Balances::add(store(), "SomeOtherCount", 50);
  PlayerStats::ipEarned(store(), 8);
  store().setString(DailyKeys::Solved, "20820:1:1/20821:0:1/20822:2:1/");
  store().setInt(DailyKeys::BestStreak, 2);  // the streak is past it: the best is read as 3

  // Two right answers out of three give 200 / 3 = 66. IP earned is 30 + 8 = 38; the -5 counts
  // neither as earned nor as spent. The covers in the daily record (1, 0 and 2) stay out of
  // coversPerSolve, which holds only the three solves counted through PlayerStats.
  const DailyStats s = DailyStats::read(store(), 20822);
  EXPECT_EQ(s.sceneLevels, 12);
  EXPECT_EQ(s.singleLevels, 3);
  EXPECT_EQ(s.dailySolved, 3);
  EXPECT_EQ(s.right, 2);
  EXPECT_EQ(s.wrong, 1);
  EXPECT_EQ(s.winRate, 66);  // rounded down
  EXPECT_EQ(s.streak, 3);
  EXPECT_EQ(s.bestStreak, 3);
  EXPECT_EQ(s.coversPerSolve, (std::array<int, 5>{1, 0, 0, 1, 1}));
  EXPECT_EQ(s.ipEarned, 38);
  EXPECT_EQ(s.ipSpent, 20);
  EXPECT_EQ(s.keysEarned, 4);
  EXPECT_EQ(s.keysSpent, 3);
  // Two days later the streak is gone and the best stays as stored.
  EXPECT_EQ(DailyStats::read(store(), 20824).streak, 0);
}

TEST_F(DailyStatsTest, AHandEditedNegativeCountReadsAsNone) {
  // Each count is raised to 0 before the rate is taken. Used raw, -4 right and 2 wrong would give
  // -400 / -2, a win rate of 200.
  store().setInt(PlayerStats::RightAnswers, -4);
  store().setInt(PlayerStats::WrongAnswers, 2);
  store().setInt(PlayerStats::coversKey(2), -1);
  const DailyStats s = DailyStats::read(store(), 20822);
  EXPECT_EQ(s.right, 0);
  EXPECT_EQ(s.winRate, 0);
  EXPECT_EQ(s.coversPerSolve[2], 0);
}

}  // namespace
}  // namespace unveil::game
