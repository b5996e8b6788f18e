/*
 * Plays a one-time effect on its object: onStart sets the starting size, launches the scaling and
 * the fade, and books the object's removal for the moment both end.
 */
#include "game/single_screen/UnlockBurst.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

void UnlockBurst::onStart() {
  ScreenObject& self = object();
  self.transform().scale = {startScale, startScale};
  tweenScale(self, {endScale, endScale}, duration);
  // An object without an Image still scales and is removed; just the fade is left out.
  if (auto* image = self.get<Image>()) tweenAlpha(*image, 0, duration);
  invoke("Remove", duration, [this] { object().destroy(); });
}

void UnlockBurst::declare(Declaration<UnlockBurst>& d) {
  d.field(UNVEIL_MEMBER(duration)).range(0, 60);
  d.field(UNVEIL_MEMBER(startScale)).range(0, 100);
  d.field(UNVEIL_MEMBER(endScale)).range(0, 100);
}

UNVEIL_REGISTER_COMPONENT(UnlockBurst)

}  // namespace unveil::game
