/*
 * Runs the end of a message as one routine that keeps its state across two waits; a time of 2
 * hides the window after about 2.1 seconds.
 */
#include "game/ui/DelayedHide.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

Routine DelayedHide::hideAfterDelay(double time, Ref<ScreenObject> window, Ref<Image> image,
                                    std::function<void()> completed) {
  co_await wait(time);
  if (image) tweenColor(*image, kClear, kFadeSeconds);
  co_await wait(kFadeSeconds);
  // Tested only after the waits, since the window may be gone by then.
  if (window) window->setActive(false);
  if (image) image->setColor(kWhite);
  if (completed) completed();
}

}  // namespace unveil::game
