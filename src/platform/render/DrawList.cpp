/*
 * Records a frame as a flat run of commands, each built from the DrawCommand defaults with just
 * the fields its kind needs. Clips are entries in the same run, so their place among the other
 * commands decides what they cut. hash() folds the run, in order, into one number.
 */
#include "platform/render/DrawList.hpp"

#include <cstring>

#include "platform/core/Hasher.hpp"

namespace unveil {

void DrawList::fillRect(const Rect& rect, const Color& color, float rotation, BlendMode blend) {
  DrawCommand c;
  c.kind = DrawKind::Rect;
  c.rect = rect;
  c.color = color;
  c.rotation = rotation;
  c.blend = blend;
  commands_.push_back(std::move(c));
}

void DrawList::picture(const Rect& rect, std::shared_ptr<const Picture> picture, const Color& tint, float rotation,
                       const SliceBorders& slice, bool flipX, BlendMode blend) {
  DrawCommand c;
  c.kind = DrawKind::Picture;
  c.rect = rect;
  c.color = tint;
  c.rotation = rotation;
  c.flipX = flipX;
  c.blend = blend;
  c.slice = slice;
  c.picture = std::move(picture);
  commands_.push_back(std::move(c));
}

void DrawList::text(const Rect& rect, std::shared_ptr<const TextBlock> block, const Color& tint) {
  DrawCommand c;
  c.kind = DrawKind::Text;
  c.rect = rect;
  c.color = tint;
  c.text = std::move(block);
  commands_.push_back(std::move(c));
}

void DrawList::pushClip(const Rect& rect) {
  DrawCommand c;
  c.kind = DrawKind::PushClip;
  c.rect = rect;
  commands_.push_back(std::move(c));
}

// Balance with pushClip is not checked here.
void DrawList::popClip() {
  DrawCommand c;
  c.kind = DrawKind::PopClip;
  commands_.push_back(std::move(c));
}

uint64_t DrawList::hash() const {
  Hasher h;
  h.u64(commands_.size());
  for (const DrawCommand& c : commands_) {
    // One byte each, so the fields cannot overlap: a flipped, additive picture gives 0x10101.
    h.u64(static_cast<uint64_t>(c.kind) | static_cast<uint64_t>(c.blend) << 8 | static_cast<uint64_t>(c.flipX) << 16);
    h.rect(c.rect);
    h.color(c.color);
    h.f(c.rotation);
    h.f(c.slice.left);
    h.f(c.slice.top);
    h.f(c.slice.right);
    h.f(c.slice.bottom);
    h.f(c.slice.scale);
    // An address differs from run to run, so the fingerprint is only comparable within one
    // process.
    h.u64(reinterpret_cast<uintptr_t>(c.picture.get()));
    // A command without a text block counts as 0.
    h.u64(c.text ? c.text->hash : 0);
  }
  return h.result();
}

}  // namespace unveil
