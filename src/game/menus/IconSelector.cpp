/*
 * Turns a click on a registration icon into the shared SelectedIcon and unlocks the confirm
 * button. Enabling locks that button again but leaves the earlier SelectedIcon in place until a
 * valid click replaces it.
 */
#include "game/menus/IconSelector.hpp"

#include <string>

#include "game/data/OwnedItems.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"

namespace unveil::game {

void IconSelector::onEnable() {
  if (ConfirmButton) ConfirmButton->setInteractable(false);
}

void IconSelector::OnClicked(ScreenObject* button) {
  if (!button) return;
  // The number comes from the object's name; a name that gives none leaves selection, glow and
  // confirm button untouched.
  const auto icon = OwnedItems::numberOf(button->name());
  if (!icon) {
    engine().log().warning("IconSelector: the icon button " + button->name() + " is not named by a number");
    return;
  }
  shared().SelectedIcon = *icon;
  if (GlowEffect) {
    GlowEffect->setParent(button);
    GlowEffect->setActive(true);
  }
  if (ConfirmButton) ConfirmButton->setInteractable(true);
}

void IconSelector::declare(Declaration<IconSelector>& d) {
  d.ref(UNVEIL_MEMBER(GlowEffect));
  d.ref(UNVEIL_MEMBER(ConfirmButton));
  d.op(UNVEIL_MEMBER(OnClicked));
}

UNVEIL_REGISTER_COMPONENT(IconSelector)

}  // namespace unveil::game
