/*
 * Looks up the scale that applies to an object and declares the canvas's properties; callers can
 * divide by the result, since the setter turns zero or less into 1.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/scene/ComponentRegistry.hpp"

#include "platform/core/ScreenObject.hpp"

namespace unveil {

float Canvas::scaleFactorOf(const ScreenObject& object) {
  const Canvas* canvas = object.getInParents<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

void Canvas::declare(Declaration<Canvas>& d) {
  d.property("sortingOrder", &Canvas::setSortingOrder).range(-100000, 100000);
  d.property("scaleFactor", &Canvas::setScaleFactor).range(0.01, 100);
}

UNVEIL_REGISTER_COMPONENT(Canvas)

}  // namespace unveil
