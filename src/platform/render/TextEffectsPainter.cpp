/*
 * Turns effect settings given as parts of the font size into pixels and composites them onto a
 * rendered text surface. TextEngine::renderBlock calls reach (through renderMargin) to size the
 * surface and then paint once the glyphs are drawn; both go through sizesOf, so the room kept and
 * the room used rest on the same numbers. paint works on a tightly packed copy: it recolours the
 * letters, takes their alpha as coverage, grows that into the outline, shifts and blurs the result
 * into the shadow, then stacks the layers and writes them back. Nothing is kept between calls.
 */
#include "platform/render/TextEffectsPainter.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace unveil {

namespace {

struct Sizes {
  // A field stays 0 when its effect is off, so callers can add the fields up without asking again.
  float outline = 0;  // pixels
  float offsetX = 0;
  float offsetY = 0;
  float blur = 0;
};

Sizes sizesOf(const TextBlock& block, float pixelScale) {
  const TextEffects& e = block.effects;
  // The block's size counts here, not a span's own size. At font size 40 and 2 pixels per unit em
  // is 80, so an outline width of 0.05 becomes 4 pixels.
  const float em = static_cast<float>(block.fontSize) * pixelScale;
  Sizes s;
  if (e.hasOutline()) s.outline = e.outlineWidth * em;
  if (e.hasShadow()) {
    s.offsetX = e.shadowOffset.x * em;
    s.offsetY = e.shadowOffset.y * em;
    s.blur = std::max(0.0f, e.shadowBlur) * em;
  }
  return s;
}

// Needs at least one stop; paint calls paintGradient only for a gradient that has some. With three
// stops, t = 0.75 gives at = 1.5, halfway between the second and the third.
Color gradientAt(const std::vector<Color>& stops, float t) {
  if (stops.size() == 1) return stops.front();
  const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(stops.size() - 1);
  // At t = 1 the index would be the last stop, which has no successor; capped at the last pair,
  // the lerp ends at 1 on the final stop.
  const auto i = std::min(static_cast<size_t>(at), stops.size() - 2);
  return Color::lerp(stops[i], stops[i + 1], at - static_cast<float>(i));
}

// The letters of each line take the gradient from the top of their ink to its bottom, so a
// line of capitals runs through all of it whatever room the font leaves above and below.
void paintGradient(std::vector<uint32_t>& px, int w, int h, const TextBlock& block, float pixelScale, int margin) {
  int lines = 0;
  for (const TextPiece& p : block.pieces) lines = std::max(lines, p.line + 1);
  // A line without pieces keeps its top at h, which no row reaches, so it claims no row from its
  // neighbours.
  std::vector<int> top(static_cast<size_t>(lines), h);
  std::vector<int> bottom(static_cast<size_t>(lines), 0);
  for (const TextPiece& p : block.pieces) {
    // The same rounding and margin as renderBlock uses to place a piece; if the two differ, rows
    // go to the wrong line.
    const int y0 = static_cast<int>(std::lround((p.y - block.bounds.y) * pixelScale)) + margin;
    const int y1 = y0 + static_cast<int>(std::lround(p.height * pixelScale));
    top[static_cast<size_t>(p.line)] = std::min(top[static_cast<size_t>(p.line)], std::max(0, y0));
    bottom[static_cast<size_t>(p.line)] = std::max(bottom[static_cast<size_t>(p.line)], std::min(h, y1));
  }
  // A row belongs to the last line that starts at or above it.
  std::vector<int> lineOfRow(static_cast<size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    for (int l = 0; l < lines; ++l) {
      if (top[static_cast<size_t>(l)] <= y) lineOfRow[static_cast<size_t>(y)] = l;
    }
  }
  // -1 marks a line without any half-covered pixel; its letters keep the colour they were painted
  // in.
  std::vector<int> inkTop(static_cast<size_t>(lines), -1);
  std::vector<int> inkBottom(static_cast<size_t>(lines), -1);
  for (int y = 0; y < h; ++y) {
    const auto l = static_cast<size_t>(lineOfRow[static_cast<size_t>(y)]);
    const uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    // Half-covered pixels count: the faint fringe of an anti-aliased edge does not.
    const bool ink = std::any_of(row, row + w, [](uint32_t v) { return (v >> 24) >= 128; });
    if (!ink) continue;
    if (inkTop[l] < 0) inkTop[l] = y;
    inkBottom[l] = y;
  }
  for (int y = 0; y < h; ++y) {
    const auto l = static_cast<size_t>(lineOfRow[static_cast<size_t>(y)]);
    if (inkTop[l] < 0) continue;
    const float span = static_cast<float>(std::max(1, inkBottom[l] - inkTop[l]));
    // With ink from row 10 to row 20, row 10 gives 0.05, row 15 gives 0.55 and row 20 gives 1.05.
    // gradientAt clamps, so faint rows above the ink take the first stop and those below it the
    // last.
    const Color c = gradientAt(block.effects.gradient, (static_cast<float>(y - inkTop[l]) + 0.5f) / span);
    const uint32_t rgb = static_cast<uint32_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255)) << 16 |
                         static_cast<uint32_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255)) << 8 |
                         static_cast<uint32_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
    uint32_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) {
      // Only the colour is replaced: the alpha carries the anti-aliasing and later serves as the
      // coverage for outline and shadow. A piece's own colour is overwritten too, and a stop's
      // alpha has no effect.
      if (row[x] >> 24) row[x] = (row[x] & 0xFF000000u) | rgb;
    }
  }
}

