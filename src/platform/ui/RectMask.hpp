#pragma once

#include <optional>

#include "platform/core/Component.hpp"
#include "platform/ui/ClipProvider.hpp"

namespace unveil {

// Cuts the drawing and the touches of its object's descendants (and its own) to the object's
// rectangle: a scroll view's viewport. Kept apart from the scroll view, so switching the
// scrolling off does not uncover the content outside the viewport.
class RectMask : public Component, public ClipProvider {
  UNVEIL_COMPONENT(RectMask)

 public:
  RectMask() = default;
  RectMask(const RectMask& other) : Component(other), ClipProvider(other) {}

  std::optional<Rect> clipRect() const override;
};

}  // namespace unveil
