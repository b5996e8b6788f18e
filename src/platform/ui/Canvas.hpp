#pragma once

#include "platform/core/Component.hpp"

namespace unveil {

class ScreenObject;

// Marks a root as a drawing layer. Roots draw in ascending sortingOrder (ties by root order;
// roots without a Canvas count as 0). `scaleFactor` is the canvas's pixels per design unit:
// the best-fit size a label reports (Text::resolvedFontSize) is in canvas pixels, so a label
// that copies it divides by the scale factor.
class Canvas : public Component {
  UNVEIL_COMPONENT(Canvas)

 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  float scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1.0f; }

  // The scale factor of the nearest Canvas among `object` and its parents (1 without one).
  static float scaleFactorOf(const ScreenObject& object);

 private:
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace unveil
