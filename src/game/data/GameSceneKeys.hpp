#pragma once

#include <array>
#include <string_view>

#include "game/data/Balances.hpp"
#include "game/data/LevelOrder.hpp"

namespace unveil::game {

// The player-store keys of the scene-based line's play screen and its covers, each named here
// once (the profile's are PPrefsConstants). IP, keys, boosters and the icon are the balances
// both lines share (Balances).
struct GameSceneKeys {
  static constexpr std::string_view IP = Balances::kIP;
  static constexpr std::string_view Keys = Balances::kKeys;
  static constexpr std::string_view BoosterUnits = Balances::kBoosterUnits;
  static constexpr std::string_view Icon = Balances::kIcon;
  // The question file (a text resource, not a key).
  static constexpr std::string_view QuestionFile = "MyData";
  // The levels solved.
  static constexpr std::string_view CurrentData = "CurrentData";
  // The level order: build mark, the count it was built for, and the slots.
  static constexpr std::string_view MyFirstUp = "MyFirstUp";
  static constexpr std::string_view NumChamps = "NumChamps";
  static constexpr std::string_view MyNext = "MyNext";
  static constexpr std::string_view BuildItems = "BuildItems";
  static constexpr std::string_view CurrentADCounter = "CurrentADCounter";
  // The covers of a level: how many were paid, each one's flag, the free one and its mark.
  static constexpr std::string_view UnlockedSkills = "UnlockedSkills";
  static constexpr std::array<std::string_view, 4> SkillFlags = {"QUnlocked", "WUnlocked", "EUnlocked", "RUnlocked"};
  static constexpr std::string_view UnlockedSkill = "UnlockedSkill";
  static constexpr std::string_view UnlockRandomSkill = "UnlockRandomSkill";
  static constexpr std::string_view PriceToUnlock = "PriceToUnlock";
  // 1 until the first right answer, which pays double.
  static constexpr std::string_view FirstWin = "FirstWin";
  // "SHOW" until the player first presses a cover, then "HIDE".
  static constexpr std::string_view TutFirst = "TutFirst";

  static LevelOrder::Keys Order() { return {std::string(MyFirstUp), std::string(NumChamps), std::string(MyNext)}; }
};

}  // namespace unveil::game
