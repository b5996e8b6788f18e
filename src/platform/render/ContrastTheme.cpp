/*
 * Builds a new draw list from a designed one in a single walk over its commands, in painting
 * order. The first switch replaces visible text, framed pictures and large unframed ones, then
 * goes on to the next command; whatever leaves it by break reaches the second switch, which copies
 * it unchanged. Keeping the order keeps clips around the same commands. Nothing is held between
 * calls, and the designed list is only read.
 */
#include "platform/render/ContrastTheme.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace unveil {

namespace {

constexpr float kDesignArea = 1080.0f * 1920.0f;

// Undoes the sRGB curve, because luminance weights hold for linear light: a channel of 0.5 becomes
// about 0.214.
float linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

Color toward(const Color& from, const Color& to, float t, float alpha) {
  return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), alpha};
}

// Where the text's ink lands on screen: the block is laid out in its box and drawn stretched
// into the command's rectangle.
Rect inkRect(const DrawCommand& c) {
  const TextBlock& block = *c.text;
  // A box without width or height would divide by zero, so it counts as unstretched. The padding
  // is added after the scaling and keeps its size however far the text is stretched.
  const float sx = block.box.x > 0 ? c.rect.w / block.box.x : 1;
  const float sy = block.box.y > 0 ? c.rect.h / block.box.y : 1;
  const float pad = ContrastTheme::kPlatePadding;
  return {c.rect.x + block.bounds.x * sx - pad, c.rect.y + block.bounds.y * sy - pad, block.bounds.w * sx + 2 * pad,
          block.bounds.h * sy + 2 * pad};
}

void edges(DrawList& out, const Rect& r, float alpha) {
  const float w = ContrastTheme::kEdgeWidth;
  const Color edge{ContrastTheme::kEdge.r, ContrastTheme::kEdge.g, ContrastTheme::kEdge.b, alpha};
  // The side strips stop short of the top and bottom ones, so no corner is blended twice when
  // alpha is below 1.
  out.fillRect({r.x, r.y, r.w, w}, edge);
  out.fillRect({r.x, r.y + r.h - w, r.w, w}, edge);
  out.fillRect({r.x, r.y + w, w, r.h - 2 * w}, edge);
  out.fillRect({r.x + r.w - w, r.y + w, w, r.h - 2 * w}, edge);
}

}  // namespace

float ContrastTheme::luminance(const Color& c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

DrawList ContrastTheme::apply(const DrawList& designed) {
  DrawList out;
  for (const DrawCommand& c : designed.commands()) {
    switch (c.kind) {
      case DrawKind::Text: {
        if (!c.text || c.text->pieces.empty() || c.color.a <= 0) break;
        // Mid grey (about 0.214) counts as light and gets a dark plate; pure blue (0.0722) counts
        // as dark and gets a light one.
        const bool lightText = luminance(c.color) >= 0.18f;
        const Color plate = lightText ? kDark : kLight;
        // The plate goes in first to lie under the text, and fades with it: at text alpha 0.5 its
        // own is 0.425.
        out.fillRect(inkRect(c), {plate.r, plate.g, plate.b, kPlateAlpha * c.color.a});
        out.text(c.rect, c.text, toward(c.color, lightText ? kLight : kDark, 0.6f, c.color.a));
        continue;
      }
      case DrawKind::Picture: {
        const bool framed = c.slice.any();
        const bool backdrop = !framed && c.rect.w * c.rect.h >= kBackdropShare * kDesignArea;
        if (framed && c.color.a > 0.05f) {
          Color tint = c.color;
          tint.a = 1;
          out.picture(c.rect, c.picture, tint, c.rotation, c.slice, c.flipX, c.blend);
          // The edge strips are drawn unturned, so a turned panel gets none, nor does one 16 units
          // or less on a side.
          if (c.rotation == 0 && c.rect.w > 4 * kEdgeWidth && c.rect.h > 4 * kEdgeWidth) edges(out, c.rect, c.color.a);
          continue;
        }
        if (backdrop) {
          out.picture(c.rect, c.picture, toward(c.color, kDark, 1 - kBackdropDim, c.color.a), c.rotation, c.slice,
                      c.flipX, c.blend);
          continue;
        }
        break;
      }
      case DrawKind::Rect:
      case DrawKind::PushClip:
      case DrawKind::PopClip: break;
    }
    // Anything else as designed.
    switch (c.kind) {
      case DrawKind::Rect: out.fillRect(c.rect, c.color, c.rotation, c.blend); break;
      case DrawKind::Picture: out.picture(c.rect, c.picture, c.color, c.rotation, c.slice, c.flipX, c.blend); break;
      case DrawKind::Text: out.text(c.rect, c.text, c.color); break;
      case DrawKind::PushClip: out.pushClip(c.rect); break;
      case DrawKind::PopClip: out.popClip(); break;
    }
  }
  return out;
}

}  // namespace unveil
