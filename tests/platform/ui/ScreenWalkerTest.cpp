/*
 * Checks the flat list of graphics that the walker makes from the object tree, and compares it
 * with rendered pixels where drawing matters. The list is in draw order, and each entry carries
 * the alpha, touch flags and clip gathered from the objects above the graphic. Tests build a small
 * tree, take the list, change a group or hide an object and take the list again.
 */
#include "platform/ui/ScreenWalker.hpp"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/ClipProvider.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/RenderFixture.hpp"

namespace unveil::test {
namespace {

// A viewport that cuts its descendants to its own rectangle, as a scroll view does.
class TestViewport : public Component, public ClipProvider {
  UNVEIL_COMPONENT(TestViewport)

 public:
  // Uses the world rectangle, so the clip stays right when the viewport is nested in another
  // object.
  std::optional<Rect> clipRect() const override { return object().worldRect(); }
};

using ScreenWalkerTest = RenderFixture;

// The group alphas multiply down the tree: 0.5 * 0.5 = 0.25. The image's own 0.8 is not part of
// the listed alpha and comes in only when drawing.
TEST_F(ScreenWalkerTest, CanvasGroupAlphaMultipliesDown) {
  auto& outer = object("Outer", {0, 0, 1080, 1920});
  outer.add<CanvasGroup>().setAlpha(0.5f);
  auto& inner = object("Inner", {0, 0, 1080, 1920}, &outer);
  inner.add<CanvasGroup>().setAlpha(0.5f);
  auto& white = object("White", {0, 0, 540, 960}, &inner).add<Image>(Color{1, 1, 1, 0.8f});
  object("Outside", {540, 0, 540, 960}).add<Image>(Color{1, 1, 1, 0.8f});

  const auto hits = ScreenWalker::hitList(world());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, &white);
  EXPECT_FLOAT_EQ(hits[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(hits[1].alpha, 1.0f);

  // The surface belongs to the test, which frees it after reading the pixels. White then gives 255
  // * 0.8 * 0.25 = 51 on the left and 204 on the right, with 2 allowed for rounding.
  SDL_Surface* s = shot("groups.png");
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(designPixel(s, 200, 200).r, 255 * 0.8 * 0.25, 2);
  EXPECT_NEAR(designPixel(s, 800, 200).r, 255 * 0.8, 2);
  SDL_FreeSurface(s);

  // A group that is switched off does not count.
  inner.get<CanvasGroup>()->setEnabled(false);
  // With the inner group off, only the outer 0.5 is left. The query for a single object must agree
  // with the walker's list.
  EXPECT_FLOAT_EQ(ScreenWalker::hitList(world())[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(white.object()), 0.5f);
}

TEST_F(ScreenWalkerTest, HitListIsInDrawOrderWithGroupFlags) {
  auto& panel = object("Panel", {0, 0, 1080, 1920});
  auto& button = object("Button", {100, 100, 300, 100}, &panel).add<Image>();
  auto& label = object("Text", {0, 0, 300, 100}, &button.object()).add<Text>("Go");
  auto& cover = object("Cover", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 0, 0.5f});

  // A parent comes before its child and a later root after an earlier one, hence button, label,
  // cover.
  auto hits = ScreenWalker::hitList(world());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].graphic, &button);
  EXPECT_EQ(hits[1].graphic, &label);
  EXPECT_EQ(hits[2].graphic, &cover);  // drawn last: on top, it takes the press
  EXPECT_TRUE(hits[0].raycast);
  EXPECT_FALSE(hits[1].raycast);  // labels do not take touches
  EXPECT_TRUE(hits[2].raycast);
  EXPECT_EQ(hits[0].rect, (Rect{100, 100, 300, 100}));

  auto& group = panel.add<CanvasGroup>();
  group.setInteractable(false);
  group.setBlocksRaycasts(false);
  // The list is taken again after the group has changed. Its flags reach the button through the
  // panel, while Cover, which is outside the panel, keeps its own.
  hits = ScreenWalker::hitList(world());
  EXPECT_FALSE(hits[0].interactable);
  EXPECT_FALSE(hits[0].raycast);
  EXPECT_TRUE(hits[2].interactable);
  EXPECT_TRUE(hits[2].raycast);

