#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "game/data/GameSceneKeys.hpp"
#include "game/data/LevelOrder.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {
namespace {

class LevelOrderTest : public ::testing::Test {
 protected:
  std::vector<int> slots(int n) const {
    std::vector<int> out;
    for (int s = 0; s < n; ++s) out.push_back(order.QuestionAt(s));
    return out;
  }
  // An order as an earlier run left it.
  void storeOrder(const std::vector<int>& questions, int count) {
    for (size_t s = 0; s < questions.size(); ++s) order.SetQuestionAt(static_cast<int>(s), questions[s]);
    store->setInt("FirstGame", count);
    store->setInt("ChampionsCount", count);
  }
  static bool isPermutation(std::vector<int> v) {
    std::vector<int> expected(v.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(v.begin(), v.end());
    return v == expected;
  }

  Log log{LogOptions{false, "", 10000}};
  std::unique_ptr<PlayerStore> store = PlayerStore::inMemory(log);
  Random random{7};
  LevelOrder order{*store, random, log, SingleScreenKeys::Order()};
};

TEST_F(LevelOrderTest, FirstOpeningShufflesEveryQuestionIntoTheOrder) {
  order.BuildOrExtend(30);
  const auto built = slots(30);
  EXPECT_TRUE(isPermutation(built));
  std::vector<int> identity(30);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_NE(built, identity);
  EXPECT_EQ(store->getInt("FirstGame"), 30);
  EXPECT_EQ(store->getInt("ChampionsCount"), 30);
  EXPECT_TRUE(store->hasKey("ChampionIndex_29"));
  EXPECT_FALSE(store->hasKey("ChampionIndex_30"));
}

TEST_F(LevelOrderTest, SmallCounts) {
  order.BuildOrExtend(1);
  EXPECT_EQ(order.QuestionAt(0), 0);
  EXPECT_EQ(store->getInt("FirstGame"), 1);

  auto emptyStore = PlayerStore::inMemory(log);
  LevelOrder none(*emptyStore, random, log, SingleScreenKeys::Order());
  none.BuildOrExtend(0);
  EXPECT_TRUE(emptyStore->hasKey("FirstGame"));
  EXPECT_EQ(emptyStore->getInt("FirstGame", -1), 0);
  EXPECT_EQ(emptyStore->getInt("ChampionsCount", -1), 0);
  EXPECT_FALSE(emptyStore->hasKey("ChampionIndex_0"));
  none.BuildOrExtend(3);  // still unbuilt, so the next opening builds it
  EXPECT_EQ(emptyStore->getInt("FirstGame"), 3);
  EXPECT_TRUE(isPermutation({none.QuestionAt(0), none.QuestionAt(1), none.QuestionAt(2)}));
}

TEST_F(LevelOrderTest, ReopeningWithTheSameCountWritesNothing) {
  storeOrder({2, 0, 1}, 3);
  store->commit();
  order.BuildOrExtend(3);
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_EQ(slots(3), (std::vector<int>{2, 0, 1}));
}

TEST_F(LevelOrderTest, GrowthByOneAddsTheNewQuestionLastAndKeepsTheRest) {
  storeOrder({3, 0, 2, 1}, 4);
  order.BuildOrExtend(5);
  EXPECT_EQ(slots(5), (std::vector<int>{3, 0, 2, 1, 4}));
  EXPECT_EQ(store->getInt("ChampionsCount"), 5);
  EXPECT_EQ(store->getInt("FirstGame"), 4) << "the build mark keeps the count it was built for";
}

// Each new question must get a slot of its own, or it would never be asked.
TEST_F(LevelOrderTest, GrowthByMoreThanOneGivesEveryNewSlotItsOwnQuestion) {
  storeOrder({1, 2, 0}, 3);
  order.BuildOrExtend(7);
  EXPECT_EQ(slots(7), (std::vector<int>{1, 2, 0, 3, 4, 5, 6}));
  EXPECT_EQ(store->getInt("ChampionsCount"), 7);
}

TEST_F(LevelOrderTest, AnOrderWithoutACountIsExtendedFromTheCountItWasBuiltFor) {
  order.SetQuestionAt(0, 1);
  order.SetQuestionAt(1, 0);
  store->setInt("FirstGame", 2);
  order.BuildOrExtend(3);
  EXPECT_EQ(slots(3), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(store->getInt("ChampionsCount"), 3);
}

TEST_F(LevelOrderTest, ShrinkingGivesSlotsPastTheEndTheQuestionsNoSlotHolds) {
  storeOrder({5, 0, 4, 1, 3, 2}, 6);
  order.BuildOrExtend(4);
  EXPECT_EQ(slots(4), (std::vector<int>{2, 0, 3, 1}));
  EXPECT_EQ(store->getInt("ChampionsCount"), 4);
  EXPECT_EQ(order.QuestionAt(4), 3) << "slots past the new end are left alone";

  order.BuildOrExtend(6);  // and growing back gives the old questions their own slots again
  EXPECT_EQ(slots(6), (std::vector<int>{2, 0, 3, 1, 4, 5}));
}

TEST_F(LevelOrderTest, ShrinkingLeavesAValidOrderAlone) {
  storeOrder({1, 0, 2, 3}, 4);
  order.BuildOrExtend(2);
  EXPECT_EQ(slots(2), (std::vector<int>{1, 0}));
  EXPECT_EQ(store->getInt("ChampionsCount"), 2);
}

// The player is at level 3 (slots 0 and 1 solved) when the file shrinks from 6 questions to 4
// and grows back. Solved slots keep what was asked there, so growth gives the new slots the
// questions no slot holds: over the whole game every question is asked exactly once.
TEST_F(LevelOrderTest, ShrinkingAndGrowingAgainAsksEveryQuestionOnce) {
  storeOrder({5, 0, 4, 1, 3, 2}, 6);
  order.BuildOrExtend(4, 2);
  EXPECT_EQ(slots(4), (std::vector<int>{5, 0, 2, 1})) << "the open slot past the end gets a question no slot holds";
  order.BuildOrExtend(6, 4);  // levels 3 and 4 played, then the file grew back
  const auto grown = slots(6);
  EXPECT_EQ(grown, (std::vector<int>{5, 0, 2, 1, 3, 4}));
  EXPECT_TRUE(isPermutation(grown));
}

// An order an earlier version broke (the same question in several open slots) is mended for
// the levels still to come; solved slots stay as they were asked.
TEST_F(LevelOrderTest, OpenSlotsHoldingAQuestionTwiceGetTheQuestionsNoSlotHolds) {
  storeOrder({1, 3, 1, 1, 0, 3}, 6);
  order.BuildOrExtend(6, 1);
  EXPECT_EQ(slots(6), (std::vector<int>{1, 3, 2, 4, 0, 5}));
  store->commit();
  order.BuildOrExtend(6, 1);
  EXPECT_FALSE(store->hasPendingChanges()) << "a sound order is left alone";
}

TEST_F(LevelOrderTest, SlotsNeverWrittenReadAsQuestionZero) {
  EXPECT_EQ(order.QuestionAt(12), 0);
  order.SetQuestionAt(12, 9);
  EXPECT_EQ(store->getInt("ChampionIndex_12"), 9);
}

TEST_F(LevelOrderTest, TheGameSceneKeepsItsOwnOrder) {
  LevelOrder scene(*store, random, log, GameSceneKeys::Order());
  scene.BuildOrExtend(3);
  EXPECT_EQ(store->getInt("MyFirstUp"), 3);
  EXPECT_EQ(store->getInt("NumChamps"), 3);
  EXPECT_TRUE(isPermutation({store->getInt("MyNext0"), store->getInt("MyNext1"), store->getInt("MyNext2")}));
  EXPECT_FALSE(store->hasKey("FirstGame"));
}

}  // namespace
}  // namespace unveil::game
