#include "platform/ui/Button.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include "platform/ui/UiDeclarations.hpp"

namespace unveil {

bool Button::click() {
  if (!interactableInHierarchy()) return false;
  onClick.invoke();
  return true;
}

void Button::onPointerClick(const PointerEvent&) { click(); }

bool Button::onKey(Key key) {
  if (key != Key::Return && key != Key::Space) return false;
  click();
  return true;
}

void Button::declare(Declaration<Button>& d) {
  declareSelectable(d);
  d.calls("onClick", [](Button& b, std::function<void()> action) { b.addListener(std::move(action)); });
  // A control may give another back its presses (a window's close control, its opener's).
  d.op("SetInteractable", [](Button& b, bool on) { b.setInteractable(on); });
}

UNVEIL_REGISTER_COMPONENT(Button)

}  // namespace unveil
