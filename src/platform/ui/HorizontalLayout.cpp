/*
 * Sets an object's active children side by side by rewriting their anchors, sizes and positions.
 * Each late update hashes the box, the settings and every child's own transform, and lays out
 * again only when that hash differs from the one stored after the last layout. Enabling lays out
 * without comparing. The declarations at the end let scene data fill the same settings the hash
 * covers, so a change there is picked up the same way.
 */
#include "platform/ui/HorizontalLayout.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiDeclarations.hpp"

#include <bit>
#include <vector>

#include "platform/core/ScreenObject.hpp"

namespace unveil {

namespace {

std::vector<ScreenObject*> shownChildren(const ScreenObject& parent) {
  std::vector<ScreenObject*> out;
  for (ScreenObject* c : parent.children()) {
    if (c->activeSelf()) out.push_back(c);
  }
  return out;
}

// Two names, not two overloads: a 32-bit integer (a pointer where pointers are 32 bits) converts
// as well to float as to uint64_t, and the call would not compile there.
void mix(uint64_t& h, uint64_t v) { h = (h ^ v) * 0x100000001b3ull; }
void mixFloat(uint64_t& h, float v) { mix(h, static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }

}  // namespace

float HorizontalLayout::preferredWidth() const {
  const auto children = shownChildren(object());
  float width = padding_.left + padding_.right;
  for (ScreenObject* c : children) width += c->worldMap().size.x;
  // The guard matters: size() - 1 is unsigned and would wrap on an empty list. Three children of
  // 100 with spacing 5 and padding 10 + 10 need 330.
  if (children.size() > 1) width += spacing_ * static_cast<float>(children.size() - 1);
  return width;
}

uint64_t HorizontalLayout::fingerprint() const {
  uint64_t h = 0xcbf29ce484222325ull;
  const Vec2 box = object().worldMap().size;
  for (float v : {box.x, box.y, spacing_, padding_.left, padding_.right, padding_.top, padding_.bottom}) mixFloat(h, v);
  // The two flags take the low bits, so each mix of alignment and flags gives its own number:
  // alignment 4 with width control only is 18.
  mix(h, static_cast<uint64_t>(alignment_) * 4 + (controlWidth_ ? 2 : 0) + (controlHeight_ ? 1 : 0));
  for (ScreenObject* c : object().children()) {
    const Transform& t = c->transform();
    // The address goes in, in child order, so swapping two equal children or replacing one also
    // changes the hash.
    mix(h, reinterpret_cast<uintptr_t>(c));
    mix(h, static_cast<uint64_t>(c->activeSelf()));
    for (float v : {t.size.x, t.size.y, t.position.x, t.position.y, t.pivot.x, t.pivot.y, t.anchorMin.x, t.anchorMin.y,
                    t.anchorMax.x, t.anchorMax.y})
      mixFloat(h, v);
  }
  return h;
}

void HorizontalLayout::lateUpdate() {
  if (fingerprint() != laidOut_) layoutNow();
}

void HorizontalLayout::layoutNow() {
  const auto children = shownChildren(object());
  const Vec2 box = object().worldMap().size;
  const float innerWidth = box.x - padding_.left - padding_.right;
  const float innerHeight = box.y - padding_.top - padding_.bottom;
  const float gaps = children.size() > 1 ? spacing_ * static_cast<float>(children.size() - 1) : 0;
  // A box 340 wide with padding 10 + 10, spacing 10 and three children gives (320 - 20) / 3 = 100
  // each.
  const float share = children.empty() ? 0 : (innerWidth - gaps) / static_cast<float>(children.size());

  std::vector<Vec2> sizes;
  float total = gaps;
  for (ScreenObject* c : children) {
    Vec2 size = c->worldMap().size;
    if (controlWidth_) size.x = share;
    if (controlHeight_) size.y = innerHeight;
    sizes.push_back(size);
    total += size.x;
  }
  // The anchor value counts row by row, three to a row: 5 gives column 2 and row 1, so the row of
  // children ends at the right edge, halfway down.
  const int a = static_cast<int>(alignment_);
  const int column = a % 3;
  const int row = a / 3;
  const float across = static_cast<float>(column) * 0.5f;
  const float down = static_cast<float>(row) * 0.5f;
  // When the children are wider than the room this offset is negative, and a centred row sticks
  // out equally on both sides.
  float x = padding_.left + (innerWidth - total) * across;
  for (size_t i = 0; i < children.size(); ++i) {
    Transform& t = children[i]->transform();
    const Vec2 size = sizes[i];
    // Anchored at the parent's top-left corner, so the position is the place in the row.
    t.anchorMin = {0, 0};
    t.anchorMax = {0, 0};
    t.size = size;
    const float y = padding_.top + (innerHeight - size.y) * down;
    t.position = {x + size.x * t.pivot.x, y + size.y * t.pivot.y};
    x += size.x + spacing_;
  }
  // Taken after the writes above, since they change what is hashed; an earlier hash would make the
  // next late update lay out again.
  laidOut_ = fingerprint();
}

// Padding as [left, right, top, bottom].
template <>
struct ValueCodec<Padding> {
  static std::string typeName() { return "[left, right, top, bottom]"; }
  static bool decode(const SceneValue& v, Padding& out, const DecodeContext& c, std::string& error) {
    std::vector<float> n;
    if (!ValueCodec<std::vector<float>>::decode(v, n, c, error) || n.size() != 4)
      return (error = "expects " + typeName(), false);
    out = {n[0], n[1], n[2], n[3]};
    return true;
  }
};

void HorizontalLayout::declare(Declaration<HorizontalLayout>& d) {
  d.property("spacing", &HorizontalLayout::setSpacing).range(-100000, 100000);
  d.property("padding", &HorizontalLayout::setPadding).range(-100000, 100000);
  d.property("childAlignment", &HorizontalLayout::setChildAlignment);
  // Each flag is set with the other's current value, so the two may come in either order.
  d.setter<bool>("controlChildWidth",
                 [](HorizontalLayout& l, bool on) { l.setControlChildSize(on, l.controlChildHeight()); });
  d.setter<bool>("controlChildHeight",
                 [](HorizontalLayout& l, bool on) { l.setControlChildSize(l.controlChildWidth(), on); });
}

UNVEIL_REGISTER_COMPONENT(HorizontalLayout)

}  // namespace unveil
