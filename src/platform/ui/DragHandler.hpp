#pragma once

#include "platform/ui/PointerHandler.hpp"

namespace unveil {

// A component that takes a press over once the pointer has moved beyond the drag threshold
// (a scroll view, a scroll bar). The nearest active and enabled one above the touched graphic
// gets the drag, and the press no longer clicks.
class DragHandler {
 public:
  virtual ~DragHandler() = default;

  virtual bool acceptsDrag() const = 0;
  // A press began under it (a drag may follow): a gliding scroll view stops under the finger.
  virtual void onInitializeDrag(const PointerEvent& event) { (void)event; }
  virtual void onBeginDrag(const PointerEvent& event) = 0;
  virtual void onDrag(const PointerEvent& event) = 0;
  // Also sent when the drag is cut short (the handler was switched off or a new press began).
  virtual void onEndDrag(const PointerEvent& event) = 0;

 protected:
  DragHandler() = default;
  DragHandler(const DragHandler&) = default;
  DragHandler& operator=(const DragHandler&) = default;
};

}  // namespace unveil
