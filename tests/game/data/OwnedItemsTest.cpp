#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/OwnedItems.hpp"

namespace unveil::game {
namespace {

using List = std::vector<std::string>;

TEST(OwnedItemsTest, EntriesAreThePiecesBeforeEachSlash) {
  const std::pair<std::string, List> cases[] = {
      {"", {}},
      {"3/7/12/", {"3", "7", "12"}},
      {"3/7", {"3"}},  // an unfinished tail is not an entry
      {"5/5/", {"5", "5"}},
      {"/", {""}},
  };
  for (const auto& [stored, expected] : cases) EXPECT_EQ(OwnedItems::entries(stored), expected) << stored;
}

// Each number ends once in the list, in the order it was last bought; the count the shops
// lengthen their scroll by is of the entries whose text holds "100".
TEST(OwnedItemsTest, MergingKeepsEachNumberOnceInTheOrderOfItsLastPurchase) {
  List list = {"7"};
  EXPECT_EQ(OwnedItems::mergeInto(list, OwnedItems::entries("1001/5/2100/7/5/")), 2);
  EXPECT_EQ(list, (List{"1001", "2100", "7", "5"}));
  EXPECT_EQ(OwnedItems::mergeInto(list, {"100", "100"}), 2) << "every taken entry counts, repeated or not";
  EXPECT_EQ(list, (List{"1001", "2100", "7", "5", "100"}));
}

TEST(OwnedItemsTest, AnItemIsOwnedOnlyAsAWholeNumber) {
  EXPECT_TRUE(OwnedItems::contains("4/17/", 17));
  EXPECT_FALSE(OwnedItems::contains("4/17/", 1));
  EXPECT_FALSE(OwnedItems::contains("4/117/", 17));
  EXPECT_FALSE(OwnedItems::contains("", 0));
  EXPECT_EQ(OwnedItems::appended("4/", 17), "4/17/");
  EXPECT_EQ(OwnedItems::appended("", 3), "3/");
}

TEST(OwnedItemsTest, AButtonNamedByANumberGivesIt) {
  EXPECT_EQ(OwnedItems::numberOf("17"), 17);
  EXPECT_EQ(OwnedItems::numberOf("0"), 0);
  for (const char* name : {"", "GlowEffect", "17a", " 17", "1.5"}) EXPECT_FALSE(OwnedItems::numberOf(name)) << name;
}

}  // namespace
}  // namespace unveil::game
