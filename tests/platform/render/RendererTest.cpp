#include "platform/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/resources/Picture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Text.hpp"
#include "support/RenderFixture.hpp"

namespace unveil::test {
namespace {

std::shared_ptr<Picture> solidPicture(const std::string& path, int w, int h, Uint32 rgba) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF));
  return Picture::fromSurface(path, s);
}

SDL_Surface* loadRgba(const std::string& path);

class RendererTest : public RenderFixture {
 protected:
  // The largest difference of a colour channel between what two renderers presented last; 256
  // when either cannot be read back.
  static int worstDifference(Renderer& a, Renderer& b, const std::string& name) {
    const std::string pathA = tempPng(name + "-a.png");
    const std::string pathB = tempPng(name + "-b.png");
    if (!a.savePresented(pathA) || !b.savePresented(pathB)) return 256;
    SDL_Surface* got = loadRgba(pathA);
    SDL_Surface* want = loadRgba(pathB);
    int worst = got && want && got->w == want->w && got->h == want->h ? 0 : 256;
    for (int y = 0; worst < 256 && y < got->h; ++y) {
      for (int x = 0; x < got->w; ++x) {
        const Pixel g = pixel(got, x, y);
        const Pixel w = pixel(want, x, y);
        worst = std::max({worst, std::abs(g.r - w.r), std::abs(g.g - w.g), std::abs(g.b - w.b)});
      }
    }
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
    return worst;
  }
};

TEST_F(RendererTest, IdleScreenDrawsNothing) {
  auto& image = object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  object("Label", {100, 100, 600, 100}).add<Text>("Unveil");
  engine.frame(1.0 / 60);
  const uint64_t drawn = renderer().presentCount();
  EXPECT_EQ(drawn, 1u);
  for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(renderer().presentCount(), drawn);
  EXPECT_FALSE(render());

  image.setColor(Color{1, 0, 0, 1});
  EXPECT_TRUE(render());
  EXPECT_EQ(renderer().presentCount(), drawn + 1);
  EXPECT_FALSE(render());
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
      {"colour",
       [&] {
         image.setColor({0.5f, 0.5f, 0.5f, 1});
       },
       true},
      {"same colour again",
       [&] {
         image.setColor({0.5f, 0.5f, 0.5f, 1});
       },
       false},
      {"picture", [&] { image.setPicture(picture); }, true},
      {"text", [&] { label.setText("Ζεύς"); }, true},
      {"font size", [&] { label.setFontSize(50); }, true},
      {"moved", [&] { label.object().transform().position.x += 3; }, true},
      {"rotated", [&] { image.object().transform().rotation = 15; }, true},
      {"group alpha", [&] { group.setAlpha(0.5f); }, true},
      {"hidden object's colour",
       [&] {
         hiddenImage.setColor({1, 0, 0, 1});
       },
       false},
      {"shown", [&] { hidden.setActive(true); }, true},
      {"graphic disabled", [&] { image.setEnabled(false); }, true},
      {"raycast flag only", [&] { label.setRaycastTarget(true); }, false},
  };
  render();
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(render(), c.draws) << c.what;
    EXPECT_FALSE(render()) << c.what << " (second frame)";
  }
}

TEST_F(RendererTest, WindowChangeAndForceRedrawAnUnchangedScreen) {
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>();
  EXPECT_TRUE(render());
  renderer().windowChanged();
  EXPECT_TRUE(render());
  EXPECT_FALSE(render());
  EXPECT_TRUE(render(true));
}

