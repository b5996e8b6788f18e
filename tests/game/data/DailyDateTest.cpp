/*
 * Pins the conversions between calendar dates, day numbers counted from 1970-01-01 and moments
 * with a UTC offset. The first test goes from date to day and back; the second feeds text to the
 * parsers and turns each moment into its local day.
 */
#include <gtest/gtest.h>

#include "game/data/DailyDate.hpp"

namespace unveil::game {
namespace {

TEST(DailyDateTest, DaysRoundTripThroughTheCalendarAcrossLeapDaysAndCenturies) {
  struct Row {
    DailyDate::Civil date;
    int day;
    int weekday;  // 0 Monday
  };
  const Row rows[] = {
      {{1970, 1, 1}, 0, 3},      {{2027, 1, 4}, 20822, 0}, {{2028, 2, 29}, 21243, 1},
      {{2000, 2, 29}, 11016, 1}, {{1969, 12, 31}, -1, 2},  {{2100, 3, 1}, 47541, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DailyDate::dayOf(r.date), r.day) << DailyDate::format(r.day);
    EXPECT_EQ(DailyDate::civilOf(r.day), r.date) << r.day;
    EXPECT_EQ(DailyDate::weekdayOf(r.day), r.weekday) << DailyDate::format(r.day);
  }
  // These 2000 days run from October 2024 into March 2030, so the round trip crosses the leap day
  // of 2028.
  for (int day = 20000; day < 22000; ++day) EXPECT_EQ(DailyDate::dayOf(DailyDate::civilOf(day)), day);
}

TEST(DailyDateTest, OnlyRealDatesAndZonedMomentsAreRead) {
  EXPECT_EQ(DailyDate::parseDay("2027-01-04"), 20822);
  EXPECT_EQ(DailyDate::parseDay("2028-02-29"), 21243);
  for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-04", "2027-01-04x", "", "20270104",
                          "2100-02-29", "2027-01-32"})
    EXPECT_FALSE(DailyDate::parseDay(bad)) << bad;

  struct Row {
    const char* text;
    double seconds;
    int offset;
  };
  // The seconds are UTC, so the offset is taken off the written time: 10:00+01:00 is 09:00 UTC,
  // and 00:30:15-05:30 is 06:00:15 UTC. Adding the offset back must give the written date, 20822.
  // A bare date stands for noon UTC.
  const Row rows[] = {
      {"2027-01-04T10:00+01:00", 20822 * 86400.0 + 9 * 3600, 3600},
      {"2027-01-04T10:00Z", 20822 * 86400.0 + 10 * 3600, 0},
      {"2027-01-04T00:30:15-05:30", 20822 * 86400.0 + 30 * 60 + 15 + 5.5 * 3600, -19800},
      {"2027-01-04", 20822 * 86400.0 + 12 * 3600, 0},
  };
  for (const Row& r : rows) {
    const auto m = DailyDate::parseMoment(r.text);
    ASSERT_TRUE(m) << r.text;
    EXPECT_EQ(m->seconds, r.seconds) << r.text;
    EXPECT_EQ(m->utcOffset, r.offset) << r.text;
    EXPECT_EQ(DailyDate::localDay(m->seconds, m->utcOffset), 20822) << r.text;
  }
  for (const char* bad : {"2027-01-04T10:00", "2027-01-04T24:00Z", "2027-01-04T10:60Z", "2027-01-04T10:00+15:00",
                          "2027-01-04 10:00Z", "2027-01-04T10:00+0100", "2027-01-04T10:00Zjunk"})
    EXPECT_FALSE(DailyDate::parseMoment(bad)) << bad;
}

}  // namespace
}  // namespace unveil::game
