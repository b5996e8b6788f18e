/*
 * Declares the item's fields with their allowed ranges and registers the component; VxShop sets
 * these same fields on each clone it builds.
 */
#include "game/menus/VxShopItem.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

void VxShopItem::declare(Declaration<VxShopItem>& d) {
  d.ref(UNVEIL_MEMBER(button));
  d.field(UNVEIL_MEMBER(shopGroupIndex)).range(0, 100000);
  d.field(UNVEIL_MEMBER(shopItemIndex)).range(0, 100000);
  d.field(UNVEIL_MEMBER(lockState)).range(0, 1);
  d.field(UNVEIL_MEMBER(gameIcon));
  d.field(UNVEIL_MEMBER(playerPrefs));
}

UNVEIL_REGISTER_COMPONENT(VxShopItem)

}  // namespace unveil::game
