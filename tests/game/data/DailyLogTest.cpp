/*
 * Replays sequences of player days against a DailyLog and checks the streak, the best streak and
 * the freezes left. Each step's moment is turned into a local day number, the log is opened for
 * that day, and then a puzzle may be solved on time or late. The log works on day numbers alone,
 * so travel and clock changes show up as days that repeat, skip or run backwards. The last test
 * writes a log to the player store, reads it back, and then reads one with damaged entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DailyDate.hpp"
#include "game/data/DailyKeys.hpp"
#include "game/data/DailyLog.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {
namespace {

// EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a function that returns a
// value. A moment that does not parse is reported and then counts as day 0.
int dayAt(const std::string& moment) {
  const auto m = DailyDate::parseMoment(moment);
  EXPECT_TRUE(m) << moment;
  return m ? DailyDate::localDay(m->seconds, m->utcOffset) : 0;
}

// One step of a player's days: "solve WHEN" (today's puzzle at that local time), "open WHEN"
// (the puzzle opened, nothing solved), "late DATE WHEN" (a missed day played from the calendar).
struct Step {
  std::string what;
  std::string when;
  std::string late;
};

Step solve(std::string when) { return {"solve", std::move(when), ""}; }
Step open(std::string when) { return {"open", std::move(when), ""}; }
Step late(std::string date, std::string when) { return {"late", std::move(when), std::move(date)}; }

// A run of days, solved at 10:00 in Berlin.
std::vector<Step> days(const std::string& month, int from, int to) {
  // Single-digit days need the leading zero, since parseDay refuses a date such as 2027-1-04.
  std::vector<Step> out;
  for (int d = from; d <= to; ++d)
    out.push_back(solve(month + (d < 10 ? "-0" : "-") + std::to_string(d) + "T10:00+01:00"));
  return out;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Row {
  const char* name;
  std::vector<Step> steps;
  int streak;  // as of the last step's time
  int best;
  int freezes;
};

TEST(DailyLogTest, StreaksOverDaySequences) {
  // A frozen day counts toward the streak: seven solved days, one frozen and one more solved give
  // 9. Freezes cover a gap whole or not at all, so two missed days against one freeze break the
  // streak and leave the freeze unspent. In the row that travels east, the second solve comes only
  // one hour after the first (22:00 and 23:00 UTC on the 4th), yet it falls on a new local date
  // and counts as a new day.
  const Row rows[] = {
      {"three days solved", days("2027-01", 4, 6), 3, 3, 0},
      {"a missed day without a freeze breaks it", days("2027-01", 4, 5) + days("2027-01", 7, 7), 1, 2, 0},
      {"coming back after a miss reads none", days("2027-01", 4, 5) + std::vector{open("2027-01-07T09:00+01:00")}, 0, 2,
       0},
      {"yesterday solved, today not yet", days("2027-01", 4, 5) + std::vector{open("2027-01-06T23:59+01:00")}, 2, 2, 0},
      {"seven days earn a freeze", days("2027-01", 1, 7), 7, 7, 1},
      {"the freeze covers one missed day by itself",
       days("2027-01", 1, 7) + std::vector{open("2027-01-09T08:00+01:00")} + days("2027-01", 9, 9), 9, 9, 0},
      {"the freeze is spent without opening the day after the gap", days("2027-01", 1, 7) + days("2027-01", 9, 9), 9, 9,
       0},
      {"two missed days and one freeze: broken, the freeze kept", days("2027-01", 1, 7) + days("2027-01", 10, 10), 1, 7,
       1},
      {"two freezes at most", days("2027-01", 1, 28), 28, 28, 2},
      {"two freezes cover two missed days", days("2027-01", 1, 14) + days("2027-01", 17, 17), 17, 17, 0},
      {"travel east past midnight",
       {solve("2027-01-04T23:00+01:00"), solve("2027-01-05T08:00+09:00"), solve("2027-01-06T08:00+09:00")},
       3,
       3,
       0},
      {"travel west back into the day before: the solved day stays",
       {solve("2027-01-04T10:00+01:00"), solve("2027-01-05T01:00+09:00"), open("2027-01-04T09:00-08:00")},
       2,
       2,
       0},
      {"travel west, the day lived again is solved too",
       {solve("2027-01-05T01:00+09:00"), solve("2027-01-04T09:00-08:00"), solve("2027-01-06T10:00-08:00")},
       3,
       3,
       0},
      {"the clock moved back a day",
       days("2027-01", 4, 5) + std::vector{open("2027-01-04T12:00+01:00")} + days("2027-01", 6, 6), 3, 3, 0},
      {"the clock moved back: today's view keeps the streak",
       days("2027-01", 4, 5) + std::vector{open("2027-01-04T12:00+01:00")}, 2, 2, 0},
      {"a leap day", {solve("2028-02-28T10:00Z"), solve("2028-02-29T10:00Z"), solve("2028-03-01T10:00Z")}, 3, 3, 0},
      {"the year's end",
       {solve("2026-12-30T21:00-05:00"), solve("2026-12-31T21:00-05:00"), solve("2027-01-01T09:00-05:00")},
       3,
       3,
       0},
      {"a missed day played late does not mend it",
       days("2027-01", 4, 4) + days("2027-01", 6, 6) + std::vector{late("2027-01-05", "2027-01-06T11:00+01:00")}, 1, 1,
       0},
  };
  for (const Row& row : rows) {
    DailyLog log;
    int today = 0;
    for (const Step& step : row.steps) {
      today = dayAt(step.when);
      // Opening comes before solving, as this is where a freeze can be spent on the days missed
      // since the last solve. The day may be earlier than one already in the log, after travel
      // west or a clock moved back.
      log.open(today);
      if (step.what == "solve") {
        EXPECT_EQ(log.solve(today, today, 0), DailyLog::Outcome::OnTime) << row.name;
      } else if (step.what == "late") {
        // The late date is dereferenced unchecked, so a row must name one that parses. The day
        // solved and the current day differ here, which is what makes the outcome Late.
        EXPECT_EQ(log.solve(*DailyDate::parseDay(step.late), today, 1), DailyLog::Outcome::Late) << row.name;
      }
    }
    // The streak is asked for as of the last step's day, so a row that ends with an open can read
    // 0 while the best streak keeps its value.
    EXPECT_EQ(log.streak(today), row.streak) << row.name;
    EXPECT_EQ(log.best, row.best) << row.name;
    EXPECT_EQ(log.freezes, row.freezes) << row.name;
  }
}

TEST(DailyLogTest, ADayIsSolvedOnceAndOnlyUpToToday) {
  DailyLog log;
  const int today = dayAt("2027-01-04T10:00+01:00");
  EXPECT_EQ(log.solve(today + 1, today, 0), DailyLog::Outcome::NotYet);
  EXPECT_EQ(log.solve(today, today, 2), DailyLog::Outcome::OnTime);
  EXPECT_EQ(log.solve(today, today, 0), DailyLog::Outcome::AlreadySolved);
  // The refused second solve came with 0 covers; the 2 from the first must still stand.
  EXPECT_EQ(log.solved.at(today).covers, 2);
}

class DailyLogStoreTest : public testing::GameTest {};

TEST_F(DailyLogStoreTest, TheRecordReadsBackAsWrittenAndAHandEditedOneLosesOnlyItsBadEntries) {
  DailyLog log;
  const int today = dayAt("2027-01-09T10:00+01:00");
  // Solves the 1st to the 7th, which earns one freeze; opening the 9th then spends it on the 8th.
  // The streak becomes 8 while the best stays 7, because no on-time solve follows the frozen day.
  // The late solve of 31 December adds an eighth solved day and moves the start back, but does not
  // lengthen the streak.
  for (int d = today - 8; d <= today - 2; ++d) log.solve(d, d, (d % 5));
  log.open(today);  // yesterday frozen
  log.solve(today - 9, today, 3);
  PlayerStore& store = engine->store();
  log.write(store, today);
  EXPECT_EQ(store.getInt(DailyKeys::Streak), 8);
  const DailyLog back = DailyLog::read(store);
  EXPECT_EQ(back.solvedCount(), 8);
  EXPECT_EQ(back.frozen, log.frozen);
  EXPECT_EQ(back.freezes, 0);
  EXPECT_EQ(back.best, 7);
  EXPECT_EQ(back.start, today - 9);
  EXPECT_FALSE(back.solved.at(today - 9).onTime);
  EXPECT_EQ(back.streak(today), 8);

  // An entry starts with the day and the covers. Dropped here are x, which is no number, 20824,
  // which has two fields in place of three, and 20825, whose covers are empty.
  store.setString(DailyKeys::Solved, "20822:1:1/x:2:1/20823:9:1/20824:1/20825::1/-5:0:0/");
  store.setString(DailyKeys::Frozen, "20830/abc/");
  store.setInt(DailyKeys::Freezes, 99);
  const DailyLog edited = DailyLog::read(store);
  EXPECT_EQ(edited.solvedCount(), 3);  // 20822, 20823 (covers held to 4) and -5
  EXPECT_EQ(edited.solved.at(20823).covers, 4);
  EXPECT_EQ(edited.frozen.size(), 1u);
  EXPECT_EQ(edited.freezes, DailyLog::kMaxFreezes);
}

}  // namespace
}  // namespace unveil::game
