/*
 * Checks a scrollbar alone and then linked to a scrolling view. The first fixture builds a
 * horizontal bar whose handle fills a quarter of its track and records the values the bar reports;
 * tests set values or drag and tap, then read the handle's rectangle and the record. The second
 * fixture adds a view of horizontal pages on top of that bar, so a change on either side must
 * reach the other without coming back as a new report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace unveil::testing {
namespace {

constexpr Rect kTrack{100, 1500, 600, 40};

class ScrollbarTest : public UiTest {
 protected:
  ScrollbarTest() {
    ScreenObject& o = box("scrollBar", kTrack);
    o.add<Image>();
    bar = &o.add<Scrollbar>();
    // On the 600 unit track this makes the handle 150 long and leaves it 450 of travel, the
    // numbers the position checks below rest on.
    bar->setSize(0.25f);
    bar->onValueChanged.addListener([this](float v) { values.push_back(v); });
    frames(1);
  }
  Rect handleRect() const { return bar->handle()->worldRect(); }

  Scrollbar* bar = nullptr;
  std::vector<float> values;
};

struct ValueCase {
  float set;
  float value;
};

// ScrollbarTest already derives from the gtest Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScrollbarValue : public ScrollbarTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ScrollbarValue, IsClampedToZeroOne) {
  bar->setValue(GetParam().set);
  EXPECT_FLOAT_EQ(bar->value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, ScrollbarValue,
                         ::testing::Values(ValueCase{-0.5f, 0}, ValueCase{0, 0}, ValueCase{0.25f, 0.25f},
                                           ValueCase{1, 1}, ValueCase{1.7f, 1}));

TEST_F(ScrollbarTest, NotifiesOnlyRealChanges) {
  bar->setValue(0.5f);
  bar->setValue(0.5f);
  bar->setValue(2);
  bar->setValue(3);
  bar->setValueWithoutNotify(0.1f);
  // The repeated 0.5 is no change; 2 is clamped to 1 and reported, and 3 clamps to the same 1, so
  // it is not.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));
}

TEST_F(ScrollbarTest, HandleShowsValueAndSize) {
  EXPECT_FLOAT_EQ(handleRect().w, 150);
  EXPECT_FLOAT_EQ(handleRect().x, 100);
  bar->setValue(1);
  EXPECT_FLOAT_EQ(handleRect().x, 100 + 450);
  bar->setValue(0.5f);
  // Half of the 450 units of travel, counted from the track's left edge at 100.
  EXPECT_FLOAT_EQ(handleRect().x, 100 + 225);
  bar->setDirection(Scrollbar::Direction::BottomToTop);
  bar->setValue(1);
  EXPECT_FLOAT_EQ(handleRect().y, kTrack.y) << "1 is the top";
  // Upright, the size applies to the 40 unit height: 10 for the handle and 30 of travel. Value 0
  // therefore sits 30 below the top.
  EXPECT_FLOAT_EQ(handleRect().h, 10);
  bar->setValue(0);
  EXPECT_FLOAT_EQ(handleRect().y, kTrack.y + 30);
}

TEST_F(ScrollbarTest, AHandleGivenLaterReplacesTheOneTheBarMade) {
  ScreenObject& track = bar->object();
  ScreenObject& own = track.createChild("GoldHandle");
  own.transform().size = {0, 0};  // the bar's anchors give it its length
  own.add<Image>();
  bar->setHandle(&own);
  frames(1);
  ASSERT_EQ(track.childCount(), 1u) << "the bar's own grey handle is gone";
  EXPECT_EQ(track.child(0), &own);
  bar->setValue(1);
  EXPECT_FLOAT_EQ(own.worldRect().x, 100 + 450);

  // A handle the scene made is the scene's: replacing it leaves it in place.
  ScreenObject& other = track.createChild("Other");
  bar->setHandle(&other);
  frames(1);
  // Both GoldHandle and Other remain: the bar removes a handle it made itself, but not one it was
  // given.
  EXPECT_EQ(track.childCount(), 2u);
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValue) {
  const Vec2 grab = handleRect().center();
  // 225 units are half of the 450 the handle can travel, hence 0.5.
  drag(grab, {grab.x + 225, grab.y}, 6);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
  // The handle has moved, so its centre is read again. The target lies far beyond the track's
  // start, and the value must stop at 0.
  drag(handleRect().center(), {-500, grab.y}, 3);
  EXPECT_FLOAT_EQ(bar->value(), 0);
}

TEST_F(ScrollbarTest, PressOnTheTrackPagesTowardsIt) {
  // The handle covers x 100 to 250, so this press lands on bare track. It moves the value by 0.25,
  // the bar's size, instead of jumping to the finger.
  tap({650, 1520});
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  tap({650, 1520});
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  // At 0.5 the handle spans x 325 to 475; a press at 120 lies before it and pages back.
  tap({120, 1520});
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(ScrollbarTest, NonInteractableBarIgnoresTheFinger) {
  bar->setInteractable(false);
  frames(1);
  const Vec2 grab = handleRect().center();
  drag(grab, {grab.x + 225, grab.y}, 6);
  tap({650, 1520});
  EXPECT_FLOAT_EQ(bar->value(), 0);
}

// A horizontal row of pages (600 wide viewport, 2400 wide content) with the bar linked.
class LinkedScrollbarTest : public ScrollbarTest {
 protected:
  LinkedScrollbarTest() {
    ScreenObject& view = box("Viewport", {100, 200, 600, 800});
    view.add<Image>();
    scroll = &view.add<ScrollRect>();
    scroll->setVertical(false);
    scroll->setInertia(false);
    content = &box("contentArea", {0, 0, 2400, 800}, &view);
    scroll->setContent(content);
    // The base constructor has already built the bar, so it can be linked here.
    scroll->setHorizontalScrollbar(bar);
    frames(1);
    // Drops whatever was reported during the set-up, so a test sees just the changes it causes.
    values.clear();
  }
  ScrollRect* scroll = nullptr;
  ScreenObject* content = nullptr;
};

TEST_F(LinkedScrollbarTest, BarValueScrollsTheView) {
  // 600 visible of 2400 units of content.
  EXPECT_FLOAT_EQ(bar->size(), 0.25f);
  bar->setValue(0.5f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
  // The hidden width is 2400 − 600 = 1800, half of which is 900. No frame runs before this check,
  // so the bar's change may not wait for the next one.
  EXPECT_FLOAT_EQ(content->worldRect().x, 100 - 900);
  bar->setValue(1);
  frames(1);
  EXPECT_FLOAT_EQ(content->worldRect().x, 100 - 1800);
}

TEST_F(LinkedScrollbarTest, DraggingTheViewMovesTheBarWithoutEchoing) {
  drag({600, 500}, {150, 500}, 9);
  // The finger moves 450 units left over 1800 hidden ones, giving 0.25 for both view and bar.
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 450.0f / 1800);
  EXPECT_FLOAT_EQ(bar->value(), 450.0f / 1800);
  EXPECT_TRUE(values.empty()) << "the view's own updates do not come back as bar changes";
}

TEST_F(LinkedScrollbarTest, EasingTheBarEveryFrameSettlesTheView) {
  // A shop snapping to its next page drives the bar a little every frame.
  for (int i = 0; i < 120; ++i) {
    // Each step closes 5/60 of the gap that is left, starting from the bar's current value. If the
    // view wrote an outdated position back into the bar between frames, the easing would stall.
    // After 120 steps about 0.00003 of the first gap remains.
    bar->setValue(bar->value() + (1.0f / 3 - bar->value()) * std::min(1.0f, 5.0f / 60));
    frames(1);
  }
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f / 3, 1e-3);
  // A third of the 1800 hidden units is 600.
  EXPECT_NEAR(content->worldRect().x, 100 - 600, 2);
}

TEST_F(LinkedScrollbarTest, AVerticalBarCountsFromTheBottom) {
  ScreenObject& view = box("Column", {100, 200, 600, 800});
  view.add<Image>();
  auto& column = view.add<ScrollRect>();
  column.setHorizontal(false);
  column.setContent(&box("ContainerPannelRect", {0, 0, 600, 1600}, &view));
  ScreenObject& side = box("scrollbar", {720, 200, 40, 800});
  side.add<Image>();
  auto& vertical = side.add<Scrollbar>();
  column.setVerticalScrollbar(&vertical);
  frames(1);
  // The test sets no direction itself; linking the bar as a vertical one has to do it, so that
  // value 1 matches the top of the column.
  EXPECT_EQ(vertical.direction(), Scrollbar::Direction::BottomToTop);
  EXPECT_FLOAT_EQ(vertical.value(), 1) << "at the top";
  vertical.setValue(0);
  // 1600 units of content in an 800 unit view leave 800 hidden, so the bottom puts the content's
  // top at −600.
  EXPECT_FLOAT_EQ(column.content()->worldRect().y, 200 - 800);
  vertical.setValue(1);
  EXPECT_FLOAT_EQ(column.content()->worldRect().y, 200);
}

}  // namespace
}  // namespace unveil::testing
