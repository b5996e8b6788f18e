#pragma once

#include <memory>
#include <string>

#include "platform/scene/Declaration.hpp"
#include "platform/ui/Button.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Button;
class Picture;
}  // namespace unveil

namespace unveil::game {

// Put on every item clone of the grouped shop: where the item sits and its live lock state.
class VxShopItem : public Component {
  UNVEIL_COMPONENT(VxShopItem)

 public:
  Ref<Button> button;
  int shopGroupIndex = 0;
  int shopItemIndex = 0;
  // 0 or less: locked; 1 or more: unlocked.
  int lockState = 0;
  std::shared_ptr<Picture> gameIcon;
  std::string playerPrefs = "Item0001";

  bool unlocked() const { return lockState >= 1; }
};

inline void VxShopItem::declare(Declaration<VxShopItem>& d) {
  d.ref(UNVEIL_MEMBER(button));
  d.field(UNVEIL_MEMBER(shopGroupIndex)).range(0, 100000);
  d.field(UNVEIL_MEMBER(shopItemIndex)).range(0, 100000);
  d.field(UNVEIL_MEMBER(lockState)).range(0, 1);
  d.field(UNVEIL_MEMBER(gameIcon));
  d.field(UNVEIL_MEMBER(playerPrefs));
}

}  // namespace unveil::game
