#pragma once

#include "platform/core/Math.hpp"

namespace unveil {

// A component that a mouse wheel (or a touchpad's two fingers) moves: the nearest active and
// enabled one above the graphic under the pointer gets the turn.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;

  virtual bool acceptsScroll() const = 0;
  // `steps` in wheel notches: y > 0 turned away from the player (towards the top of the
  // content), x > 0 to the right.
  virtual void onScroll(Vec2 steps) = 0;

 protected:
  ScrollHandler() = default;
  ScrollHandler(const ScrollHandler&) = default;
  ScrollHandler& operator=(const ScrollHandler&) = default;
};

}  // namespace unveil