// The letters' coverage grown by a disc of `radius` pixels (the largest coverage within it).
// Built row by row: the disc is a stack of horizontal runs, and the run of half-width k is
// grown from the run of k - 1 by two reads.
std::vector<uint8_t> dilate(const std::vector<uint8_t>& a, int w, int h, float radius) {
  const int r = static_cast<int>(std::ceil(radius));
  std::vector<uint8_t> out = a;
  std::vector<uint8_t> run = a;  // max over [x - k, x + k] of its row
  for (int k = 0; k <= r; ++k) {
    if (k > 0) {
      for (int y = 0; y < h; ++y) {
        const size_t rowAt = static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
          uint8_t v = run[rowAt + static_cast<size_t>(x)];
          // Reads the untouched `a`, not `run`, so updating `run` in place cannot spread a value
          // further than k.
          if (x - k >= 0) v = std::max(v, a[rowAt + static_cast<size_t>(x - k)]);
          if (x + k < w) v = std::max(v, a[rowAt + static_cast<size_t>(x + k)]);
          run[rowAt + static_cast<size_t>(x)] = v;
        }
      }
    }
    // Rows dy away whose part of the disc is exactly this run.
    for (int dy = 0; dy <= r; ++dy) {
      // Each dy inside the disc matches exactly one k. For radius 2, the row itself takes
      // half-width 2, rows 1 away take 1 (the root of 3, floored) and rows 2 away take 0.
      const float reach = radius * radius - static_cast<float>(dy * dy);
      if (reach < 0 || static_cast<int>(std::floor(std::sqrt(reach))) != k) continue;
      for (const int sign : {-1, 1}) {
        // At dy 0 both signs name the same row, so one is enough.
        if (dy == 0 && sign > 0) continue;
        const int shift = sign * dy;
        for (int y = 0; y < h; ++y) {
          const int from = y + shift;
          if (from < 0 || from >= h) continue;
          uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
          const uint8_t* src = run.data() + static_cast<size_t>(from) * static_cast<size_t>(w);
          for (int x = 0; x < w; ++x) dst[x] = std::max(dst[x], src[x]);
        }
      }
    }
  }
  return out;
}

// One pass of a running-sum box blur of half-width `r` along rows (step 1) or columns.
void boxPass(std::vector<float>& v, int w, int h, int r, bool alongRows) {
  if (r <= 0) return;
  const int n = alongRows ? w : h;
  const int lines = alongRows ? h : w;
  const size_t step = alongRows ? 1 : static_cast<size_t>(w);
  std::vector<float> line(static_cast<size_t>(n));
  const float scale = 1.0f / static_cast<float>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    const size_t base = alongRows ? static_cast<size_t>(l) * static_cast<size_t>(w) : static_cast<size_t>(l);
    // The window still needs the old values behind i after they have been overwritten in `v`,
    // hence the copy.
    for (int i = 0; i < n; ++i) line[static_cast<size_t>(i)] = v[base + static_cast<size_t>(i) * step];
    float sum = 0;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? line[static_cast<size_t>(i)] : 0.0f;
    for (int i = 0; i < n; ++i) {
      v[base + static_cast<size_t>(i) * step] = sum * scale;
      const int drop = i - r;
      const int add = i + r + 1;
      if (drop >= 0) sum -= line[static_cast<size_t>(drop)];
      if (add < n) sum += line[static_cast<size_t>(add)];
    }
  }
}

// Three box blurs, close to a Gaussian of standard deviation `sigma`.
void gaussianBlur(std::vector<float>& v, int w, int h, float sigma) {
  // Below half a pixel the shadow keeps its unblurred edge.
  if (sigma < 0.5f) return;
  constexpr int kPasses = 3;
  // The box width whose three passes add up to the wanted variance. It is rarely an odd integer,
  // so passes are shared between the odd widths just below and above; odd widths centre on a
  // pixel. For sigma 4, ideal is about 8.06, the widths are 7 and 9, lowerCount is 2, and the
  // half-widths run 3, 3, 4.
  const float ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const auto lowerCount = static_cast<int>(std::lround(
      (12 * sigma * sigma - static_cast<float>(kPasses * lower * lower + 4 * kPasses * lower + 3 * kPasses)) /
      static_cast<float>(-4 * lower - 4)));
  for (int pass = 0; pass < kPasses; ++pass) {
    const int r = ((pass < lowerCount ? lower : upper) - 1) / 2;
    boxPass(v, w, h, r, true);
    boxPass(v, w, h, r, false);
  }
}

