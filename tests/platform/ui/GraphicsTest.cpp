/*
 * Checks what the drawable components put on screen: pictures, sprites, plain and rich text,
 * tweens and particles. Most tests add a component to an object, then read the list of draw
 * commands or the text layout, which shows the effect without comparing pixels. Time passes only
 * through engine.advance, so a tween or particle test can stop at a chosen moment and compare with
 * a value worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticlePlayer.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"
#include "support/RenderFixture.hpp"

namespace unveil::test {
namespace {

using GraphicsTest = RenderFixture;

// With linear easing a tween's value is in proportion to the time passed, so the expected
// midpoints can be worked out directly.
TweenOptions linear() {
  TweenOptions o;
  o.ease = Ease::Linear;
  return o;
}

// Makes a blank picture in memory. The path is just the name it carries, so no such file has to
// exist.
std::shared_ptr<Picture> picture(const std::string& path, int w, int h) {
  return Picture::fromSurface(path, SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

TEST_F(GraphicsTest, ImageShowsItsPictureOrAPlainRectangle) {
  auto& image = object("Icon", {0, 0, 200, 100}).add<Image>(Color{1, 0, 0, 1});
  EXPECT_TRUE(image.raycastTarget());
  EXPECT_EQ(image.picturePath(), "");
  DrawList plain = ScreenWalker::drawList(world());
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain.commands()[0].kind, DrawKind::Rect);

  image.setPicture(picture("Icons/3", 50, 50));
  EXPECT_EQ(image.picturePath(), "Icons/3");
  image.setPreserveAspect(true);
  DrawList shown = ScreenWalker::drawList(world());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.commands()[0].kind, DrawKind::Picture);
  // A 50 by 50 picture in a 200 by 100 rectangle can grow to 100 by 100 at most, which leaves (200
  // - 100) / 2 = 50 on either side.
  EXPECT_EQ(shown.commands()[0].rect, (Rect{50, 0, 100, 100}));  // square picture, centred

  // A path that cannot be loaded also drops the picture shown before, so the image does not go on
  // showing the old one under a failed request.
  EXPECT_FALSE(image.setPicturePath("No/Such/Picture"));
  EXPECT_EQ(image.picture(), nullptr);
  EXPECT_EQ(image.picturePath(), "");
}

TEST_F(GraphicsTest, SpriteMirrorsAndSortsItsRoot) {
  auto& sprite = object("Sprite", {0, 0, 10, 10}).add<SpriteRenderer>(picture("Wisp", 4, 4));
  auto& image = object("Panel", {0, 0, 10, 10}).add<Image>();
  EXPECT_FALSE(sprite.raycastTarget());
  sprite.setFlipX(true);
  // The sprite was created first and would come before the panel without this. Its order puts it
  // last in the draw list, yet the panel is the first hit, since a sprite takes no touches by
  // default.
  sprite.setSortingOrder(3);
  const DrawList list = ScreenWalker::drawList(world());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.commands()[1].flipX);  // drawn after the panel
  EXPECT_EQ(ScreenWalker::hitList(world())[0].graphic, &image);
}

TEST_F(GraphicsTest, TextReportsItsBestFitSizeInCanvasPixels) {
  auto& canvas = world().createObject("Canvas");
  canvas.transform().stretchToParent();
  auto& label = object("Answer", {0, 0, 300, 80}, &canvas).add<Text>("THE KING OF THE GODS");
  EXPECT_FALSE(label.raycastTarget());
  label.setBestFit(true);
  label.setBestFitRange(10, 120);
  const int size = label.resolvedFontSize();
  EXPECT_GE(size, 10);
  // The text is too long for 300 by 80 at the largest size, so best fit has to settle on something
  // smaller.
  EXPECT_LT(size, 120);

  canvas.add<Canvas>().setScaleFactor(2);
  // The reported size includes the canvas scale. The same holds with best fit off: 33 becomes 66.
  EXPECT_EQ(label.resolvedFontSize(), 2 * size);

  label.setBestFit(false);
  label.setFontSize(33);
  EXPECT_EQ(label.resolvedFontSize(), 66);
}

TEST_F(GraphicsTest, TextLayoutFollowsItsRectangle) {
  auto& label = object("Label", {0, 0, 2000, 100}).add<Text>("one two three four five");
  label.setFontSize(40);
  const int wide = label.layout()->lineCount;
  // The size is written straight into the transform and nothing tells the label, so layout()
  // itself has to notice the new width.
  label.object().transform().size.x = 150;
  EXPECT_GT(label.layout()->lineCount, wide);
  // The preferred width is that of the text and is not limited by the narrowed rectangle.
  EXPECT_GT(label.preferredSize().x, 150);
}

TEST_F(GraphicsTest, RichLabelShowsEscapedPlayerTextLiterally) {
  auto& label = object("PlayerName", {0, 0, 1000, 100}).add<RichText>();
  // Only the player's part is escaped. The first tag pair stays markup and makes "Hi" bold, while
  // the second shows as typed and stays plain.
  label.setText("<b>Hi</b> " + RichText::escape("<b>x</b> & y"));
  EXPECT_EQ(label.visibleText(), "Hi <b>x</b> & y");
  const auto block = label.layout();
  ASSERT_TRUE(block);
  ASSERT_GE(block->pieces.size(), 2u);
  EXPECT_TRUE(block->pieces[0].bold);
  EXPECT_FALSE(block->pieces.back().bold);
  EXPECT_NE(block->pieces.back().text.find("<b>x</b> & y"), std::string::npos);
}

TEST_F(GraphicsTest, TweensMoveAlphaColourAndScaleOnTheGameClock) {
  auto& image = object("Icon", {0, 0, 10, 10}).add<Image>();
  auto& label = object("Label", {0, 0, 10, 10}).add<Text>("x");
  auto& group = object("Group", {0, 0, 10, 10}).add<CanvasGroup>();
  auto& sprite = object("Emblem", {0, 0, 10, 10}).add<SpriteRenderer>();
  tweenAlpha(image, 0, 1.0, linear());
  tweenColor(label, Color{1, 0, 0, 1}, 1.0, linear());
  tweenColor(sprite, Color{0, 0, 0, 0}, 1.0, linear());
  tweenAlpha(group, 0.2f, 1.0, linear());
  tweenScale(image.object(), {2, 2}, 1.0, linear());
  engine.advance(0.5);
  // Half of each one-second tween has passed: alpha 1 to 0 gives 0.5, the group's 1 to 0.2 gives
  // 0.6, and scale 1 to 2 gives 1.5. The tolerance leaves room for time moving in whole frames.
  EXPECT_NEAR(image.color().a, 0.5, 0.03);
  EXPECT_NEAR(label.color().g, 0.5, 0.03);
  EXPECT_NEAR(sprite.color().a, 0.5, 0.03);
  EXPECT_NEAR(group.alpha(), 0.6, 0.03);
  EXPECT_NEAR(image.object().transform().scale.x, 1.5, 0.03);
  // This brings the total to 1.1 seconds, past the end, where each value must be exactly the
  // target and not overshoot it.
  engine.advance(0.6);
  EXPECT_FLOAT_EQ(image.color().a, 0);
  EXPECT_EQ(label.color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(sprite.color(), (Color{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(group.alpha(), 0.2f);
  EXPECT_EQ(image.object().transform().scale, (Vec2{2, 2}));
}

TEST_F(GraphicsTest, TweenEndsWithItsOwner) {
  auto& image = object("Icon", {0, 0, 10, 10}).add<Image>();
  const TweenId id = tweenAlpha(image, 0, 1.0);
  engine.advance(0.2);
  // Destroyed 0.2 seconds into the tween. A tween that ran on would write to a graphic that is
  // gone.
  image.object().destroy();
  engine.advance(0.2);
  EXPECT_FALSE(world().tweens().isRunning(id));
}

// A seeded run repeats the flame exactly; a stopped player lets its particles die out.
TEST_F(GraphicsTest, ParticlesAreDeterministicAndStop) {
  // Each run has an engine of its own, so nothing but the seed can differ between two runs. The
  // rectangles and colours drawn after one second are its fingerprint.
  auto run = [](uint64_t seed) {
    Engine e(RenderFixture::config(true, seed));
    place(e.world().createObject("Flame"), {400, 400, 200, 400}).add<ParticlePlayer>();
    e.advance(1.0);
    std::vector<std::pair<Rect, Color>> drawn;
    const DrawList list = ScreenWalker::drawList(e.world());
    for (const DrawCommand& c : list.commands()) drawn.emplace_back(c.rect, c.color);
    return drawn;
  };
  const auto a = run(11);
  EXPECT_EQ(run(11), a);
  EXPECT_NE(run(12), a);
  EXPECT_GT(a.size(), 5u);

  auto& flame = object("Flame", {400, 400, 200, 400}).add<ParticlePlayer>();
  // Set before the first frame, so the player does not start by itself and the checks below see it
  // idle until play().
  flame.setAutoLoop(false);
  engine.advance(0.5);
  EXPECT_FALSE(flame.running());
  EXPECT_EQ(flame.aliveCount(), 0u);
  flame.play();
  engine.advance(0.5);
  EXPECT_GT(flame.aliveCount(), 0u);
  const auto first = ScreenWalker::drawList(world());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.commands()[0].blend, BlendMode::Additive);
  flame.stop();
  // Waiting slightly longer than a particle's lifetime outlasts even one born just before the
  // stop.
  engine.advance(flame.lifetime() + 0.1);
  EXPECT_EQ(flame.aliveCount(), 0u);
  EXPECT_TRUE(ScreenWalker::drawList(world()).empty());
}

TEST_F(GraphicsTest, ClonedGraphicsKeepTheirLook) {
  auto& label = object("Label", {0, 0, 300, 80}).add<Text>("Zeus");
  label.setFontSize(55);
  label.setColor({0, 1, 0, 1});
  ScreenObject& copy = label.object().clone(nullptr);
  const Text* cloned = copy.get<Text>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->text(), "Zeus");
  EXPECT_EQ(cloned->fontSize(), 55);
  EXPECT_EQ(cloned->color(), (Color{0, 1, 0, 1}));
  // The clone has the plain kind of label, like its source, and not the rich one.
  EXPECT_EQ(copy.get<RichText>(), nullptr);
}

}  // namespace
}  // namespace unveil::test
