#pragma once

#include "platform/core/Math.hpp"

namespace unveil {

// The primary pointer (a finger, or the left mouse button) as seen by this frame's input.
// `down` and `up` are true only on the frame the press began or ended; a tap delivered
// within one frame shows both, with `held` false.
struct PointerState {
  bool down = false;
  bool held = false;
  bool up = false;
  Vec2 position;       // design coordinates, last known
  Vec2 pressPosition;  // where the current (or last) press began
};

}  // namespace unveil
