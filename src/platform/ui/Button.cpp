#include "platform/ui/Button.hpp"

namespace unveil {

bool Button::click() {
  if (!interactableInHierarchy()) return false;
  onClick.invoke();
  return true;
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace unveil
