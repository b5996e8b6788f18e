#pragma once

#include <string_view>

namespace unveil::game {

// Key names and mode values shared by the menus and shops. Most are kept for the saved-game
// format and for modes still to come; `SKINS_MODE_LIVES` is what a new player's lives start at.
class Constants {
 public:
  static constexpr int MPKeys = 5;
  static constexpr std::string_view SKINS_MODE_AVAILABILTY = "SkinsUnlocked";
  static constexpr std::string_view SKINS_MODE_SUGGESTION = "SkinsSuggested";
  static constexpr std::string_view MULTIPLAYER_MODE_AVAILABILTY = "MultiplayerUnlocked";
  static constexpr std::string_view MULTIPLAYER_MODE_SUGGESTION = "MultiplayerSuggested";
  static constexpr std::string_view ITEMS_MODE_SUGGESTION = "ItemsSuggested";
  static constexpr std::string_view PAGE2_ICONS_AVAILABILTY = "Page2IconsUnlocked";
  static constexpr std::string_view Items_MODE_AVAILABILTY = "ItemsUnlocked";
  static constexpr int SKINS_UNLOCK_COST = 50;
  static constexpr int ITEMS_UNLOCK_COST = 50;
  static constexpr int MODE_UNLOCK_ITEMS_VALUE = 8;
  static constexpr int SKINS_MODE_LIVES = 5;
  static constexpr std::string_view ClientVersion = "10.0";
};

}  // namespace unveil::game
