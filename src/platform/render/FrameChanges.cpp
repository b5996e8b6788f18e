/*
 * Works out which part of the screen must be painted again by comparing a new draw list with the
 * one last presented. A caller first gets the new list's bounds, passes both to changedRegion, and
 * hands them to presented once the frame is shown; doing that earlier would compare the list with
 * itself. Bounds and commands are matched by index throughout, so the two must come from the same
 * list.
 */
#include "platform/render/FrameChanges.hpp"

#include <algorithm>
#include <cmath>

namespace unveil {

namespace {

// Rounding to 8 bits hides colour steps too small to show: 0.5 and 0.501 both give 128.
int to8(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Two commands that paint the same pixels: what they show compared as it is drawn (colours at
// 8 bits), pictures by identity, texts by their content.
bool sameLook(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind || !(a.rect == b.rect) || a.rotation != b.rotation || a.flipX != b.flipX || a.blend != b.blend ||
      !(a.slice == b.slice) || a.picture != b.picture)
    return false;
  if (to8(a.color.r) != to8(b.color.r) || to8(a.color.g) != to8(b.color.g) || to8(a.color.b) != to8(b.color.b) ||
      to8(a.color.a) != to8(b.color.a))
    return false;
  // The same block, or no text on either side. Separate blocks still match below when their
  // content hashes agree.
  if (a.text == b.text) return true;
  return a.text && b.text && a.text->hash == b.text->hash;
}

Rect unite(const Rect& a, const Rect& b) {
  // An empty rectangle adds nothing; otherwise a command that paints nothing would stretch the
  // result to its position.
  if (isEmptyRect(a)) return b;
  if (isEmptyRect(b)) return a;
  const float x0 = std::min(a.x, b.x);
  const float y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The box a rectangle turned about its centre covers.
Rect turnedBounds(const Rect& r, float degrees) {
  if (degrees == 0) return r;
  const float rad = degrees * 3.14159265f / 180.0f;
  const float c = std::abs(std::cos(rad));
  const float s = std::abs(std::sin(rad));
  // The absolute sine and cosine make this hold for any angle: 100 by 20 turned by 90 degrees
  // covers about 20 by 100.
  const float w = r.w * c + r.h * s;
  const float h = r.w * s + r.h * c;
  const Vec2 centre = r.center();
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

}  // namespace

// Written as a negation so that a NaN size counts as empty too.
bool isEmptyRect(const Rect& r) { return !(r.w > 0 && r.h > 0); }

Rect intersectRects(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w);
  const float y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that only touch share no area, and no negative size is ever returned.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Rect> FrameChanges::bounds(const DrawList& list, const Drawing& drawing) {
  std::vector<Rect> out;
  out.reserve(list.size());
  std::vector<Rect> clips;
  for (const DrawCommand& c : list.commands()) {
    Rect b;
    switch (c.kind) {
      case DrawKind::Rect: b = turnedBounds(c.rect, c.rotation); break;
      // The renderer draws a sliced picture unturned whatever its rotation says, so its plain
      // rectangle is the right box.
      case DrawKind::Picture: b = c.slice.any() ? c.rect : turnedBounds(c.rect, c.rotation); break;
      case DrawKind::Text:
        if (c.text && !c.text->pieces.empty()) b = drawing.textBounds(c);
        break;
      case DrawKind::PushClip: clips.push_back(c.rect); break;
      case DrawKind::PopClip:
        // An unmatched pop is ignored, as it is when the renderer draws.
        if (!clips.empty()) clips.pop_back();
        break;
    }
    if (!clips.empty()) b = intersectRects(b, clips.back());
    // Clip commands get an entry as well, which keeps the indices in step with the commands.
    out.push_back(b);
  }
  return out;
}

std::optional<ScreenRegion> FrameChanges::changedRegion(const DrawList& list, const std::vector<Rect>& bounds,
                                                        const Drawing& drawing) const {
  const auto& was = presented_.commands();
  const auto& now = list.commands();
  // A frame presented without bounds cannot be compared, so the caller draws everything.
  if (presentedBounds_.size() != was.size() || bounds.size() != now.size()) return std::nullopt;
  // Bounds are compared too, since an unchanged command under a changed clip paints other pixels.
  auto same = [&](size_t i, size_t j) { return presentedBounds_[i] == bounds[j] && sameLook(was[i], now[j]); };
  size_t head = 0;
  while (head < was.size() && head < now.size() && same(head, head)) ++head;
  size_t tail = 0;
  // The tail may not reach into the head. With A, A before and A now, head is 1 and tail stays 0,
  // so the removed A is still marked; counted twice, it would be missed.
  while (tail < was.size() - head && tail < now.size() - head && same(was.size() - 1 - tail, now.size() - 1 - tail))
    ++tail;
  Rect changed;
  if (was.size() == now.size()) {
    // With equal counts, commands pair up by index, and unchanged ones between two changes add
    // nothing.
    for (size_t i = head; i < now.size() - tail; ++i) {
      if (same(i, i)) continue;
      changed = unite(unite(changed, presentedBounds_[i]), bounds[i]);
    }
  } else {
    // Indices no longer pair up, so the whole middle of both lists is marked. From A, B, C to A,
    // D, B, C, head is 1 and tail 2, which leaves only D.
    for (size_t i = head; i < was.size() - tail; ++i) changed = unite(changed, presentedBounds_[i]);
    for (size_t i = head; i < now.size() - tail; ++i) changed = unite(changed, bounds[i]);
  }
  const Vec2 design = drawing.designSize;
  changed = intersectRects(changed, {0, 0, design.x, design.y});
  if (isEmptyRect(changed)) return ScreenRegion{};
  // Whole design units, two output pixels wider on every side: SDL rounds a drawn rectangle to
  // pixels its own way.
  const float mx = 2 / std::max(drawing.pixelsPerUnit.x, 0.01f);
  // At half a pixel per unit the margin is 4 units; the 0.01 floor avoids a division by zero.
  const float my = 2 / std::max(drawing.pixelsPerUnit.y, 0.01f);
  ScreenRegion region;
  // Widening the box for one picture can make it cut another, so the check is repeated until
  // nothing grows, for at most eight passes.
  for (int pass = 0; pass < 8; ++pass) {
    const int x0 = std::max(0, static_cast<int>(std::floor(changed.x - mx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(changed.y - my)));
    const int x1 = std::min(static_cast<int>(design.x), static_cast<int>(std::ceil(changed.x + changed.w + mx)));
    const int y1 = std::min(static_cast<int>(design.y), static_cast<int>(std::ceil(changed.y + changed.h + my)));
    region = ScreenRegion{x0, y0, x1 - x0, y1 - y0};
    // Most of the screen: the plain full frame costs no more.
    if (static_cast<float>(region.w) * static_cast<float>(region.h) > 0.75f * design.x * design.y) return std::nullopt;
    // A picture SDL scales as it draws samples other source pixels once cut: one that reaches
    // out of the region is drawn whole, so no seam shows where the region ends.
    const Rect area{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(region.w),
                    static_cast<float>(region.h)};
    bool grew = false;
    for (size_t i = 0; i < now.size(); ++i) {
      const Rect inside = intersectRects(bounds[i], area);
      // Only a command that is partly inside and cannot be cut exactly widens the box.
      if (isEmptyRect(inside) || inside == bounds[i] || drawing.clipsExactly(now[i])) continue;
      changed = unite(changed, bounds[i]);
      grew = true;
    }
    if (!grew) break;
    changed = intersectRects(changed, {0, 0, design.x, design.y});
  }
  return region;
}

// Takes over both as the base for the next comparison.
void FrameChanges::presented(DrawList&& list, std::vector<Rect> bounds) {
  presented_ = std::move(list);
  presentedBounds_ = std::move(bounds);
}

}  // namespace unveil
