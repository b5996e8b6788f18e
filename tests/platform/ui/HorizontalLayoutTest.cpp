/*
 * Checks where a horizontal layout puts its children inside a row of 1000 by 200. The padding of
 * 10 at the sides and 20 above and below leaves 980 by 160 to share out. Each test changes the
 * layout or a child, runs a frame so that the row is laid out again, and then reads the positions
 * relative to the row's corner.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/ui/HorizontalLayout.hpp"

namespace unveil::testing {
namespace {

class HorizontalLayoutTest : public UiTest {
 protected:
  HorizontalLayoutTest() {
    row = &box("Row", {40, 100, 1000, 200});
    layout = &row->add<HorizontalLayout>();
    layout->setSpacing(15);
    layout->setPadding({10, 10, 20, 20});
    // Starts far from the row's beginning, so finding it at (10, 20) shows that the layout sets
    // the position.
    a = &box("A", {500, 500, 100, 50}, row);
    b = &box("B", {0, 0, 200, 80}, row);
    c = &box("C", {0, 0, 150, 160}, row);
    c->transform().pivot = {0.5f, 0.5f};  // the pivot must not shift where a child lands
    // Hidden children take no space and no spacing, so C follows A directly until B is shown.
    b->setActive(false);
    frames(1);
  }
  // Takes off the row's own position of (40, 100), so the expected numbers count from the row's
  // corner.
  float left(ScreenObject* o) const { return o->worldRect().x - 40; }
  float top(ScreenObject* o) const { return o->worldRect().y - 100; }

  ScreenObject* row = nullptr;
  HorizontalLayout* layout = nullptr;
  ScreenObject *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(HorizontalLayoutTest, PlacesShownChildrenLeftToRightWithSpacing) {
  EXPECT_FLOAT_EQ(left(a), 10);
  EXPECT_FLOAT_EQ(top(a), 20);
  EXPECT_FLOAT_EQ(left(c), 10 + 100 + 15);
  EXPECT_FLOAT_EQ(top(c), 20);
  EXPECT_FLOAT_EQ(c->worldRect().w, 150) << "sizes are the children's own";
  EXPECT_FLOAT_EQ(layout->preferredWidth(), 10 + 100 + 15 + 150 + 10);
}

TEST_F(HorizontalLayoutTest, LaysOutAgainWhenAChildIsShownOrResized) {
  b->setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(left(b), 10 + 100 + 15);
  EXPECT_FLOAT_EQ(left(c), 10 + 100 + 15 + 200 + 15);
  a->transform().size.x = 300;
  frames(1);
  EXPECT_FLOAT_EQ(left(b), 10 + 300 + 15);
}

TEST_F(HorizontalLayoutTest, ChildAlignmentPlacesTheWholeRow) {
  layout->setChildAlignment(TextAnchor::MiddleCenter);
  frames(1);
  const float rowWidth = 100 + 15 + 150;
  // The row is 265 wide, so A starts at 10 + (980 - 265) / 2 = 367.5. Vertically each child is
  // centred by its own height, which puts A at 20 + 55 = 75.
  EXPECT_FLOAT_EQ(left(a), 10 + (980 - rowWidth) / 2);
  EXPECT_FLOAT_EQ(top(a), 20 + (160 - 50) / 2.0f);
  layout->setChildAlignment(TextAnchor::LowerRight);
  frames(1);
  EXPECT_FLOAT_EQ(left(c), 1000 - 10 - 150);
  // C fills the full inner height of 160, so aligned to the bottom it still has its top at 20.
  EXPECT_FLOAT_EQ(top(c), 200 - 20 - 160);
}

TEST_F(HorizontalLayoutTest, ControlledChildrenShareTheWidthAndFillTheHeight) {
  layout->setControlChildSize(true, true);
  frames(1);
  // B is hidden, so two children share what one gap leaves: (980 - 15) / 2 = 482.5 each.
  const float share = (980 - 15) / 2.0f;
  EXPECT_FLOAT_EQ(a->worldRect().w, share);
  EXPECT_FLOAT_EQ(c->worldRect().w, share);
  EXPECT_FLOAT_EQ(a->worldRect().h, 160);
  EXPECT_FLOAT_EQ(left(c), 10 + share + 15);
}

}  // namespace
}  // namespace unveil::testing
