#pragma once

#include <string_view>

namespace unveil::game {

// The player-store keys of the daily puzzle, each named here once.
struct DailyKeys {
  // The local day the player first opened the daily puzzle: the calendar starts there.
  static constexpr std::string_view Start = "Daily_Start";
  // Every day solved, in order: "day:covers:ontime/" (ontime 1 when solved on the day itself).
  static constexpr std::string_view Solved = "Daily_Solved";
  // The missed days a freeze covered: "day/".
  static constexpr std::string_view Frozen = "Daily_Frozen";
  static constexpr std::string_view Freezes = "Daily_Freezes";
  static constexpr std::string_view Streak = "Daily_Streak";
  static constexpr std::string_view BestStreak = "Daily_BestStreak";
  // The day on screen and the covers opened on it (bit i for cover i), kept across a restart.
  static constexpr std::string_view PlayDay = "Daily_PlayDay";
  static constexpr std::string_view Covers = "Daily_Covers";
  // The scene the daily puzzle was opened from, where its Back button leads.
  static constexpr std::string_view ReturnScene = "Daily_ReturnTo";
};

}  // namespace unveil::game