  cover.object().setActive(false);
  // An inactive object drops out of the list instead of staying in it with its flags off.
  EXPECT_EQ(ScreenWalker::hitList(world()).size(), 2u);
}

// The roots are created in an order that differs from the expected drawing order, so creation
// order alone cannot pass. Plain has no canvas and must rank between the orders -1 and 5, level
// with a canvas whose order was never set.
TEST_F(ScreenWalkerTest, RootsDrawInCanvasSortingOrder) {
  auto& front = world().createObject("Front");
  front.transform().stretchToParent();
  front.add<Canvas>().setSortingOrder(5);
  auto& frontImage = place(front.createChild("Image"), {0, 0, 1080, 1920}).add<Image>(Color{1, 0, 0, 1});
  auto& plain = object("Plain", {0, 0, 1080, 1920}).add<Image>(Color{0, 1, 0, 1});
  auto& back = world().createObject("Back");
  back.transform().stretchToParent();
  back.add<Canvas>().setSortingOrder(-1);
  auto& backImage = place(back.createChild("Image"), {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  auto& tie = world().createObject("TieWithPlain");
  tie.add<Canvas>();
  auto& tieImage = place(tie.createChild("Image"), {0, 0, 10, 10}).add<Image>();

  const auto hits = ScreenWalker::hitList(world());
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].graphic, &backImage);
  EXPECT_EQ(hits[1].graphic, &plain);
  EXPECT_EQ(hits[2].graphic, &tieImage);  // same order as Plain: root order decides
  EXPECT_EQ(hits[3].graphic, &frontImage);

  SDL_Surface* s = shot("sorting.png");
  ASSERT_NE(s, nullptr);
  // Red, green and blue images all cover this point, so full red means that the canvas with order
  // 5 was drawn last.
  EXPECT_EQ(designPixel(s, 500, 900).r, 255);
  SDL_FreeSurface(s);
}

TEST_F(ScreenWalkerTest, ClipProvidersCutDrawingAndTouches) {
  auto& viewport = object("Viewport", {100, 100, 400, 400});
  viewport.add<TestViewport>();
  auto& content = object("Content", {0, 0, 800, 800}, &viewport).add<Image>(Color{1, 1, 0, 1});
  // Inner starts at 100 + 200 = 300 and would reach 700, but the outer viewport ends at 500. The
  // overlap is 300 to 500 both ways, which gives the 200 by 200 clip expected below.
  auto& inner = object("Inner", {200, 200, 400, 400}, &viewport);
  inner.add<TestViewport>();
  object("Deep", {0, 0, 600, 600}, &inner).add<Image>(Color{1, 0, 1, 1});

  const auto hits = ScreenWalker::hitList(world());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, &content);
  ASSERT_TRUE(hits[0].clip.has_value());
  EXPECT_EQ(*hits[0].clip, (Rect{100, 100, 400, 400}));
  ASSERT_TRUE(hits[1].clip.has_value());
  EXPECT_EQ(*hits[1].clip, (Rect{300, 300, 200, 200}));  // nested clips intersect

  SDL_Surface* s = shot("clip.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(designPixel(s, 150, 150).g, 255);  // content inside the viewport
  EXPECT_EQ(designPixel(s, 600, 150).g, 0);    // content past the viewport is cut
  // Blue tells the two images apart: Content is yellow and has none, so 255 here can only come
  // from Deep.
  EXPECT_EQ(designPixel(s, 400, 400).b, 255);  // deep, inside both
  // The point 550 is inside both Inner and Deep, so only the outer viewport can cut it. Clipping
  // to the nearest viewport alone would leave red here.
  EXPECT_EQ(designPixel(s, 550, 550).r, 0);    // deep, past the outer viewport
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace unveil::test