// Straight-alpha `src` over `dst`.
struct Rgba {
  float r, g, b, a;
};
// Straight colours must be weighted by their alpha and divided by the resulting one. Half-opaque
// white over opaque black gives alpha 1 and mid grey; the early return avoids dividing by zero
// where both are transparent.
Rgba over(Rgba src, Rgba dst) {
  const float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return {0, 0, 0, 0};
  const float keep = dst.a * (1 - src.a);
  return {(src.r * src.a + dst.r * keep) / a, (src.g * src.a + dst.g * keep) / a, (src.b * src.a + dst.b * keep) / a,
          a};
}

}  // namespace

int TextEffectsPainter::reach(const TextBlock& block, float pixelScale) {
  // A gradient only recolours existing pixels and needs no extra room.
  if (!block.effects.hasOutline() && !block.effects.hasShadow()) return 0;
  const Sizes s = sizesOf(block, pixelScale);
  // The shadow is cast by the outlined letters, so the outline's width adds to the offset and the
  // blur's tail. Outline 4, offset (2, 6) and blur 4 give 4 + 6 + 12 = 22, and 23 with the spare
  // pixel. The larger offset serves all sides, since the margin is one number.
  const float shadow =
      block.effects.hasShadow() ? s.outline + std::max(std::abs(s.offsetX), std::abs(s.offsetY)) + 3 * s.blur : 0.0f;
  return static_cast<int>(std::ceil(std::max(s.outline, shadow))) + 1;
}

// Reads and writes pixels as 32-bit ARGB, so the surface must have that layout. `pixelScale` and
// `margin` must be the ones the letters were placed with, or the gradient's lines miss them.
void TextEffectsPainter::paint(SDL_Surface* surface, const TextBlock& block, float pixelScale, int margin) {
  const TextEffects& e = block.effects;
  if (!surface || !e.any()) return;
  const int w = surface->w;
  const int h = surface->h;
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<uint32_t> px(n);
  // Rows are copied one at a time because the pitch may be larger than the row's pixels.
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    std::copy(row, row + w, px.begin() + static_cast<ptrdiff_t>(y) * w);
  }
  if (!e.gradient.empty()) paintGradient(px, w, h, block, pixelScale, margin);

  const Sizes s = sizesOf(block, pixelScale);
  std::vector<uint8_t> letters(n);
  for (size_t i = 0; i < n; ++i) letters[i] = static_cast<uint8_t>(px[i] >> 24);
  std::vector<uint8_t> outline;
  if (e.hasOutline()) outline = dilate(letters, w, h, s.outline);
  std::vector<float> shadow;
  if (e.hasShadow()) {
    // The shadow is cast by everything drawn: the outline where there is one.
    const std::vector<uint8_t>& caster = outline.empty() ? letters : outline;
    shadow.assign(n, 0.0f);
    const int dx = static_cast<int>(std::lround(s.offsetX));
    const int dy = static_cast<int>(std::lround(s.offsetY));
    for (int y = 0; y < h; ++y) {
      // Each target pixel fetches its source, so a positive offset moves the shadow down: with dy
      // = 3, row 10 takes row 7. Pixels whose source lies outside stay 0.
      const int fy = y - dy;
      if (fy < 0 || fy >= h) continue;
      for (int x = 0; x < w; ++x) {
        const int fx = x - dx;
        if (fx < 0 || fx >= w) continue;
        shadow[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
            static_cast<float>(caster[static_cast<size_t>(fy) * static_cast<size_t>(w) + static_cast<size_t>(fx)]) /
            255.0f;
      }
    }
    gaussianBlur(shadow, w, h, s.blur);
  }

  // Layers go from the bottom up: shadow, outline, letters. Each `over` takes the result so far as
  // its backdrop, so changing the order would hide the letters.
  for (size_t i = 0; i < n; ++i) {
    Rgba out{0, 0, 0, 0};
    // Rounding in the running sums can leave values slightly outside 0 to 1; the test and the min
    // keep them out of the alpha.
    if (!shadow.empty() && shadow[i] > 0)
      out = {e.shadowColor.r, e.shadowColor.g, e.shadowColor.b, std::min(1.0f, shadow[i]) * e.shadowColor.a};
    if (!outline.empty() && outline[i] > 0) {
      out = over({e.outlineColor.r, e.outlineColor.g, e.outlineColor.b,
                  static_cast<float>(outline[i]) / 255.0f * e.outlineColor.a},
                 out);
    }
    const uint32_t v = px[i];
    if (v >> 24) {
      out = over({static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
                  static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>(v >> 24) / 255.0f},
                 out);
    }
    auto to8 = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    px[i] = to8(out.a) << 24 | to8(out.r) << 16 | to8(out.g) << 8 | to8(out.b);
  }
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
    std::copy(px.begin() + static_cast<ptrdiff_t>(y) * w, px.begin() + static_cast<ptrdiff_t>(y + 1) * w, row);
  }
}

}  // namespace unveil
