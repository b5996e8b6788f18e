#pragma once

#include <string_view>

#include "game/data/Balances.hpp"
#include "game/data/LevelOrder.hpp"
#include "game/data/PPrefsConstants.hpp"

namespace unveil::game {

// The player-store keys of the single-screen game, each named here once. IP, keys and the icon
// are the balances both lines share (Balances).
struct SingleScreenKeys {
  static constexpr std::string_view IP = Balances::kIP;
  static constexpr std::string_view Keys = Balances::kKeys;
  static constexpr std::string_view Icon = Balances::kIcon;
  // Followed by the cover number: 1 once the cover is bought on this level.
  static constexpr std::string_view Skill = "Skill_";
  // The question file (a text resource, not a key).
  static constexpr std::string_view AnswersFile = "MyData";
  static constexpr std::string_view CurrentLevel = "CurrentLevel";
  // The level order: slots, build mark and the count it was built for.
  static constexpr std::string_view ChampionIndex = "ChampionIndex_";
  static constexpr std::string_view FirstGame = "FirstGame";
  static constexpr std::string_view ChampionsCount = "ChampionsCount";
  static constexpr std::string_view IsFirstUnlock = "isFirstUnlock";
  static constexpr std::string_view TotalUnlockedSkills = "TotalUnlockedSkills";
  static constexpr std::string_view IsGameFinished = "isGameFinished";
  static constexpr std::string_view IsOnBoarding = "isOnBoarding";
  static constexpr std::string_view PlayerName = "PlayerName";
  // The name given at registration in the scene-based game: the name of a player who has none
  // of their own here, so one who registered there is not asked again.
  static constexpr std::string_view RegisteredName = PPrefsConstants::PlayerName;

  static LevelOrder::Keys Order() {
    return {std::string(FirstGame), std::string(ChampionsCount), std::string(ChampionIndex)};
  }
};

}  // namespace unveil::game
