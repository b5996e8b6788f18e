#pragma once

#include <array>

#include "game/data/PlayerStats.hpp"

namespace unveil {
class PlayerStore;
}

namespace unveil::game {

// The statistics screen's numbers, read from the store as both lines and the daily puzzle wrote
// them.
struct DailyStats {
  int sceneLevels = 0;   // levels solved in the scene-based line
  int singleLevels = 0;  // levels solved in the single-screen line
  int dailySolved = 0;
  int right = 0;
  int wrong = 0;
  int winRate = 0;  // right answers in percent of all answers, rounded down; 0 with none
  int streak = 0;
  int bestStreak = 0;
  std::array<int, PlayerStats::kCovers + 1> coversPerSolve{};
  int ipEarned = 0;
  int ipSpent = 0;
  int keysEarned = 0;
  int keysSpent = 0;

  static DailyStats read(const PlayerStore& store, int today);
};

}  // namespace unveil::game
