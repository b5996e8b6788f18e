#pragma once

#include <functional>

#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Image;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The timed end of a transient message: wait, fade `image` to clear in 0.1 s, hide `window`,
// make `image` opaque white again for the next show, then call `completed`. Started on the
// controller that owns the window, so it ends with that controller.
class DelayedHide {
 public:
  static constexpr double kFadeSeconds = 0.1;

  static Routine hideAfterDelay(double time, Ref<ScreenObject> window, Ref<Image> image,
                                std::function<void()> completed);
};

}  // namespace unveil::game
