#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/menus/ShopItem.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/ValueCodec.hpp"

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
  // The group's title: a term of the terms table, shown in the player's language.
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

namespace unveil {

// In a scene: { title, playerPrefs, currencyPrefs, currencyIcon, shopItems = [ … ] }; the rest
// of a group is worked out when the shop builds.
template <>
struct ValueCodec<game::ShopGroup> {
  static std::string typeName() { return "{ title, playerPrefs, currencyPrefs, currencyIcon, shopItems }"; }
  static bool decode(const SceneValue& v, game::ShopGroup& out, const DecodeContext& c, std::string& error) {
    return RecordDecoder(v, c, error)
        .member("title", out.title)
        .member("playerPrefs", out.playerPrefs)
        .member("currencyPrefs", out.currencyPrefs)
        .member("currencyIcon", out.currencyIcon)
        .member("shopItems", out.shopItems)
        .done();
  }
};

}  // namespace unveil
