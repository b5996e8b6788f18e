/*
 * Turns a Return or Escape that nothing else has used into a click on the linked button.
 */
#include "game/ui/DefaultButton.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"

namespace unveil::game {

void DefaultButton::update() {
  if (!button) return;
  for (Key key : engine().events().unusedKeysThisFrame()) {
    if (key != Key::Return && key != Key::Escape) continue;
    button->click();
    // One click a frame is enough: if both keys arrive together, the second is ignored.
    return;
  }
}

void DefaultButton::declare(Declaration<DefaultButton>& d) { d.ref(UNVEIL_MEMBER(button)); }

UNVEIL_REGISTER_COMPONENT(DefaultButton)

}  // namespace unveil::game
