/*
 * Shrinks a surface to the size it is drawn at and hands back a new ARGB8888 surface, or null. An
 * equal size is a plain format conversion, an exact half goes through whole-number averaging of
 * 2x2 blocks, and other sizes go through a box filter whose weights are worked out once per column
 * and once per row. Both averages multiply colour by alpha, sum, and divide by the summed alpha at
 * the end. The pixel loops read palette or RGBA32 surfaces that need no locking, so other surfaces
 * are converted before they get there.
 */
#include "platform/resources/PictureScaler.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace unveil {

namespace {

// The source pixels one output pixel covers along one side, with how much of each it covers.
struct Taps {
  // Source index that weights[0] belongs to; weights[k] is for source pixel first + k.
  int first = 0;
  std::vector<float> weights;
};

// For 5 pixels into 2 the ratio is 2.5: output 0 spans 0 to 2.5 and gets first 0 with weights 0.4,
// 0.4, 0.2; output 1 spans 2.5 to 5 and gets first 2 with 0.2, 0.4, 0.4. Dividing each cover by
// the ratio makes one output pixel's weights add up to about 1, which keeps the brightness. `to`
// must be above 0, which drawingForm checks.
std::vector<Taps> tapsFor(int from, int to) {
  std::vector<Taps> out(static_cast<size_t>(to));
  const double ratio = static_cast<double>(from) / static_cast<double>(to);
  for (int i = 0; i < to; ++i) {
    const double lo = i * ratio;
    const double hi = std::min(static_cast<double>(from), (i + 1) * ratio);
    Taps& t = out[static_cast<size_t>(i)];
    t.first = static_cast<int>(std::floor(lo));
    // At least one source pixel, even where rounding leaves the span empty. Rounding may also
    // reach one pixel too far, so drawingForm stops at the source's edge.
    const int last = std::max(t.first + 1, static_cast<int>(std::ceil(hi)));
    for (int s = t.first; s < last; ++s) {
      const double cover = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
      t.weights.push_back(static_cast<float>(std::max(0.0, cover / ratio)));
    }
  }
  return out;
}

// One source row as straight RGBA floats, read from a palette or RGBA32 picture.
void readRow(const SDL_Surface* s, int y, std::vector<std::array<float, 4>>& row) {
  const auto* bytes = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
  const size_t w = static_cast<size_t>(s->w);
  if (s->format->format == SDL_PIXELFORMAT_INDEX8) {
    const SDL_Palette* palette = s->format->palette;
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(const_cast<SDL_Surface*>(s), &key) == 0;
    for (size_t x = 0; x < w; ++x) {
      const Uint8 index = bytes[x];
      // An index past the palette or equal to the colour key becomes transparent, and its alpha of
      // 0 then keeps it out of the averages.
      if (!palette || index >= palette->ncolors || (keyed && index == key)) {
        row[x] = {0, 0, 0, 0};
        continue;
      }
      const SDL_Color c = palette->colors[index];
      row[x] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)};
    }
    return;
  }
  for (size_t x = 0; x < w; ++x) {
    // RGBA32 means R, G, B, A in memory order on any machine, so the bytes are taken by position
    // and not by shifts.
    const Uint8* p = bytes + x * 4;
    row[x] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]), static_cast<float>(p[3])};
  }
}

// Clamped before the cast, because a weight sum a little over 1 could round to 256, which would
// wrap to 0 in a byte.
Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

// One pixel of a palette or RGBA32 picture as R, G, B, A bytes.
struct Pixel8 {
  uint32_t r, g, b, a;
};

// Exactly half the size each way (a 540x960 window): each output pixel is its 2x2 block, in
// whole numbers, a few times faster than the general weights.
void halve(const SDL_Surface* s, SDL_Surface* out) {
  // Zeroed first, so an index past ncolors reads as transparent here too, as in readRow.
  std::array<Pixel8, 256> palette{};
  const bool indexed = s->format->format == SDL_PIXELFORMAT_INDEX8;
  if (indexed && s->format->palette) {
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(const_cast<SDL_Surface*>(s), &key) == 0;
    for (int i = 0; i < s->format->palette->ncolors && i < 256; ++i) {
      const SDL_Color c = s->format->palette->colors[i];
      palette[static_cast<size_t>(i)] =
          keyed && static_cast<Uint32>(i) == key ? Pixel8{0, 0, 0, 0} : Pixel8{c.r, c.g, c.b, c.a};
    }
  }
  const auto at = [&](const Uint8* row, int x) -> Pixel8 {
    if (indexed) return palette[row[x]];
    const Uint8* p = row + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
  };
  for (int oy = 0; oy < out->h; ++oy) {
    const auto* top =
        static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(2 * oy) * static_cast<size_t>(s->pitch);
    // This row exists because drawingForm comes here only when the source is exactly twice as
    // high.
    const Uint8* bottom = top + s->pitch;
    auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                             static_cast<size_t>(oy) * static_cast<size_t>(out->pitch));
    for (int ox = 0; ox < out->w; ++ox) {
      const Pixel8 q[4] = {at(top, 2 * ox), at(top, 2 * ox + 1), at(bottom, 2 * ox), at(bottom, 2 * ox + 1)};
      uint32_t alpha = 0;
      uint32_t r = 0;
      uint32_t g = 0;
      uint32_t b = 0;
      for (const Pixel8& p : q) {
        alpha += p.a;
        // The largest sum is 4 * 255 * 255 = 260100, far within 32 bits.
        r += p.r * p.a;
        g += p.g * p.a;
        b += p.b * p.a;
      }
      if (alpha == 0) {
        pixels[ox] = 0;
        continue;
      }
      // Adding half the divisor rounds to nearest. One opaque red pixel among three transparent
      // ones gives alpha (255 + 2) / 4 = 64 and red (65025 + 127) / 255 = 255: the edge fades but
      // its colour does not darken.
      const uint32_t half = alpha / 2;
      pixels[ox] =
          (((alpha + 2) / 4) << 24) | (((r + half) / alpha) << 16) | (((g + half) / alpha) << 8) | ((b + half) / alpha);
    }
  }
}

}  // namespace

