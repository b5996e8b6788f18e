#include "platform/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/render/ClipProvider.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "RenderFixture.hpp"

namespace unveil::test {
namespace {

// A viewport that cuts its descendants to its own rectangle, as a scroll view does.
class TestViewport : public Component, public ClipProvider {
  UNVEIL_COMPONENT(TestViewport)

 public:
  std::optional<Rect> clipRect() const override { return object().worldRect(); }
};

std::shared_ptr<Picture> solidPicture(const std::string& path, int w, int h, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
  return Picture::fromSurface(path, s);
}

using RendererTest = RenderFixture;

TEST_F(RendererTest, IdleScreenDrawsNothing) {
  auto& image = object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  object("Label", {100, 100, 600, 100}).add<Text>("Unveil");
  engine.frame(1.0 / 60);
  const uint64_t drawn = renderer().presentCount();
  EXPECT_EQ(drawn, 1u);
  for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(renderer().presentCount(), drawn);
  EXPECT_FALSE(renderer().render(world()));

  image.setColor(Color{1, 0, 0, 1});
  EXPECT_TRUE(renderer().render(world()));
  EXPECT_EQ(renderer().presentCount(), drawn + 1);
  EXPECT_FALSE(renderer().render(world()));
}

// Every kind of change on screen makes the next frame draw; anything else does not.
TEST_F(RendererTest, ChangesOnScreenMakeTheNextFrameDraw) {
  auto& panel = object("Panel", {0, 0, 540, 960});
  auto& image = object("Icon", {10, 10, 200, 200}, &panel).add<Image>();
  auto& label = object("Label", {10, 300, 500, 100}, &panel).add<Text>("Zeus");
  auto& hidden = object("Hidden", {0, 0, 50, 50}, &panel);
  hidden.setActive(false);
  auto& hiddenImage = hidden.add<Image>();
  auto& group = panel.add<CanvasGroup>();
  const auto picture = solidPicture("Icons/3", 4, 4, 0x00FF00FF);

  const struct {
    const char* what;
    std::function<void()> change;
    bool draws;
  } cases[] = {
      {"colour", [&] { image.setColor({0.5f, 0.5f, 0.5f, 1}); }, true},
      {"same colour again", [&] { image.setColor({0.5f, 0.5f, 0.5f, 1}); }, false},
      {"picture", [&] { image.setPicture(picture); }, true},
      {"text", [&] { label.setText("Ζεύς"); }, true},
      {"font size", [&] { label.setFontSize(50); }, true},
      {"moved", [&] { label.object().transform().position.x += 3; }, true},
      {"rotated", [&] { image.object().transform().rotation = 15; }, true},
      {"group alpha", [&] { group.setAlpha(0.5f); }, true},
      {"hidden object's colour", [&] { hiddenImage.setColor({1, 0, 0, 1}); }, false},
      {"shown", [&] { hidden.setActive(true); }, true},
      {"graphic disabled", [&] { image.setEnabled(false); }, true},
      {"raycast flag only", [&] { label.setRaycastTarget(true); }, false},
  };
  renderer().render(world());
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(renderer().render(world()), c.draws) << c.what;
    EXPECT_FALSE(renderer().render(world())) << c.what << " (second frame)";
  }
}

TEST_F(RendererTest, WindowChangeAndForceRedrawAnUnchangedScreen) {
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>();
  EXPECT_TRUE(renderer().render(world()));
  renderer().windowChanged();
  EXPECT_TRUE(renderer().render(world()));
  EXPECT_FALSE(renderer().render(world()));
  EXPECT_TRUE(renderer().render(world(), true));
}

TEST(RendererHeadlessTest, DrawsOnlyForScreenshotsUnlessAskedTo) {
  Engine engine(RenderFixture::config(false));
  engine.world().createObject("Backdrop").add<Image>();
  engine.frame(1.0 / 60);
  EXPECT_FALSE(engine.renderer().render(engine.world()));
  EXPECT_EQ(engine.renderer().presentCount(), 0u);
  EXPECT_TRUE(engine.renderer().render(engine.world(), true));
  EXPECT_EQ(engine.renderer().backendName(), "software-surface");
  EXPECT_EQ(engine.renderer().window(), nullptr);
}

TEST_F(RendererTest, ScreenshotHasTheWindowSizeAndTheColoursDrawn) {
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  object("Red", {100, 200, 400, 300}).add<Image>(Color{1, 0, 0, 1});
  object("HalfGreen", {600, 1000, 200, 200}).add<Image>(Color{0, 1, 0, 0.5f});
  SDL_Surface* s = shot("colours.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  const struct {
    Vec2 at;
    Pixel want;
  } cases[] = {
      {{300, 350}, {255, 0, 0, 255}},    // inside Red
      {{90, 350}, {0, 0, 255, 255}},     // just left of it
      {{510, 350}, {0, 0, 255, 255}},    // just right of it
      {{700, 1100}, {0, 128, 127, 255}}, // half green over blue
  };
  for (const auto& c : cases) {
    const Pixel p = designPixel(s, c.at.x, c.at.y);
    EXPECT_NEAR(p.r, c.want.r, 2) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(p.g, c.want.g, 2) << c.at.x << "," << c.at.y;
    EXPECT_NEAR(p.b, c.want.b, 2) << c.at.x << "," << c.at.y;
    EXPECT_EQ(p.a, 255);
  }
  SDL_FreeSurface(s);
}

// Odd window shapes letterbox the screen with bars on two sides; the shot is still the whole
// window, bars included, and nothing is written outside its buffer (run under ASan).
TEST(RendererScreenshotTest, OddWindowSizesGiveWindowSizedShots) {
  const struct {
    int w, h;
  } sizes[] = {{777, 1333}, {1333, 777}, {4096, 4096}, {1001, 1999}, {3, 5}};
  for (const auto& size : sizes) {
    EngineConfig c = RenderFixture::config();
    c.windowWidth = size.w;
    c.windowHeight = size.h;
    Engine engine(c);
    ScreenObject& backdrop = engine.world().createObject("Backdrop");
    backdrop.transform().anchorMin = {0, 0};
    backdrop.transform().anchorMax = {1, 1};
    backdrop.transform().size = {0, 0};
    backdrop.add<Image>(Color{0, 0, 1, 1});
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("unveil-shot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(engine.renderer().saveScreenshot(engine.world(), path)) << size.w << "x" << size.h;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(s->w, size.w);
    EXPECT_EQ(s->h, size.h);
    const auto at = [s](int x, int y) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) +
                      static_cast<size_t>(x) * 4;
      return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(s->w / 2, s->h / 2), (std::array<int, 4>{0, 0, 255, 255})) << size.w << "x" << size.h;
    // A side bar is a tenth of the width or more on these shapes: its edge is black.
    const bool barsLeftAndRight = size.w * 1920 > size.h * 1080 * 11 / 10;
    const bool barsTopAndBottom = size.h * 1080 > size.w * 1920 * 11 / 10;
    if (barsLeftAndRight) {
      EXPECT_EQ(at(0, s->h / 2), (std::array<int, 4>{0, 0, 0, 255})) << size.w << "x" << size.h;
    }
    if (barsTopAndBottom) {
      EXPECT_EQ(at(s->w / 2, 0), (std::array<int, 4>{0, 0, 0, 255})) << size.w << "x" << size.h;
    }
    SDL_FreeSurface(s);
  }
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDown) {
  auto& outer = object("Outer", {0, 0, 1080, 1920});
  outer.add<CanvasGroup>().setAlpha(0.5f);
  auto& inner = object("Inner", {0, 0, 1080, 1920}, &outer);
  inner.add<CanvasGroup>().setAlpha(0.5f);
  auto& white = object("White", {0, 0, 540, 960}, &inner).add<Image>(Color{1, 1, 1, 0.8f});
  object("Outside", {540, 0, 540, 960}).add<Image>(Color{1, 1, 1, 0.8f});

  const auto hits = renderer().hitList(world());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].graphic, &white);
  EXPECT_FLOAT_EQ(hits[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(hits[1].alpha, 1.0f);

  SDL_Surface* s = shot("groups.png");
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(designPixel(s, 200, 200).r, 255 * 0.8 * 0.25, 2);
  EXPECT_NEAR(designPixel(s, 800, 200).r, 255 * 0.8, 2);
  SDL_FreeSurface(s);

  // A group that is switched off does not count.
  inner.get<CanvasGroup>()->setEnabled(false);
  EXPECT_FLOAT_EQ(renderer().hitList(world())[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(white.object()), 0.5f);
}

TEST_F(RendererTest, HitListIsInDrawOrderWithGroupFlags) {
  auto& panel = object("Panel", {0, 0, 1080, 1920});
  auto& button = object("Button", {100, 100, 300, 100}, &panel).add<Image>();
  auto& label = object("Text", {0, 0, 300, 100}, &button.object()).add<Text>("Go");
  auto& cover = object("Cover", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 0, 0.5f});

  auto hits = renderer().hitList(world());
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
  hits = renderer().hitList(world());
  EXPECT_FALSE(hits[0].interactable);
  EXPECT_FALSE(hits[0].raycast);
  EXPECT_TRUE(hits[2].interactable);
  EXPECT_TRUE(hits[2].raycast);

  cover.object().setActive(false);
  EXPECT_EQ(renderer().hitList(world()).size(), 2u);
}

TEST_F(RendererTest, RootsDrawInCanvasSortingOrder) {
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

  const auto hits = renderer().hitList(world());
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].graphic, &backImage);
  EXPECT_EQ(hits[1].graphic, &plain);
  EXPECT_EQ(hits[2].graphic, &tieImage);  // same order as Plain: root order decides
  EXPECT_EQ(hits[3].graphic, &frontImage);

  SDL_Surface* s = shot("sorting.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(designPixel(s, 500, 900).r, 255);
  SDL_FreeSurface(s);
}

