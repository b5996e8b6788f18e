#pragma once

#include <string_view>

#include "game/data/Balances.hpp"
#include "game/data/RewardCooldown.hpp"

namespace unveil::game {

// The player-store keys of the free rewards and the ways on for a player out of keys.
struct EconomyKeys {
  // Prefix of the time each kind of free reward was last taken ("FreeRewardAt_FreeKey").
  static constexpr std::string_view FreeRewardAt = RewardCooldown::kKeyPrefix;
  // 1 while the main menu is to open on its exchange of IP for keys (set by the game scene).
  static constexpr std::string_view OpenExchange = "OpenExchangeAtMenu";
  // Boosters bought in the exchange window, as it has always counted them; the game scene spends
  // the units under Balances::kBoosterUnits.
  static constexpr std::string_view BoosterCount = "BoosterCount";
};

}  // namespace unveil::game
