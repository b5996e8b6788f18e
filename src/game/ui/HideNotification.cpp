#include "game/ui/HideNotification.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

// Runs after every per-frame update, so the element's first frame on screen starts the count.
void HideNotification::lateUpdate() {
  if (ifActive) return;
  ifActive = true;
  CheckifON();
}

// Hiding ends the pending hide with the element's routines; the next appearance counts anew.
void HideNotification::onDisable() { ifActive = false; }

void HideNotification::CheckifON() {
  if (object().activeInHierarchy()) startRoutine(HideThis());
}

Routine HideNotification::HideThis() {
  co_await wait(kShowSeconds);
  if (object().activeInHierarchy()) object().setActive(false);
}

void HideNotification::declare(Declaration<HideNotification>& d) { d.op(UNVEIL_MEMBER(CheckifON)); }

UNVEIL_REGISTER_COMPONENT(HideNotification)

}  // namespace unveil::game
