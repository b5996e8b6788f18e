#include "platform/ui/Canvas.hpp"

#include "platform/core/ScreenObject.hpp"

namespace unveil {

float Canvas::scaleFactorOf(const ScreenObject& object) {
  const Canvas* canvas = object.getInParents<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace unveil
