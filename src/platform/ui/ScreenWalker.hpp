#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/DrawList.hpp"

namespace unveil {

class Graphic;
class World;

// Walks the shown objects of the world into what the screen shows: the draw list the
// renderer paints, and the hit list touches are tested against. Both come from one walk, so
// a touch always lands on what was drawn on top. Roots go in Canvas sortingOrder (ties by
// root order), each depth first; CanvasGroup alpha, interactable and blocksRaycasts are
// multiplied down; clips come from ClipProvider components and nested clips intersect.
class ScreenWalker {
 public:
  // A shown Graphic with where it is on screen.
  struct Hit {
    Ref<Graphic> graphic;
    Rect rect;                 // design coordinates
    std::optional<Rect> clip;  // touches outside it miss
    bool raycast = false;      // takes touches: its own flag and every CanvasGroup's blocksRaycasts
    bool interactable = true;  // every CanvasGroup above it is interactable
    float alpha = 1;           // CanvasGroup alpha multiplied down (colour alpha not included)
  };

  static DrawList drawList(const World& world);
  // In draw order: the last is topmost.
  static std::vector<Hit> hitList(const World& world);
};

}  // namespace unveil