PictureScaler::Size PictureScaler::drawnSize(int w, int h, float scale) {
  // Written as a negation so that a NaN scale also keeps the picture's own size.
  if (!(scale < 1.0f) || w <= 0 || h <= 0) return {w, h};
  const auto side = [scale](int n) {
    // A hair of slack, so 1080 at exactly half is 540, not 541 from the float's rounding.
    const int scaled = static_cast<int>(std::ceil(static_cast<double>(n) * static_cast<double>(scale) - 1e-4));
    // A tiny scale still leaves one pixel: 3 at 0.1 is 0.3, rounded up to 1.
    return std::clamp(scaled, 1, n);
  };
  return {side(w), side(h)};
}

SDL_Surface* PictureScaler::drawingForm(const SDL_Surface* source, int w, int h) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  auto* src = const_cast<SDL_Surface*>(source);
  // Converted even when it is ARGB8888 already, so the caller gets a surface of its own to free.
  if (w == source->w && h == source->h) return SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  const Uint32 format = source->format->format;
  if ((format != SDL_PIXELFORMAT_INDEX8 && format != SDL_PIXELFORMAT_RGBA32) || SDL_MUSTLOCK(source)) {
    // Any other form goes through RGBA32 first: the pictures of the game are held in those two.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* out = rgba ? drawingForm(rgba, w, h) : nullptr;
    SDL_FreeSurface(rgba);
    return out;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (source->w == 2 * w && source->h == 2 * h) {
    halve(source, out);
    return out;
  }
  const std::vector<Taps> across = tapsFor(source->w, w);
  const std::vector<Taps> down = tapsFor(source->h, h);
  std::vector<std::array<float, 4>> row(static_cast<size_t>(source->w));
  // Alpha-weighted sums of colour, and the sum of alpha, of one output row.
  std::vector<std::array<float, 4>> sums(static_cast<size_t>(w));
  for (int oy = 0; oy < h; ++oy) {
    std::fill(sums.begin(), sums.end(), std::array<float, 4>{0, 0, 0, 0});
    const Taps& vertical = down[static_cast<size_t>(oy)];
    for (size_t k = 0; k < vertical.weights.size(); ++k) {
      const int sy = vertical.first + static_cast<int>(k);
      if (sy >= source->h) break;
      const float wy = vertical.weights[k];
      // Only one source row is kept, so a row shared by two output rows is read for both: with 5
      // rows into 2, row 2 counts 0.2 in each.
      readRow(source, sy, row);
      for (int ox = 0; ox < w; ++ox) {
        const Taps& horizontal = across[static_cast<size_t>(ox)];
        std::array<float, 4>& sum = sums[static_cast<size_t>(ox)];
        for (size_t j = 0; j < horizontal.weights.size(); ++j) {
          const int sx = horizontal.first + static_cast<int>(j);
          if (sx >= source->w) break;
          const std::array<float, 4>& p = row[static_cast<size_t>(sx)];
          const float weight = wy * horizontal.weights[j] * p[3];
          sum[0] += p[0] * weight;
          sum[1] += p[1] * weight;
          sum[2] += p[2] * weight;
          sum[3] += weight;
        }
      }
    }
    auto* pixels = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                             static_cast<size_t>(oy) * static_cast<size_t>(out->pitch));
    for (int ox = 0; ox < w; ++ox) {
      const std::array<float, 4>& sum = sums[static_cast<size_t>(ox)];
      // sum[3] is the covered alpha (0..255 after the weights' normalising); colours are undone
      // from their alpha weighting.
      const float alpha = sum[3];
      Uint32 pixel = 0;
      if (alpha > 0) {
        pixel = (static_cast<Uint32>(toByte(alpha)) << 24) | (static_cast<Uint32>(toByte(sum[0] / alpha)) << 16) |
                (static_cast<Uint32>(toByte(sum[1] / alpha)) << 8) | static_cast<Uint32>(toByte(sum[2] / alpha));
      }
      pixels[ox] = pixel;
    }
  }
  return out;
}

}  // namespace unveil
