#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/menus/ShopItem.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Picture;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// One page of the grouped shop: a titled grid of items unlocked at random for one price, paid
// in the currency stored under `currencyPrefs` ("CurrentIP" is the player's IP).
struct ShopGroup {
  // The clone built for this group.
  Ref<ScreenObject> shopGroupTransform;
  std::string title = "Trails";
  // Store key (int) of the index of the group's selected item.
  std::string playerPrefs = "Trail";
  int selectIndex = 0;
  int pricePerUnlock = 1;
  int totalUnlocks = 1;
  std::string currencyPrefs = "Gems";
  int currencyLeft = 0;
  std::shared_ptr<Picture> currencyIcon;
  std::vector<ShopItem> shopItems;
};

}  // namespace unveil::game
