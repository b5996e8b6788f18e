/*
 * Drives the shop's row of groups with pointer events and hand-set scroll bar values, and checks
 * which group the row lands on. The bar runs from 0 to 1, and of n groups the one at index i rests
 * at i / (n - 1). Each step sets the bar, sends the pointer event and runs a frame so that the
 * shop sees both. After the release the shop picks a group, puts its place in scrollTarget and
 * eases the bar there over later frames, which settle() waits out.
 */
#include "game/menus/VxShopRig.hpp"
#include "platform/engine/Preferences.hpp"

namespace unveil::game {
namespace {

using testing::GroupSetup;

// The shop reads the primary pointer itself; a bare scroll bar (no scroll view moving it back)
// stands for the finger moving the row.
class VxShopScrollTest : public testing::VxShopTest {
 protected:
  void buildGroups(int n) {
    build(std::vector<GroupSetup>(static_cast<size_t>(n), GroupSetup{2}));
    open();
    frames();
  }
  // Press with the bar at `from`, drag it to `to`, let go.
  void dragBar(float from, float to) {
    // Bar and target start equal, so no ease is left over from an earlier step. scrollGroupIndex
    // is not touched: a caller that starts away from the current group sets it first.
    bar->setValue(from);
    shop->scrollTarget = from;
    engine->events().pointerDown({540, 900});
    frames();
    bar->setValue(to);
    engine->events().pointerMove({300, 900});
    frames();
    engine->events().pointerUp({300, 900});
    frames();
  }
  void dragBarTo(float to) { dragBar(bar->value(), to); }
  void settle() { engine->advance(3); }
};

TEST_F(VxShopScrollTest, ReleasingAfterAClearDragSnapsToTheNextOrPreviousGroup) {
  buildGroups(4);
  dragBarTo(0.2f);
  EXPECT_EQ(shop->scrollGroupIndex, 1);
  EXPECT_FLOAT_EQ(shop->scrollTarget, 1.0f / 3);
  settle();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f / 3) << "the bar lands on the group";

  dragBarTo(1.0f);  // a long drag still moves one group
  EXPECT_EQ(shop->scrollGroupIndex, 2);
  settle();
  EXPECT_FLOAT_EQ(bar->value(), 2.0f / 3);

  dragBarTo(0.5f);
  EXPECT_EQ(shop->scrollGroupIndex, 1);
  settle();
  EXPECT_FLOAT_EQ(bar->value(), 1.0f / 3);
}

TEST_F(VxShopScrollTest, WithLessMotionTheRowLandsOnItsGroupAtOnce) {
  buildGroups(4);
  engine->preferences().setReduceMotion(true);
  dragBarTo(0.2f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f / 3) << "no glide: there in the frame after the release";
}

TEST_F(VxShopScrollTest, ASmallDragFallsBackToTheSameGroup) {
  buildGroups(3);
  struct Case {
    float from;
    float to;
    int group;
  };
  // Exactly 0.1 is not enough.
  for (const Case c :
       {Case{0, 0.1f, 0}, Case{0, 0.05f, 0}, Case{0, 0.1001f, 1}, Case{0.5f, 0.45f, 1}, Case{0.5f, 0.3999f, 0}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // The index has to match `from`; with three groups the places are 0, 0.5 and 1. From 0.5, a
    // drag to 0.45 covers 0.05 and stays, while one to 0.3999 covers 0.1001 and goes back to group
    // 0.
    shop->scrollGroupIndex = c.from > 0 ? 1 : 0;
    dragBar(c.from, c.to);
    EXPECT_EQ(shop->scrollGroupIndex, c.group);
    settle();
    EXPECT_FLOAT_EQ(bar->value(), static_cast<float>(c.group) / 2);
  }
}

TEST_F(VxShopScrollTest, NoGroupLiesBeyondTheEnds) {
  buildGroups(2);
  shop->scrollGroupIndex = 1;
  dragBar(0.7f, 1.0f);
  EXPECT_EQ(shop->scrollGroupIndex, 1);
  shop->scrollGroupIndex = 0;
  dragBar(0.3f, 0.0f);
  EXPECT_EQ(shop->scrollGroupIndex, 0);
  shop->ChangeScrollGroup(-5);
  EXPECT_EQ(shop->scrollGroupIndex, 0);
  shop->ChangeScrollGroup(+5);
  EXPECT_EQ(shop->scrollGroupIndex, 1);
}

// With one group the snap target would divide by zero: it is the only group, at 0.
TEST_F(VxShopScrollTest, ASingleGroupSnapsBackToTheStart) {
  buildGroups(1);
  dragBarTo(0.7f);
  EXPECT_EQ(shop->scrollGroupIndex, 0);
  EXPECT_EQ(shop->scrollTarget, 0.0f);
  settle();
  EXPECT_EQ(bar->value(), 0.0f);
}

TEST_F(VxShopScrollTest, TheBarEasesAFifthOfASecondsShareEachFrame) {
  buildGroups(3);
  dragBarTo(0.3f);
  // Read after the drag, whose last frame may already have eased the bar, so that the next frame
  // is measured alone.
  const float before = bar->value();
  frames();
  // t = 1/60 s × 5 of the remaining distance.
  EXPECT_NEAR(bar->value(), before + (0.5f - before) * (5.0f / 60), 1e-5);
  EXPECT_LT(bar->value(), 0.5f);
}

TEST_F(VxShopScrollTest, WhileTheBarIsHeldItFollowsTheFinger) {
  buildGroups(3);
  engine->events().pointerDown({540, 900});
  frames();
  bar->setValue(0.37f);
  frames(30);
  EXPECT_FLOAT_EQ(bar->value(), 0.37f) << "no easing while held";
  // The pointer comes up where it went down. The move to group 1 comes from the bar alone, which
  // stands 0.37 from the start, more than the 0.1 needed.
  engine->events().pointerUp({540, 900});
  frames();
  settle();
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(VxShopScrollTest, TheScrollViewIsOffWhileAnUnlockRuns) {
  build({{3}, {3}}, testing::withScrollView());
  open();
  frames();
  EXPECT_TRUE(scroll->enabled());
  group(0).findPath("ButtonUnlock")->get<Button>()->click();
  frames();
  EXPECT_FALSE(scroll->enabled());
  engine->advance(2);
  EXPECT_TRUE(scroll->enabled());
}

}  // namespace
}  // namespace unveil::game
