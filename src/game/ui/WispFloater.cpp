#include "game/ui/WispFloater.hpp"

#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/core/ScreenObject.hpp"

namespace unveil::game {

void WispFloater::onStart() {
  if (localPosition) startingPosition = object().worldPosition();
}

void WispFloater::update() {
  const auto dt = static_cast<float>(engine().clock().deltaTime);
  if (hitFreeze > 0) {
    hitFreeze -= dt;
    return;
  }
  floatTime_ += dt;
  object().setWorldPosition({startingPosition.x + std::sin(floatTime_ * floatSpeedX) * floatRangeX,
                             startingPosition.y + std::sin(floatSpeedY * floatTime_) * floatRangeY});
  object().transform().rotation = floatLean * std::sin(floatSpeedX * floatTime_);
}

}  // namespace unveil::game