TEST_F(RendererTest, ClipProvidersCutDrawingAndTouches) {
  auto& viewport = object("Viewport", {100, 100, 400, 400});
  viewport.add<TestViewport>();
  auto& content = object("Content", {0, 0, 800, 800}, &viewport).add<Image>(Color{1, 1, 0, 1});
  auto& inner = object("Inner", {200, 200, 400, 400}, &viewport);
  inner.add<TestViewport>();
  object("Deep", {0, 0, 600, 600}, &inner).add<Image>(Color{1, 0, 1, 1});

  const auto hits = renderer().hitList(world());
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
  EXPECT_EQ(designPixel(s, 400, 400).b, 255);  // deep, inside both
  EXPECT_EQ(designPixel(s, 550, 550).r, 0);    // deep, past the outer viewport
  SDL_FreeSurface(s);
}

// A 30×30 frame: red border 10 pixels wide round a green middle.
std::shared_ptr<Picture> framePicture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  const SDL_Rect middle{10, 10, 10, 10};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  return Picture::fromSurface("Frame", s);
}

TEST_F(RendererTest, SlicedPictureKeepsItsBordersWhileStretched) {
  auto& panel = object("Panel", {100, 100, 600, 300}).add<Image>(framePicture());
  panel.setSlice({10, 10, 10, 10});
  SDL_Surface* s = shot("sliced.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(designPixel(s, 104, 250).r, 255);  // left border, 10 units wide
  EXPECT_EQ(designPixel(s, 130, 250).g, 255);  // already the middle (stretched whole, it would still be red)
  EXPECT_EQ(designPixel(s, 400, 105).r, 255);  // top border
  EXPECT_EQ(designPixel(s, 400, 250).g, 255);
  EXPECT_EQ(designPixel(s, 696, 396).r, 255);  // bottom-right corner
  SDL_FreeSurface(s);

  // A scaled object scales its borders with it.
  panel.object().transform().scale = {2, 2};
  s = shot("sliced-scaled.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(designPixel(s, 115, 500).r, 255);  // 20 units of border now
  EXPECT_EQ(designPixel(s, 130, 500).g, 255);
  SDL_FreeSurface(s);
}

TEST_F(RendererTest, PicturesAreTintedAndRotated) {
  const auto white = solidPicture("White", 8, 8, 0xFFFFFFFF);
  auto& tinted = object("Tinted", {0, 0, 400, 400}).add<Image>(white);
  tinted.setColor({1, 0.5f, 0, 1});
  auto& bar = object("Bar", {500, 900, 500, 40}).add<Image>(white);  // centred on (750, 920)
  bar.object().transform().rotation = 90;

  SDL_Surface* s = shot("pictures.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(designPixel(s, 200, 200).r, 255);
  EXPECT_NEAR(designPixel(s, 200, 200).g, 128, 2);
  EXPECT_EQ(designPixel(s, 750, 760).r, 255);  // the turned bar stands upright through its centre
  EXPECT_EQ(designPixel(s, 560, 920).r, 0);    // and no longer lies across
  SDL_FreeSurface(s);
}

TEST_F(RendererTest, MixedScriptLabelPaintsEachScript) {
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 0, 1});
  auto& label = object("Name", {0, 800, 1080, 200}).add<Text>("Zeus 제우스 宙斯 ゼウス Ζεύς");
  label.setFontSize(70);
  label.setWrap(false);
  label.setAlignment(TextAnchor::MiddleLeft);
  SDL_Surface* s = shot("scripts.png");
  ASSERT_NE(s, nullptr);
  const auto block = label.layout();
  ASSERT_TRUE(block);
  ASSERT_EQ(block->pieces.size(), 3u);  // Hangul, CJK and kana share the fallback font
  for (const TextPiece& p : block->pieces) {
    int ink = 0;
    for (float x = p.x; x < p.x + p.width; x += 2) {
      for (float y = 800 + p.y; y < 800 + p.y + p.height; y += 2) ink += designPixel(s, x, y).r > 100 ? 1 : 0;
    }
    EXPECT_GT(ink, 20) << p.text;
    const bool latinOrGreek = p.text.find("Zeus") != std::string::npos || p.text.find("Ζεύς") != std::string::npos;
    EXPECT_EQ(p.font, latinOrGreek ? 0 : 2) << p.text;
  }
  SDL_FreeSurface(s);
}

TEST_F(RendererTest, WindowCoordinatesMapThroughTheLetterbox) {
  const Vec2 centre = renderer().windowToDesign(270, 480);
  EXPECT_NEAR(centre.x, 540, 1);
  EXPECT_NEAR(centre.y, 960, 1);
  const Vec2 corner = renderer().windowToDesign(0, 0);
  EXPECT_NEAR(corner.x, 0, 1);
  EXPECT_NEAR(corner.y, 0, 1);
}

}  // namespace
}  // namespace unveil::test
