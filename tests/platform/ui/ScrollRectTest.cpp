/*
 * Drives a scrolling view with synthetic finger and wheel input and checks where its content ends
 * up. The fixture builds one vertical list; a test then sends input, runs frames of 1/60 s and
 * reads the content's world position, the velocity or the normalized position. Normalized 1 is the
 * top of the list and 0 the bottom, while world y grows downwards, so scrolling on through the
 * list makes the content's top smaller. The drag and tap helpers run their own frames; raw pointer
 * calls need a frame after them before the result is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace unveil::testing {
namespace {

constexpr Rect kView{100, 200, 600, 800};
constexpr float kContentHeight = 4000;
// The distance the content can travel: 4000 − 800 = 3200 units. Normalized 1 puts its top at y
// 200, and 0 puts it at 200 − 3200 = −3000.
constexpr float kHidden = kContentHeight - kView.h;

// A vertical list: a 600×800 viewport over a 600×4000 column.
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    ScreenObject& view = box("Viewport", kView);
    view.add<Image>();
    scroll = &view.add<ScrollRect>();
    scroll->setHorizontal(false);
    content = &box("Content", {0, 0, kView.w, kContentHeight}, &view);
    scroll->setContent(content);
    frames(1);
  }
  float contentTop() const { return content->worldRect().y; }
  float normalized() const { return scroll->verticalNormalizedPosition(); }

  ScrollRect* scroll = nullptr;
  ScreenObject* content = nullptr;
};

TEST_F(ScrollRectTest, StartsAtTheTopAndDragMovesTheContentWithTheFinger) {
  EXPECT_FLOAT_EQ(normalized(), 1);
  // Without this the content would glide on after the release and the exact position below would
  // not hold.
  scroll->setInertia(false);
  drag({400, 900}, {400, 500}, 10);
  EXPECT_FLOAT_EQ(contentTop(), kView.y - 400);
  // The finger rose 400 of the 3200 hidden units, so the position is 1 − 0.125 = 0.875.
  EXPECT_FLOAT_EQ(normalized(), 1 - 400 / kHidden);
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, ClampsAtBothEnds) {
  scroll->setInertia(false);
  drag({400, 500}, {400, 950}, 5);
  EXPECT_FLOAT_EQ(contentTop(), kView.y) << "the top cannot be pulled down";
  EXPECT_FLOAT_EQ(normalized(), 1);
  // 4950 units of finger travel against 3200 of content travel, so the drag has to stop at the
  // bottom.
  drag({400, 950}, {400, -4000}, 20);
  EXPECT_FLOAT_EQ(contentTop(), kView.y - kHidden);
  EXPECT_FLOAT_EQ(normalized(), 0);
  scroll->setVerticalNormalizedPosition(-3);
  EXPECT_FLOAT_EQ(normalized(), 0);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(contentTop(), kView.y - kHidden / 2);
}

TEST_F(ScrollRectTest, InertiaGlidesAndDecaysWithTheDrivenClock) {
  // Ten moves of 40 units, one a frame, come to about 2400 units a second, well over the 1000
  // asked for below.
  drag({400, 900}, {400, 500}, 10);
  const float releasedAt = contentTop();
  const float v0 = scroll->velocity().y;
  ASSERT_LT(v0, -1000) << "an upward fling";
  std::vector<float> speeds;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    speeds.push_back(std::abs(scroll->velocity().y));
  }
  EXPECT_LT(contentTop(), releasedAt - 200) << "the list went on after the finger let go";
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[i - 1]);
  // One second of gliding keeps the deceleration rate's share of the speed.
  EXPECT_NEAR(speeds.back() / std::abs(v0), scroll->decelerationRate(), 0.01);
  frames(600);
  // Compared with exact zero: a glide that merely became very slow would keep the content creeping
  // and never come to rest.
  EXPECT_EQ(scroll->velocity().y, 0);
  const float restedAt = contentTop();
  frames(10);
  EXPECT_EQ(contentTop(), restedAt);
}

TEST_F(ScrollRectTest, GlidingRunsOnTheRealClockWhenTheGameIsPaused) {
  // The frames still advance by 1/60 s of real time; a glide using scaled time would not move at
  // all here.
  engine->clock().timeScale = 0;
  drag({400, 900}, {400, 500}, 10);
  const float releasedAt = contentTop();
  frames(30);
  EXPECT_LT(contentTop(), releasedAt - 100);
}

TEST_F(ScrollRectTest, AGlideEndsAtTheBoundWithoutBouncing) {
  // Leaves 0.05 × 3200 = 160 units below the view, less than the 400 the finger then travels, so
  // the content must meet its bound.
  scroll->setVerticalNormalizedPosition(0.05f);
  frames(1);
  drag({400, 900}, {400, 500}, 5);
  frames(120);
  EXPECT_FLOAT_EQ(normalized(), 0);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollRectTest, APressStopsTheGlide) {
  drag({400, 900}, {400, 500}, 10);
  frames(5);
  // The finger goes down without moving and is not lifted again, so the later frames check that a
  // held list stays put.
  events().pointerDown({400, 600});
  frames(1);
  EXPECT_EQ(scroll->velocity().y, 0);
  const float heldAt = contentTop();
  frames(10);
  EXPECT_EQ(contentTop(), heldAt);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBack) {
  scroll->setMovementType(ScrollRect::MovementType::Elastic);
  events().pointerDown({400, 300});
  frames(1);
  events().pointerMove({400, 700});
  frames(1);
  // How far the content's top has come below the view's top. It was at the bound before the drag,
  // so the whole distance is overshoot.
  const float pulled = contentTop() - kView.y;
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 400) << "pulling past the end gives less than the finger moved";
  events().pointerUp({400, 700});
  frames(60);
  EXPECT_NEAR(contentTop(), kView.y, 0.5f);
}

TEST_F(ScrollRectTest, DraggingAButtonInTheListScrollsInsteadOfClicking) {
  int clicks = 0;
  button("Row", {0, 0, kView.w, 200}, content, &clicks);
  frames(1);
  // The row covers y 200 to 400, and both ends of this 50 unit drag lie on it. The release alone
  // therefore does not rule out a click; the drag has to.
  drag({400, 300}, {400, 250}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(contentTop(), kView.y);
  // Brings the row back under y 300, where the tap below expects it.
  scroll->setVerticalNormalizedPosition(1);
  frames(1);
  tap({400, 300});
  EXPECT_EQ(clicks, 1) << "a small wobble is still a click";
}

TEST_F(ScrollRectTest, TheViewportCutsTouchesToItself) {
  int clicks = 0;
  // In the world this row spans y 1200 to 1400, while the viewport ends at 1000.
  Button& row = button("FarRow", {0, 1000, kView.w, 200}, content, &clicks);
  frames(1);
  const Vec2 rowCentre = row.object().worldRect().center();  // below the viewport
  EXPECT_EQ(events().hitTest(world(), rowCentre), nullptr);
  tap(rowCentre);
  EXPECT_EQ(clicks, 0);
  // Scrolls by 900 units, which lifts the row's centre from y 1300 to 400, inside the viewport.
  scroll->setVerticalNormalizedPosition(1 - 900 / kHidden);
  frames(1);
  EXPECT_EQ(events().hitTest(world(), row.object().worldRect().center()), &row.object());
}

TEST_F(ScrollRectTest, SwitchedOffItNeitherScrollsNorUncoversItsContent) {
  Button& row = button("FarRow", {0, 1000, kView.w, 200}, content);
  scroll->setEnabled(false);
  frames(1);
  drag({400, 900}, {400, 500}, 5);
  EXPECT_EQ(contentTop(), kView.y);
  // The row is still at y 1300. Disabling the scrolling must not disable the clipping, or rows
  // outside the view would become touchable.
  EXPECT_EQ(events().hitTest(world(), row.object().worldRect().center()), nullptr);
}

TEST_F(ScrollRectTest, SwitchedOffMidDragItLetsGo) {
  events().pointerDown({400, 900});
  frames(1);
  events().pointerMove({400, 800});
  frames(1);
  ASSERT_TRUE(scroll->isDragging());
  // Disabled while the finger is still down. Both the event system and the view must forget the
  // drag, or the next move would go on pulling the content.
  scroll->setEnabled(false);
  frames(1);
  EXPECT_FALSE(events().isDragging());
  EXPECT_FALSE(scroll->isDragging());
  const float at = contentTop();
  events().pointerMove({400, 500});
  frames(1);
  EXPECT_EQ(contentTop(), at);
}

TEST_F(ScrollRectTest, ReportsItsPositionOnceAFrameWhenItMoves) {
  std::vector<Vec2> reports;
  scroll->onValueChanged.addListener([&](Vec2 n) { reports.push_back(n); });
  frames(3);
  EXPECT_TRUE(reports.empty());
  // One change followed by two frames: a view that reported on every frame, moved or not, would
  // give two entries.
  scroll->setVerticalNormalizedPosition(0.5f);
  frames(2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FLOAT_EQ(reports[0].y, 0.5f);
}

// The wheel moves what is under the pointer: a notch towards the player shows what lies below,
// one away brings the top back, and neither pulls past the bounds. Outside the view, or with
// the view switched off, nothing moves.
TEST_F(ScrollRectTest, AMouseWheelMovesTheViewUnderThePointerWithinItsBounds) {
  scroll->setScrollSensitivity(100);
  const Vec2 inside{400, 600};
  const Vec2 outside{900, 600};
  struct Turn {
    Vec2 at;
    float steps;
    float top;
  };
  // The turns build on one another: three notches of 100 take the top from 200 to −100, one back
  // gives 0, five back stop at 200, and a hundred stop at −3000. The last is at x 900, past the
  // view's right edge at 700.
  const Turn turns[] = {
      {inside, -3, kView.y - 300},       {inside, 1, kView.y - 200},       {inside, 5, kView.y},
      {inside, -100, kView.y - kHidden}, {outside, 10, kView.y - kHidden},
  };
  for (const Turn& t : turns) {
    events().scroll(t.at, {0, t.steps});
    frames(1);
    EXPECT_FLOAT_EQ(contentTop(), t.top) << t.steps << " notches at " << t.at.x;
  }
  scroll->setEnabled(false);
  // Starts from the bottom, where ten notches back would move the content by 1000 units, so an
  // unchanged position shows the wheel was ignored.
  events().scroll(inside, {0, 10});
  frames(1);
  EXPECT_FLOAT_EQ(contentTop(), kView.y - kHidden);
}

TEST_F(ScrollRectTest, ASidewaysViewTakesTheWheelSideways) {
  ScreenObject& view = box("Row", {0, 1200, 500, 200});
  view.add<Image>();
  auto& row = view.add<ScrollRect>();
  row.setVertical(false);
  row.setScrollSensitivity(50);
  ScreenObject& strip = box("Strip", {0, 0, 2000, 200}, &view);
  row.setContent(&strip);
  frames(1);
  events().scroll({250, 1300}, {0, -2});
  frames(1);
  EXPECT_FLOAT_EQ(strip.worldRect().x, -100) << "towards the player moves on to the right";
  // A sideways notch has the opposite sign to a vertical one: +1 moves the strip on by 50, from
  // −100 to −150, as −1 on the vertical wheel would.
  events().scroll({250, 1300}, {1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(strip.worldRect().x, -150);
  EXPECT_FLOAT_EQ(strip.worldRect().y, 1200);
}

}  // namespace
}  // namespace unveil::testing
