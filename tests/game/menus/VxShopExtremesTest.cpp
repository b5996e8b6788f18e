#include <climits>

#include "game/menus/VxShopRig.hpp"

namespace unveil::game {
namespace {

using testing::GroupSetup;

// Balances come from the store and prices from the settings, either of which may hold anything
// a 32-bit integer can: a sum or a difference past its ends sticks there instead of wrapping
// (run under UBSan, where a wrap is an error).
class VxShopExtremesTest : public testing::VxShopTest {
 protected:
  void unlockOnce(int g) {
    open();
    group(g).findPath("ButtonUnlock")->get<Button>()->click();
    engine->advance(2);
  }
};

TEST_F(VxShopExtremesTest, PaymentsStopAtTheEndsOfTheIntegerRange) {
  const struct {
    const char* what;
    const char* currency;
    int balance;
    int price;
    int left;  // the balance after one unlock
    bool unlocks;
  } cases[] = {
      {"IP at the top, paid a negative price", "CurrentIP", INT_MAX, -1, INT_MAX, true},
      {"the most negative IP price", "CurrentIP", 100, INT_MIN, INT_MAX, true},
      {"crystals at the top, paid a negative price", "Crystals", INT_MAX, -1, INT_MAX, true},
      {"the most negative crystal price", "Crystals", 5, INT_MIN, INT_MAX, true},
      {"crystals at the bottom, the highest price", "Crystals", INT_MIN, INT_MAX, INT_MIN, false},
      {"IP at the bottom, the highest price", "CurrentIP", INT_MIN, INT_MAX, INT_MIN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    preset(c.currency, c.balance);
    const bool ip = std::string(c.currency) == "CurrentIP";
    build({{3, {}, {}, c.currency}}, testing::withPrice(c.price, ip ? c.balance : 0));
    unlockOnce(0);
    EXPECT_EQ(store().getInt(c.currency), c.left);
    int unlocked = 0;
    for (int j = 0; j < 3; ++j) unlocked += itemState(0, j).unlocked() ? 1 : 0;
    EXPECT_EQ(unlocked, c.unlocks ? 1 : 0);
    if (ip) {
      EXPECT_EQ(gc->playerIP, c.left);
    }
    world().clear();
  }
}

TEST_F(VxShopExtremesTest, AnyScrollChangeLandsOnAGroup) {
  build({{1}, {1}, {1}});
  const struct {
    int from;
    int change;
    int to;
  } cases[] = {{1, INT_MAX, 2}, {1, INT_MIN, 0}, {2, INT_MAX, 2}, {0, INT_MIN, 0}, {1, 1, 2}};
  for (const auto& c : cases) {
    shop->scrollGroupIndex = c.from;
    shop->ChangeScrollGroup(c.change);
    EXPECT_EQ(shop->scrollGroupIndex, c.to) << c.from << " " << c.change;
  }
}

}  // namespace
}  // namespace unveil::game
