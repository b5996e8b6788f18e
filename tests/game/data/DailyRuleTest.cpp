/*
 * Checks the rule that picks the daily champion from a local day number and the roster's size. The
 * choice must be the same for a date in all the zones tried, must not repeat within a roster's
 * length, and must not follow the file's order.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/data/DailyDate.hpp"
#include "game/data/DailyRule.hpp"

namespace unveil::game {
namespace {

// The moment is dereferenced unchecked, so callers must pass text that parses.
int champion(const char* moment, int roster) {
  const auto m = DailyDate::parseMoment(moment);
  return DailyRule::questionOf(DailyDate::localDay(m->seconds, m->utcOffset), roster);
}

TEST(DailyRuleTest, OneLocalDateIsOneChampionInEveryZoneAndTheNextDateAnother) {
  // The 4th of January from its first minute in Kiribati to its last in Baker Island.
  const int c = champion("2027-01-04T00:00+14:00", 178);
  for (const char* same : {"2027-01-04T23:59-12:00", "2027-01-04T10:00+01:00", "2027-01-04T12:00Z"})
    EXPECT_EQ(champion(same, 178), c) << same;
  EXPECT_NE(champion("2027-01-05T00:00+14:00", 178), c);
  EXPECT_NE(champion("2027-01-03T23:59-12:00", 178), c);
}

TEST(DailyRuleTest, NoChampionComesBackWithinTheRostersLengthAcrossItsTurns) {
  // If this holds for every window of roster days, each round must repeat the same order. With a
  // roster of 2, the order 0, 1 followed by 1, 0 would show champion 1 on two days running.
  for (int roster : {1, 2, 7, 178, 1000}) {
    // Windows that start anywhere, before 1970 too, and span the turn from one round to the next.
    for (int first : {-400, 0, 20822, 20822 + roster / 2, 3 * roster - 1}) {
      std::set<int> seen;
      for (int day = first; day < first + roster; ++day) {
        const int q = DailyRule::questionOf(day, roster);
        ASSERT_GE(q, 0);
        ASSERT_LT(q, roster);
        EXPECT_TRUE(seen.insert(q).second) << "roster " << roster << ": day " << day << " repeats " << q;
      }
    }
  }
  EXPECT_EQ(DailyRule::questionOf(20822, 0), -1);
}

TEST(DailyRuleTest, TheOrderIsShuffledNotTheFileOrder) {
  // File order would score 177 here, while a random order would score about 1, so the limit of 10
  // leaves room for chance.
  int inFileOrder = 0;
  for (int day = 0; day < 177; ++day)
    inFileOrder += DailyRule::questionOf(day + 1, 178) == (DailyRule::questionOf(day, 178) + 1) % 178;
  EXPECT_LT(inFileOrder, 10);
}

TEST(DailyRuleTest, TheRosterIsEveryLineOfTheQuestionFile) {
  EXPECT_EQ(DailyRule::rosterOf("1/A\n2/B\n3/C"), 3);
  EXPECT_EQ(DailyRule::rosterOf("1/A\n2/B\n3/C\n"), 3);
  EXPECT_EQ(DailyRule::rosterOf(""), 0);
}

}  // namespace
}  // namespace unveil::game
