#include "game/single_screen/UnlockBurst.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

void UnlockBurst::onStart() {
  ScreenObject& self = object();
  self.transform().scale = {startScale, startScale};
  tweenScale(self, {endScale, endScale}, duration);
  if (auto* image = self.get<Image>()) tweenAlpha(*image, 0, duration);
  invoke("Remove", duration, [this] { object().destroy(); });
}

}  // namespace unveil::game