TEST(RendererHeadlessTest, DrawsOnlyForScreenshotsUnlessAskedTo) {
  Engine engine(RenderFixture::config(false));
  engine.world().createObject("Backdrop").add<Image>();
  engine.frame(1.0 / 60);
  EXPECT_FALSE(engine.renderer().render(ScreenWalker::drawList(engine.world())));
  EXPECT_EQ(engine.renderer().presentCount(), 0u);
  EXPECT_TRUE(engine.renderer().render(ScreenWalker::drawList(engine.world()), true));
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
      {{300, 350}, {255, 0, 0, 255}},     // inside Red
      {{90, 350}, {0, 0, 255, 255}},      // just left of it
      {{510, 350}, {0, 0, 255, 255}},     // just right of it
      {{700, 1100}, {0, 128, 127, 255}},  // half green over blue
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

// A palette picture is kept as decoded, a byte a pixel, and drawn as its RGBA32 form would be:
// the transparent entry shows the backdrop, the half-transparent one blends, the opaque one covers.
TEST_F(RendererTest, APalettePictureStaysAByteAPixelAndDrawsLikeItsRgbaForm) {
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 8, SDL_PIXELFORMAT_INDEX8);
  const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 3);
  auto* px = static_cast<Uint8*>(indexed->pixels);
  px[0] = 0;
  px[1] = 1;
  px[2] = 2;
  auto picture = Picture::fromSurface("UI/Palette", indexed);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->surface()->format->format, SDL_PIXELFORMAT_INDEX8);
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  object("Strip", {0, 600, 1080, 360}).add<Image>(picture);
  SDL_Surface* s = shot("palette.png");
  ASSERT_NE(s, nullptr);
  const struct {
    float x;
    Pixel want;
  } cases[] = {{180, {255, 0, 0, 255}}, {540, {0, 128, 127, 255}}, {900, {0, 0, 255, 255}}};
  for (const auto& c : cases) {
    const Pixel p = designPixel(s, c.x, 780);
    EXPECT_NEAR(p.r, c.want.r, 2) << c.x;
    EXPECT_NEAR(p.g, c.want.g, 2) << c.x;
    EXPECT_NEAR(p.b, c.want.b, 2) << c.x;
  }
  SDL_FreeSurface(s);
}

// A 540x960 window shows the design screen at half size, and a picture is held at that size:
// one-pixel stripes of a full-screen picture read as their mean grey, not as every other stripe.
TEST_F(RendererTest, AFullScreenPictureIsHeldAtTheWindowsScaleAveragedNotSampled) {
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 8, SDL_PIXELFORMAT_INDEX8);
  const SDL_Color colours[] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
  for (int y = 0; y < indexed->h; ++y) {
    for (int x = 0; x < indexed->w; ++x) static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] = x % 2;
  }
  auto picture = Picture::fromSurface("UI/Stripes", indexed);
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(renderer().drawScale(), 0.5f);
  object("Stripes", {0, 0, 1080, 1920}).add<Image>(picture);
  SDL_Surface* s = shot("stripes.png");
  ASSERT_NE(s, nullptr);
  for (const float x : {100.0f, 541.0f, 1000.0f}) {
    const Pixel p = designPixel(s, x, 960);
    EXPECT_NEAR(p.r, 128, 2) << x;
    EXPECT_NEAR(p.g, 128, 2) << x;
  }
  SDL_FreeSurface(s);
}

// A picture held undecoded whose file turns out not to decode, at its first draw: the image shows
// its plain colour, as one without a picture does, and the problem is reported once.
TEST_F(RendererTest, APictureThatFailsToDecodeAtItsFirstDrawShowsThePlainColour) {
  const std::string file = tempPng("broken.png");
  std::ofstream(file, std::ios::binary) << "no picture";
  int reports = 0;
  auto broken =
      Picture::fromFile("UI/Broken", file, "PNG", 4, 4, [&](const std::string&, const std::string&) { ++reports; });
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  object("Broken", {0, 600, 1080, 360}).add<Image>(broken).setColor(Color{1, 0, 0, 1});
  for (int round = 0; round < 2; ++round) {
    SDL_Surface* s = shot("broken-" + std::to_string(round) + ".png");
    ASSERT_NE(s, nullptr);
    const Pixel p = designPixel(s, 540, 780);
    EXPECT_NEAR(p.r, 255, 2) << round;
    EXPECT_NEAR(p.b, 0, 2) << round;
    SDL_FreeSurface(s);
  }
  EXPECT_EQ(reports, 1);
}

