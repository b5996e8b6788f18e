#include "platform/resources/PictureScaler.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace unveil {
namespace {

using Rgba = std::array<int, 4>;

Rgba argbAt(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
  const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
          static_cast<int>(p >> 24)};
}

TEST(PictureScalerTest, APictureIsHeldAtTheSizeTheWindowShowsItNeverLarger) {
  const struct {
    int w, h;
    float scale;
    PictureScaler::Size want;
  } cases[] = {
      {1080, 1920, 0.5f, {540, 960}},  // the menu backdrop in a 540x960 window
      {1000, 250, 0.5f, {500, 125}},  {3, 3, 0.5f, {2, 2}},       {1080, 1920, 0.3f, {324, 576}},
      {100, 40, 1.0f, {100, 40}},     {100, 40, 2.0f, {100, 40}}, {1, 1, 0.01f, {1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureScaler::drawnSize(c.w, c.h, c.scale), c.want) << c.w << "x" << c.h << " at " << c.scale;
  }
}

// Each pixel is the alpha-weighted average of the pixels it covers: a transparent neighbour
// neither darkens the colour nor counts as opaque.
TEST(PictureScalerTest, APalettePictureHalvedAveragesEachBlockByAlpha) {
  SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
  const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}, {0, 255, 0, 255}};
  SDL_SetPaletteColors(indexed->format->palette, colours, 0, 4);
  const Uint8 rows[2][4] = {{0, 0, 3, 3}, {1, 2, 3, 3}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) static_cast<Uint8*>(indexed->pixels)[y * indexed->pitch + x] = rows[y][x];
  }
  SDL_Surface* half = PictureScaler::drawingForm(indexed, 2, 1);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(argbAt(half, 0, 0), (Rgba{170, 0, 85, 191}));
  EXPECT_EQ(argbAt(half, 1, 0), (Rgba{0, 255, 0, 255}));
  SDL_FreeSurface(half);
  SDL_FreeSurface(indexed);
}

// Fine stripes of an RGBA picture become their mean grey at a third of the size, and at the
// picture's own size every pixel is kept as it is.
TEST(PictureScalerTest, StripesShrinkToTheirMeanAndTheOwnSizeKeepsEveryPixel) {
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      const Uint8 v = x % 3 == 0 ? 255 : 0;
      Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  }
  SDL_Surface* third = PictureScaler::drawingForm(rgba, 2, 1);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(argbAt(third, 0, 0), (Rgba{85, 85, 85, 255}));
  EXPECT_EQ(argbAt(third, 1, 0), (Rgba{85, 85, 85, 255}));
  SDL_FreeSurface(third);
  SDL_Surface* same = PictureScaler::drawingForm(rgba, 6, 3);
  ASSERT_NE(same, nullptr);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(argbAt(same, x, 1)[0], x % 3 == 0 ? 255 : 0) << x;
  SDL_FreeSurface(same);
  SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace unveil
