#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace unveil {
class ScreenObject;
class World;
}  // namespace unveil

namespace unveil::game {

// The ownership mark of an icon or banner button of the shops: false until the shop's scan of
// the stored list finds the button's number there; nothing sets it back.
class PurchaseInfo : public Component {
  UNVEIL_COMPONENT(PurchaseInfo)

 public:
  bool isPurchased = false;

  static bool isOwned(const ScreenObject& button);
  // Marks every shown object named by an entry of `owned` (hidden ones are not found, so the
  // shop hides the other grid first) and puts a shown copy of `marker` on each that has at
  // most one child, placed on it as the marker sits on its own parent.
  static void markOwned(World& world, const std::vector<std::string>& owned, const ScreenObject* marker);
};

}  // namespace unveil::game
