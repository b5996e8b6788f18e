#pragma once

#include "platform/core/Math.hpp"

namespace unveil {

// What a pointer callback is told. Positions are in design coordinates.
struct PointerEvent {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // movement since the previous event of this press
};

// A component that reacts to presses on its object or on any descendant that takes touches.
// The event system sends a press to the nearest active and enabled handler above the touched
// graphic; the click follows on release over the same handler, if it still accepts the pointer.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // Whether presses do anything now (interactable, counting transparency groups).
  virtual bool acceptsPointer() const = 0;
  virtual void onPointerDown(const PointerEvent& event) { (void)event; }
  // Ends every press that began on this handler, clicked or not.
  virtual void onPointerUp(const PointerEvent& event) { (void)event; }
  virtual void onPointerClick(const PointerEvent& event) { (void)event; }
  // Escape (a gamepad's B) clicks it while it takes the pointer: a screen's way back, a
  // window's close, a press beside an open list.
  virtual bool cancels() const { return false; }

 protected:
  PointerHandler() = default;
  PointerHandler(const PointerHandler&) = default;
  PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace unveil
