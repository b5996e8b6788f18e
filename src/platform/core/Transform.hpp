#pragma once

#include "platform/core/Math.hpp"

namespace unveil {

// Placement of a screen object inside its parent's rectangle (design units, y down).
// With anchorMin == anchorMax, `size` is the object's size and `position` is the offset of
// its pivot from the anchor point; with spread anchors, `size` is added to the anchored span
// (size {0, 0} with anchors {0,0}-{1,1} fills the parent).
struct Transform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};
  Vec2 scale{1, 1};
  float rotation = 0;  // degrees, clockwise on screen; drawn, not used for touches

  void stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
    position = {0, 0};
  }
};

// Maps an object's local coordinates (0..width, 0..height) to design coordinates.
struct WorldMap {
  Vec2 origin{};
  Vec2 scale{1, 1};
  Vec2 size{};  // local size before scale

  Vec2 toWorld(Vec2 local) const { return origin + local * scale; }
  Rect rect() const { return {origin.x, origin.y, size.x * scale.x, size.y * scale.y}; }
};

}  // namespace unveil
