/*
 * Pins down what callers may rely on from the random source: a seed fixes the mixed sequence of
 * ints, floats and ids, ranges exclude their maximum, and unseeded sources differ. The statistical
 * checks use fixed seeds, so their outcome does not vary from run to run.
 */
#include "platform/random/Random.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace unveil {
namespace {

struct Draws {
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<std::string> ids;
  // Floats are compared exactly here, so a repeated sequence has to match without tolerance.
  bool operator==(const Draws&) const = default;
};

Draws drawSome(Random& random) {
  Draws draws;
  for (int i = 0; i < 50; ++i) draws.ints.push_back(random.range(0, 1000));
  for (int i = 0; i < 20; ++i) draws.floats.push_back(random.value());
  for (int i = 0; i < 5; ++i) draws.ids.push_back(random.newId());
  return draws;
}

TEST(Random, ASeedRepeatsTheWholeSequenceAndReseedStartsItAgain) {
  Random first(42);
  Random second(42);
  const Draws a = drawSome(first);
  EXPECT_EQ(a, drawSome(second));
  // By now 75 values have been drawn from this source, so reseed must discard its advanced state.
  first.reseed(42);
  EXPECT_EQ(a, drawSome(first));
  Random other(43);
  EXPECT_NE(a, drawSome(other));
}

constexpr int kRecordedInts[] = {74, 69, 81, 14, 12, 77, 16, 5};
constexpr float kRecordedFloat = 0.23346521f;
constexpr const char* kRecordedId = "f8b0f6d7-9d53-4388-88ce-088093212d91";

// The mapping from the generator to the game's numbers is ours, so a recorded run replays the same
// on every standard library. These values were taken once and must never change.
TEST(Random, ASeededRunGivesTheSameNumbersOnEveryPlatform) {
  Random random(2024);
  std::vector<int> ints;
  // The order of draws is part of the record: eight ints, one float, then one id, all from one
  // source.
  for (int i = 0; i < 8; ++i) ints.push_back(random.range(0, 100));
  EXPECT_THAT(ints, testing::ElementsAreArray(kRecordedInts));
  EXPECT_FLOAT_EQ(random.value(), kRecordedFloat);
  EXPECT_EQ(random.newId(), kRecordedId);
}

TEST(Random, RangeStaysInItsHalfOpenInterval) {
  struct Case {
    int min, max;
  };
  // The widest case spans 4294967295 values, more than an int can hold. INT_MAX - 2 to INT_MAX may
  // give only INT_MAX - 2 or INT_MAX - 1.
  for (const Case c : {Case{0, 1}, Case{-3, 3}, Case{INT_MIN, INT_MIN + 2}, Case{INT_MAX - 2, INT_MAX},
                       Case{INT_MIN, INT_MAX}, Case{-1000000, 7}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    Random random(9);
    for (int i = 0; i < 2000; ++i) {
      const int v = random.range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
  }
}

TEST(Random, AnEmptyOrReversedRangeGivesItsMinimum) {
  Random random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 3), 5);
  EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(random.range(-2, -2), -2);
}

TEST(Random, EveryValueOfASmallRangeIsEquallyLikely) {
  Random random(7);
  constexpr int kDraws = 120000;
  std::vector<int> counts(6, 0);
  for (int i = 0; i < kDraws; ++i) {
    // Adding 3 moves the results -3 to 2 onto the slots 0 to 5.
    const int slot = random.range(-3, 3) + 3;
    ++counts[static_cast<size_t>(slot)];
  }
  for (size_t v = 0; v < counts.size(); ++v) {
    SCOPED_TRACE("value " + std::to_string(static_cast<int>(v) - 3));
    // Each slot expects 120000 / 6 = 20000 hits and may be off by a twentieth, 1000.
    EXPECT_NEAR(counts[v], kDraws / 6.0, kDraws / 6.0 / 20);
  }
}

TEST(Random, ValueCoversZeroToOneWithBothEnds) {
  Random random(11);
  double sum = 0;
  int belowQuarter = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    belowQuarter += v < 0.25f;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
  // A quarter of 100000 draws is 25000, so this catches an uneven spread that still averages 0.5.
  EXPECT_NEAR(belowQuarter, 25000, 1000);
  // Seeds whose first draw is the lowest and the highest step.
  EXPECT_EQ(Random(5322908).value(), 0.0f);
  EXPECT_EQ(Random(3138459).value(), 1.0f);
}

TEST(Random, IdsAreFreshVersion4UuidsInLowercaseHex) {
  Random random(3);
  std::set<std::string> seen;
  for (int i = 0; i < 10000; ++i) {
    const std::string id = random.newId();
    if (i < 200) {
      // The 4 opening the third group is the UUID version; 8, 9, a or b opening the fourth is the
      // variant. Only the first 200 ids are matched, while uniqueness is checked for all 10000.
      ASSERT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    }
    ASSERT_TRUE(seen.insert(id).second) << "repeated id " << id;
  }
}

TEST(Random, UnseededSourcesDiffer) {
  Random a;
  Random b;
  EXPECT_NE(a.newId(), b.newId());
}

}  // namespace
}  // namespace unveil
