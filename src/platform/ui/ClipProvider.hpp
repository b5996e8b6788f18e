#pragma once

#include <optional>

#include "platform/core/Math.hpp"

namespace unveil {

// A component that cuts the drawing (and the touches) of its object and all that object's
// descendants to a rectangle, as a scroll view's viewport does. The screen walk asks each shown
// object's components for it; nested clips intersect.
class ClipProvider {
 public:
  virtual ~ClipProvider() = default;
  // Design coordinates; nothing: no clip at the moment.
  virtual std::optional<Rect> clipRect() const = 0;

 protected:
  ClipProvider() = default;
  ClipProvider(const ClipProvider&) = default;
  ClipProvider& operator=(const ClipProvider&) = default;
};

}  // namespace unveil
