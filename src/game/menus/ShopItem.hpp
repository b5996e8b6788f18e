#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.hpp"
#include "platform/scene/ValueCodec.hpp"

namespace unveil {
class Picture;
}

namespace unveil::game {

class VxShopItem;

// One collectable of a grouped-shop group, as the scene describes it. The build reads its lock
// state from the store (this record's value is the default) and hands the live state to the
// VxShopItem on the item's clone.
struct ShopItem {
  Ref<VxShopItem> shopItemComponent;
  // 0 or less: locked; 1 or more: unlocked.
  int lockState = 0;
  std::shared_ptr<Picture> icon;
  // Only an item with a game icon can become the player's icon.
  std::shared_ptr<Picture> gameIcon;
  // Store key (int) of the item's lock state; 1 is written when it is unlocked.
  std::string playerPrefs = "Item0001";
};

}  // namespace unveil::game

namespace unveil {

// In a scene: { icon = "Icons/7", gameIcon = "Icons/7", playerPrefs = "Item0007", lockState = 0 };
// an item written without a gameIcon is a collectable only.
template <>
struct ValueCodec<game::ShopItem> {
  static std::string typeName() { return "{ icon, gameIcon, playerPrefs, lockState }"; }
  static bool decode(const SceneValue& v, game::ShopItem& out, const DecodeContext& c, std::string& error) {
    return RecordDecoder(v, c, error)
        .member("icon", out.icon)
        .member("gameIcon", out.gameIcon)
        .member("playerPrefs", out.playerPrefs)
        .member("lockState", out.lockState, 0, 1)
        .done();
  }
};

}  // namespace unveil
