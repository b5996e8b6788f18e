#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Button.hpp"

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

}  // namespace unveil::game