// A window's renderer lets a picture's pixels go once its texture is made, and keeps drawing it
// from the texture; the picture keeps its size.
TEST_F(RendererTest, ARendererThatLetsPixelsGoStillDrawsThePicture) {
  RendererConfig rc;
  rc.keepPicturePixels = false;
  rc.renderEveryFrame = true;
  Renderer letsGo(engine.log(), rc);
  auto picture = solidPicture("UI/Red", 4, 4, 0xFF0000FF);
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 1, 1});
  object("Red", {100, 200, 400, 300}).add<Image>(picture);
  ASSERT_TRUE(letsGo.render(ScreenWalker::drawList(world())));
  EXPECT_EQ(picture->surface(), nullptr);
  EXPECT_EQ(picture->width(), 4);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("unveil-lets-go-" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(letsGo.saveScreenshot(ScreenWalker::drawList(world()), path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  std::filesystem::remove(path);
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const Pixel p = designPixel(s, 300, 350);
  EXPECT_EQ((std::array<int, 3>{p.r, p.g, p.b}), (std::array<int, 3>{255, 0, 0}));
  SDL_FreeSurface(s);
}

// Odd window shapes letterbox the screen with bars on two sides; the shot is still the whole
// window, bars included, and nothing is written outside its buffer (run under ASan).
TEST(RendererScreenshotTest, OddWindowSizesGiveWindowSizedShots) {
  const struct { int w, h; } sizes[] = {{777, 1333}, {1333, 777}, {4096, 4096}, {1001, 1999}, {3, 5}, {2000, 700}};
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
    const std::string path =
        (std::filesystem::temp_directory_path() / ("unveil-shot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(engine.saveScreenshot(path)) << size.w << "x" << size.h;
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
    // A side bar is a tenth of the width or more on these shapes: its edge is black. A window
    // wider than tall shows the wide screen, a taller one the portrait screen.
    const int designW = size.w > size.h ? 1920 : 1080;
    const int designH = size.w > size.h ? 1080 : 1920;
    const bool barsLeftAndRight = size.w * designH > size.h * designW * 11 / 10;
    const bool barsTopAndBottom = size.h * designW > size.w * designH * 11 / 10;
    if (barsLeftAndRight) {
      EXPECT_EQ(at(0, s->h / 2), (std::array<int, 4>{0, 0, 0, 255})) << size.w << "x" << size.h;
    }
    if (barsTopAndBottom) {
      EXPECT_EQ(at(s->w / 2, 0), (std::array<int, 4>{0, 0, 0, 255})) << size.w << "x" << size.h;
    }
    SDL_FreeSurface(s);
  }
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

// A styled label, as the answer banners' words are drawn: across the stem of an "I" the
// screen reads backdrop, outline, letter, outline and backdrop, and down it the shadow shows
// below the lower outline; the letter runs from the gradient's first colour to its last. The
// style's colours are drawn as written, whatever the label's own colour (a tween's tint).
TEST_F(RendererTest, StyledTextPaintsItsGradientOutlineAndShadow) {
  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(Color{0.5f, 0.5f, 0.5f, 1});
  auto& label = object("Word", {240, 560, 600, 800}).add<Text>("I");
  label.setFontSize(400);
  label.setBold(true);
  label.setWrap(false);
  label.setAlignment(TextAnchor::MiddleCenter);
  label.setColor({1, 0, 1, 1});
  TextEffects fx;
  fx.gradient = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  fx.outlineColor = {0, 1, 0, 1};
  fx.outlineWidth = 0.06f;  // 24 units
  fx.shadowColor = {0, 0, 0, 1};
  fx.shadowOffset = {0, 0.15f};  // 60 units below
  label.setEffects(fx);

  SDL_Surface* s = shot("styled-text.png");
  ASSERT_NE(s, nullptr);
  const auto block = label.layout();
  ASSERT_TRUE(block);
  ASSERT_EQ(block->pieces.size(), 1u);
  const float unit = static_cast<float>(s->w) / World::kDesignSize.x;  // pixels a design unit
  auto kind = [](const Pixel& p) {
    auto near = [](int v, int to) { return std::abs(v - to) < 30; };
    if (near(p.r, 128) && near(p.g, 128) && near(p.b, 128)) return 'g';
    if (p.g > 170 && p.r < 90 && p.b < 90) return 'o';
    if (p.r < 50 && p.g < 50 && p.b < 50) return 's';
    if (p.g < 90 && (p.r > 120 || p.b > 120)) return 'l';
    return '?';
  };
  struct Run {
    char kind;
    int length;
    Pixel first;
    Pixel last;
  };
  // The runs met along a line of screen pixels; anti-aliased steps between them are left out.
  auto runs = [&](int x0, int y0, int dx, int dy, int steps) {
    std::vector<Run> out;
    for (int i = 0; i < steps; ++i) {
      const Pixel p = pixel(s, x0 + i * dx, y0 + i * dy);
      const char k = kind(p);
      if (k == '?') continue;
      if (!out.empty() && out.back().kind == k) {
        ++out.back().length;
        out.back().last = p;
      } else {
        out.push_back({k, 1, p, p});
      }
    }
    std::erase_if(out, [](const Run& r) { return r.length < 3; });
    for (size_t i = 1; i < out.size();) {  // runs split by a dropped step join again
      if (out[i].kind == out[i - 1].kind) {
        out[i - 1].length += out[i].length;
        out[i - 1].last = out[i].last;
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    return out;
  };
  auto kinds = [](const std::vector<Run>& rs) {
    std::string k;
    for (const Run& r : rs) k += r.kind;
    return k;
  };
  const TextPiece& piece = block->pieces.front();
  const int stemX = static_cast<int>((240 + piece.x + piece.width / 2) * unit);
  const int top = static_cast<int>(560 * unit);
  const auto down = runs(stemX, top, 0, 1, static_cast<int>(800 * unit));
  ASSERT_EQ(kinds(down), "golosg");
  EXPECT_NEAR(down[1].length, 24 * unit, 4);
  EXPECT_NEAR(down[3].length, 24 * unit, 4);
  EXPECT_NEAR(down[4].length, 60 * unit, 5);          // the shadow reaches 60 units past the outline
  EXPECT_GT(down[2].first.r, down[2].first.b + 120);  // red at the top of the letter
  EXPECT_GT(down[2].last.b, down[2].last.r + 120);    // blue at its foot

  const int middleY = static_cast<int>((560 + piece.y + piece.height / 2) * unit);
  const auto across = runs(static_cast<int>(240 * unit), middleY, 1, 0, static_cast<int>(600 * unit));
  ASSERT_EQ(kinds(across), "golog");
  EXPECT_NEAR(across[1].length, 24 * unit, 4);
  EXPECT_NEAR(across[3].length, 24 * unit, 4);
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

// A picture whose every pixel differs from its neighbours, so a part drawn from the wrong place shows.
std::shared_ptr<Picture> patternPicture(const std::string& path, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                          static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
    for (int x = 0; x < w; ++x) {
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5),
                           static_cast<Uint8>((x ^ y) * 3), 255);
    }
  }
  return Picture::fromSurface(path, s);
}

SDL_Surface* loadRgba(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return s;
}

// A frame repainted only where it changed shows exactly what the whole frame drawn afresh
// shows, whatever changed: moves, turns, texts, clips, objects coming and going.
TEST_F(RendererTest, AFrameDrawnOnlyWhereItChangedLooksLikeTheWholeFrame) {
  RendererConfig rc;
  rc.renderEveryFrame = true;
  rc.prescalePictures = true;
  rc.redrawChangedOnly = true;
  Renderer partial(engine.log(), rc);
  rc.redrawChangedOnly = false;
  Renderer whole(engine.log(), rc);

  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(patternPicture("Backdrop", 270, 480));
  // Things that stay, under and beside what moves: drawn scaled, nine-sliced, turned.
  object("Panel", {60, 1420, 500, 300}).add<Image>(patternPicture("Panel", 40, 40)).setSlice({10, 10, 10, 10});
  object("Turned", {520, 1050, 200, 200}).transform().rotation = 30;
  world().find("Turned")->add<Image>(patternPicture("Turned", 50, 50));
  object("TurnedBar", {350, 1560, 400, 60}).transform().rotation = -20;
  world().find("TurnedBar")->add<Image>(Color{1, 1, 0, 0.8f});
  auto& scaledLabel = object("Scaled", {450, 850, 500, 100}).add<Text>("Athena");
  scaledLabel.setFontSize(60);
  scaledLabel.object().transform().scale = {1.3f, 1.3f};
  auto& icon = object("Icon", {100, 1500, 140, 140}).add<Image>(patternPicture("Icon", 64, 64));
  auto& label = object("Label", {100, 300, 800, 120}).add<Text>("Zeus");
  label.setFontSize(80);
  auto& mask = object("Mask", {500, 900, 300, 300});
  mask.add<RectMask>();
  auto& clipped = object("Clipped", {100, 100, 300, 300}, &mask).add<Image>(Color{1, 0, 0, 1});
  auto& badge = object("Badge", {700, 1600, 120, 120}).add<Image>(Color{0, 1, 0, 0.5f});
  ScreenObject* added = nullptr;

  const struct {
    const char* what;
    std::function<void()> change;
    bool partly;  // drawn only in part
  } cases[] = {
      {"icon moved", [&] { icon.object().transform().position.y -= 37; }, true},
      {"icon turned", [&] { icon.object().transform().rotation = 17; }, true},
      {"icon faded",
       [&] {
         icon.setColor({1, 1, 1, 0.4f});
       },
       true},
      {"text changed", [&] { label.setText("Hera"); }, true},
      {"text longer than its box", [&] { label.setText("Hera, queen of the gods"); }, true},
      {"clipped child moved past the mask's edge", [&] { clipped.object().transform().position.x = 250; }, true},
      {"mask moved", [&] { mask.transform().position.y += 51; }, true},
      {"object added between others",
       [&] {
         added = &object("Added", {300, 1000, 200, 90});
         added->add<Image>(Color{0, 0, 1, 1});
       },
       true},
      {"badge hidden", [&] { badge.object().setActive(false); }, true},
      {"object removed", [&] { added->setActive(false); }, true},
      {"whole screen dimmed",
       [&] {
         object("Dim", {0, 0, 1080, 1920}).add<Image>(Color{0, 0, 0, 0.6f});
       },
       false},
      {"icon moved under the dimmer", [&] { icon.object().transform().position.x += 23; }, true},
  };
  ASSERT_TRUE(partial.render(ScreenWalker::drawList(world())));
  int step = 0;
  for (const auto& c : cases) {
    c.change();
    world().flushDestroyed();
    ASSERT_TRUE(partial.render(ScreenWalker::drawList(world()))) << c.what;
    EXPECT_EQ(partial.lastFramePartial(), c.partly) << c.what;
    ASSERT_TRUE(whole.render(ScreenWalker::drawList(world()), true));
    const std::string a = tempPng("partial-" + std::to_string(step) + ".png");
    const std::string b = tempPng("whole-" + std::to_string(step) + ".png");
    ++step;
    ASSERT_TRUE(partial.savePresented(a));
    ASSERT_TRUE(whole.savePresented(b));
    SDL_Surface* got = loadRgba(a);
    SDL_Surface* want = loadRgba(b);
    ASSERT_TRUE(got && want);
    ASSERT_EQ(got->w, want->w);
    int differing = 0;
    std::string first;
    for (int y = 0; y < got->h; ++y) {
      for (int x = 0; x < got->w; ++x) {
        const Pixel g = pixel(got, x, y);
        const Pixel w = pixel(want, x, y);
        if (g.r == w.r && g.g == w.g && g.b == w.b) continue;
        if (differing++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
    EXPECT_EQ(differing, 0) << c.what << ": first at pixel " << first;
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
  }
}

// A picture shown at the same size a second frame is drawn from a copy made at that size; it
// looks as the picture scaled on every draw does, opaque or see-through, tinted or faded, while
// a picture whose size changes every frame is drawn scaled.
TEST_F(RendererTest, APictureDrawnFromItsCopyAtItsShownSizeLooksLikeItScaledAsDrawn) {
  RendererConfig rc;
  rc.renderEveryFrame = true;
  rc.prescalePictures = true;
  Renderer copies(engine.log(), rc);
  rc.prescalePictures = false;
  Renderer direct(engine.log(), rc);

  object("Backdrop", {0, 0, 1080, 1920}).add<Image>(patternPicture("Backdrop", 1080, 1920));
  object("Up", {33.3f, 101.7f, 517, 311}).add<Image>(patternPicture("Up", 64, 40));
  auto& faded = object("Faded", {610.5f, 420.25f, 301, 177}).add<Image>(patternPicture("Faded", 200, 120));
  faded.setColor({1, 0.6f, 0.3f, 0.7f});
  SDL_Surface* seeThrough = SDL_CreateRGBSurfaceWithFormat(0, 90, 90, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 90; ++x) {
      auto* p = static_cast<Uint8*>(seeThrough->pixels) + y * seeThrough->pitch + x * 4;
      p[0] = static_cast<Uint8>(x * 2);
      p[1] = 200;
      p[2] = static_cast<Uint8>(y * 2);
      p[3] = static_cast<Uint8>((x + y) * 255 / 178);
    }
  }
  object("SeeThrough", {100, 1200, 613, 407}).add<Image>(Picture::fromSurface("SeeThrough", seeThrough));
  auto& growing = object("Growing", {700, 1500, 200, 200}).add<Image>(patternPicture("Growing", 50, 50));

  for (int frame = 0; frame < 3; ++frame) {
    growing.object().transform().scale = {1.0f + 0.1f * static_cast<float>(frame), 1.0f};
    ASSERT_TRUE(copies.render(ScreenWalker::drawList(world())));
    ASSERT_TRUE(direct.render(ScreenWalker::drawList(world())));
  }
  // All but the growing one and the backdrop, whose texture is held at its size on screen.
  EXPECT_EQ(copies.scaledCopies(), 3u);
  EXPECT_EQ(direct.scaledCopies(), 0u);
  EXPECT_LE(worstDifference(copies, direct, "copies"), 2);
}

// A big backdrop drawn only from its copy at its size on screen (here three quarters of the
// window) lets its texture go once the copy has served for a while; drawn at another size later,
// it is decoded again from its file and looks as it would have.
TEST_F(RendererTest, ABigPictureDrawnOnlyFromItsCopyLetsItsFullSizeTextureGo) {
  const auto pattern = patternPicture("Pattern", 1080, 1920);
  const std::string file = tempPng("big-backdrop.png");
  ASSERT_EQ(IMG_SavePNG(pattern->surface(), file.c_str()), 0);
  auto backdrop = Picture::fromFile("UI/Big", file, "PNG", 1080, 1920, nullptr);
  RendererConfig rc;
  rc.renderEveryFrame = true;
  rc.keepPicturePixels = false;
  rc.prescalePictures = true;
  Renderer copies(engine.log(), rc);
  rc.prescalePictures = false;
  rc.keepPicturePixels = true;
  Renderer direct(engine.log(), rc);
  auto& shown = object("Backdrop", {0, 0, 1080, 1920}).add<Image>(backdrop);
  shown.object().transform().scale = {0.75f, 0.75f};
  auto& mover = object("Mover", {0, 0, 40, 40}).add<Image>(Color{1, 1, 0, 1});
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      mover.object().transform().position.x += 1;  // every frame changes, so every frame is drawn
      ASSERT_TRUE(copies.render(ScreenWalker::drawList(world())));
    }
  };
  frames(3);
  EXPECT_EQ(copies.scaledCopies(), 1u);
  EXPECT_EQ(copies.fullSizeTextures(), 1u) << "the copy is new";
  frames(125);
  EXPECT_EQ(copies.fullSizeTextures(), 0u) << "two seconds drawn from its copy alone";

  shown.object().transform().scale = {0.5f, 0.5f};
  mover.object().transform().position.x += 1;
  ASSERT_TRUE(direct.render(ScreenWalker::drawList(world())));  // decodes it again, and keeps the pixels
  mover.object().transform().position.x -= 1;
  frames(1);
  EXPECT_EQ(copies.fullSizeTextures(), 1u) << "drawn at another size, its texture is made again";
  EXPECT_LE(worstDifference(copies, direct, "big"), 2);
}

// At any window size the nine pieces of a sliced picture meet without a gap between them (an
// 800×900 window shows the screen at 15/32 of its size, where each piece's edge falls between
// pixels).
TEST_F(RendererTest, SlicedPiecesMeetWithoutSeamsAtAnyScale) {
  SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(solid, nullptr, SDL_MapRGBA(solid->format, 255, 160, 0, 255));
  auto& panel = object("Panel", {101.3f, 203.7f, 517.9f, 311.1f}).add<Image>(Picture::fromSurface("Solid", solid));
  panel.setSlice({10, 10, 10, 10});
  object("Button", {150.6f, 900.2f, 781.3f, 144.9f}).add<Image>(panel.picture()).setSlice({12, 9, 11, 13});
  const struct { int w, h; } windows[] = {{800, 900}, {540, 960}, {777, 1333}, {1001, 1999}};
  for (const auto& size : windows) {
    RendererConfig rc;
    rc.renderEveryFrame = true;
    rc.windowWidth = size.w;
    rc.windowHeight = size.h;
    Renderer r(engine.log(), rc);
    ASSERT_TRUE(r.render(ScreenWalker::drawList(world())));
    const std::string path = tempPng("seams-" + std::to_string(size.w) + ".png");
    ASSERT_TRUE(r.savePresented(path));
    SDL_Surface* got = loadRgba(path);
    ASSERT_NE(got, nullptr);
    const float scale = std::min(static_cast<float>(size.w) / 1080, static_cast<float>(size.h) / 1920);
    const float left = (static_cast<float>(size.w) - 1080 * scale) / 2;
    const float top = (static_cast<float>(size.h) - 1920 * scale) / 2;
    for (const Rect& rect : {Rect{101.3f, 203.7f, 517.9f, 311.1f}, Rect{150.6f, 900.2f, 781.3f, 144.9f}}) {
      int gaps = 0;
      // Every pixel well inside the rectangle, a pixel and more from its edges.
      for (int y = static_cast<int>(std::ceil(top + rect.y * scale)) + 2;
           y < static_cast<int>(top + (rect.y + rect.h) * scale) - 2; ++y) {
        for (int x = static_cast<int>(std::ceil(left + rect.x * scale)) + 2;
             x < static_cast<int>(left + (rect.x + rect.w) * scale) - 2; ++x) {
          const Pixel p = pixel(got, x, y);
          if (p.r != 255 || p.g != 160 || p.b != 0) ++gaps;
        }
      }
      EXPECT_EQ(gaps, 0) << size.w << "x" << size.h << " at " << rect.x << "," << rect.y;
    }
    SDL_FreeSurface(got);
  }
}

}  // namespace
}  // namespace unveil::test
