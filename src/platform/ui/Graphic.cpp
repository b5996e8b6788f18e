/*
 * Adds up the rotations of an object and its ancestors into one drawing angle.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/core/ScreenObject.hpp"

namespace unveil {

float Graphic::drawRotation() const {
  float degrees = 0;
  for (const ScreenObject* o = &object(); o; o = o->parent()) degrees += o->transform().rotation;
  return degrees;
}

}  // namespace unveil
