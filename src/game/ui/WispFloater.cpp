/*
 * Moves its object on two sine waves around startingPosition and turns it by a third. All three
 * read floatTime_, which stands still during a hit freeze or reduced motion, so the swing goes on
 * from the phase it left.
 */
#include "game/ui/WispFloater.hpp"

#include <cmath>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

void WispFloater::onStart() {
  if (localPosition) startingPosition = object().worldPosition();
}

void WispFloater::update() {
  const auto dt = static_cast<float>(engine().clock().deltaTime);
  if (hitFreeze > 0) {
    // A freeze ends on a whole frame: 0.01 s left and a 0.016 s step give -0.006, and floating
    // resumes on the next update.
    hitFreeze -= dt;
    return;
  }
  // With less motion asked for, it rests at the centre of its swing.
  if (engine().world().reduceMotion()) {
    object().setWorldPosition(startingPosition);
    object().transform().rotation = 0;
    return;
  }
  floatTime_ += dt;
  // With the default ranges and speeds, a floatTime_ of 0.1 gives offsets of sin(0.5) * 2 = 0.96
  // and sin(0.8) * 2 = 1.43.
  object().setWorldPosition({startingPosition.x + std::sin(floatTime_ * floatSpeedX) * floatRangeX,
                             startingPosition.y + std::sin(floatSpeedY * floatTime_) * floatRangeY});
  object().transform().rotation = floatLean * std::sin(floatSpeedX * floatTime_);
}

void WispFloater::declare(Declaration<WispFloater>& d) {
  // The centre of the swing when localPosition is off; otherwise where the object starts.
  d.field(UNVEIL_MEMBER(startingPosition));
  d.field(UNVEIL_MEMBER(localPosition));
  d.field(UNVEIL_MEMBER(floatRangeX)).range(-10000, 10000);
  d.field(UNVEIL_MEMBER(floatRangeY)).range(-10000, 10000);
  d.field(UNVEIL_MEMBER(floatSpeedX)).range(-10000, 10000);
  d.field(UNVEIL_MEMBER(floatSpeedY)).range(-10000, 10000);
  d.field(UNVEIL_MEMBER(floatLean)).range(-10000, 10000);
  d.field(UNVEIL_MEMBER(hitFreeze)).range(0, 10000);
}

UNVEIL_REGISTER_COMPONENT(WispFloater)

}  // namespace unveil::game
