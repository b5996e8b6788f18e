/*
 * Marks shop buttons as owned by looking them up by name, then answers ownership questions from
 * that mark alone.
 */
#include "game/menus/PurchaseInfo.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

bool PurchaseInfo::isOwned(const ScreenObject& button) {
  const PurchaseInfo* info = button.get<PurchaseInfo>();
  // A button without this component counts as not owned.
  return info && info->isPurchased;
}

void PurchaseInfo::markOwned(World& world, const std::vector<std::string>& owned, const ScreenObject* marker) {
  for (const std::string& name : owned) {
    ScreenObject* button = world.find(name);
    if (!button) continue;
    if (PurchaseInfo* info = button->get<PurchaseInfo>()) info->isPurchased = true;
    // The copy becomes a child, so a button with one child has two after the first scan and gets
    // no second marker.
    if (marker && button->childCount() <= 1) marker->clone(button).setActive(true);
  }
}

void PurchaseInfo::declare(Declaration<PurchaseInfo>& d) { d.field(UNVEIL_MEMBER(isPurchased)); }

UNVEIL_REGISTER_COMPONENT(PurchaseInfo)

}  // namespace unveil::game
