/*
 * Checks the waiting time between free rewards, worked out from the stored time of the last one
 * and the current time that the caller passes in. Take succeeds only when the wait is over and
 * then records the new time under a key of the reward's own kind. The record has to outlast a
 * restart of the game and do no harm when it cannot be read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/RewardCooldown.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil::game {
namespace {

constexpr double kTen = 600;          // a ten-minute cool-down
constexpr double kT = 1'900'000'000;  // a calendar time, in 2030

TEST(RewardCooldownTest, TheWaitAfterARewardIsTaken) {
  struct Case {
    const char* when;
    std::optional<double> takenAt;
    double now;
    double left;
  };
  // The wait left is the cool-down less the time gone by: 90.5 seconds after the reward, 509.5 of
  // 600 remain. It stays between 0 and the full cool-down, so a clock set back 30 seconds gives
  // 600, not 630, and one set back by years cannot lock the reward for years.
  const Case cases[] = {
      {"first use", std::nullopt, kT, 0},
      {"at once after", kT, kT, kTen},
      {"during", kT, kT + 90.5, kTen - 90.5},
      {"a moment before the end", kT, kT + kTen - 0.25, 0.25},
      {"at the end", kT, kT + kTen, 0},
      {"long after", kT, kT + 10 * kTen, 0},
      {"clock set back a little", kT, kT - 30, kTen},
      {"clock set back by years", kT, kT - 3e8, kTen},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RewardCooldown::secondsLeft(c.takenAt, c.now, kTen), c.left) << c.when;
  }
  EXPECT_DOUBLE_EQ(RewardCooldown::secondsLeft(kT, kT, 0), 0) << "no cool-down";
}

TEST(RewardCooldownTest, ATakenRewardWaitsItsCooldownAndEachKindWaitsAlone) {
  Log log(test::quietLog());
  auto store = PlayerStore::inMemory(log);
  RewardCooldown key(*store, "FreeKey");
  RewardCooldown ip(*store, "FreeIP");
  EXPECT_TRUE(key.ready(kT, kTen));
  EXPECT_TRUE(key.take(kT, kTen));
  EXPECT_FALSE(key.take(kT + 599, kTen)) << "a second key within the cool-down";
  // A refused take must not write the time, or repeated tries would keep starting the wait again.
  EXPECT_EQ(store->getString("FreeRewardAt_FreeKey"), "1900000000.000") << "the refused take left the time";
  EXPECT_TRUE(ip.take(kT + 1, kTen)) << "another kind has its own wait";
  EXPECT_TRUE(key.take(kT + 600.25, kTen));
  // The last take was at 600.25, so 99.75 seconds have gone by at 700. Whole seconds in the store
  // would lose that quarter.
  EXPECT_DOUBLE_EQ(key.secondsLeft(kT + 700, kTen), kTen - 99.75) << "kept to the millisecond";
}

TEST(RewardCooldownTest, TheWaitOutlastsClosingTheGame) {
  test::TestDir dir;
  Log log(test::quietLog());
  const std::string path = dir.file("store.db");
  {
    // The inner block ends the first store before the file is opened again, so the time can only
    // come from what was committed.
    auto store = PlayerStore::open(path, log);
    ASSERT_TRUE(RewardCooldown(*store, "FreeKey").take(kT, kTen));
    ASSERT_TRUE(store->commit());
  }
  auto reopened = PlayerStore::open(path, log);
  EXPECT_DOUBLE_EQ(RewardCooldown(*reopened, "FreeKey").secondsLeft(kT + 60, kTen), kTen - 60);
}

TEST(RewardCooldownTest, AnUnreadableTimeCountsAsNoneTaken) {
  Log log(test::quietLog());
  auto store = PlayerStore::inMemory(log);
  // Covers text that is no number, one with a letter after it, one too large for a double, and one
  // that parses but is not a number. Each reads as no reward taken, so a damaged entry leaves the
  // reward ready.
  for (const char* text : {"", "soon", "12x", "1e999", "nan", "-"}) {
    store->setString("FreeRewardAt_FreeKey", text);
    EXPECT_TRUE(RewardCooldown(*store, "FreeKey").ready(kT, kTen)) << '"' << text << '"';
  }
  store->setInt("FreeRewardAt_FreeKey", 5);
  EXPECT_TRUE(RewardCooldown(*store, "FreeKey").ready(kT, kTen)) << "an integer under the key";
}

TEST(RewardCooldownTest, TheCountdownShowsMinutesAndSecondsRoundedUp) {
  // Rounding up keeps "0:00" for a finished wait: 0.2 seconds still shows "0:01". Hours appear
  // only when there are some, as 3725 seconds are 1 hour, 2 minutes and 5 seconds, and a negative
  // time shows as zero.
  const std::pair<double, const char*> cases[] = {
      {600, "10:00"}, {599.2, "10:00"}, {65, "1:05"}, {0.2, "0:01"}, {0, "0:00"}, {-3, "0:00"}, {3725, "1:02:05"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RewardCooldown::countdownText(seconds), text) << seconds;
}

}  // namespace
}  // namespace unveil::game
