#pragma once

#include <string_view>

namespace unveil::game {

// The player-store keys of the game's own comfort switches (the volumes, text size, contrast and
// motion are the platform's Preferences). Each 1 on, 0 or absent off.
struct AccessKeys {
  // Right and wrong, and rewards, in colours told apart without red and green, each with a mark.
  static constexpr std::string_view ColourBlind = "ColourBlindColours";
  // The kill series still counts quick answers, but no countdown to the next kill is shown.
  static constexpr std::string_view NoStreakTimer = "NoStreakTimer";
};

}  // namespace unveil::game
