#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

class DailyPuzzle;

// The statistics screen: levels solved in each line, daily puzzles solved, right and wrong
// answers, the win rate, the current and best streak, IP and keys earned and spent, and the
// covers opened per solve as bars (0 to 4 covers), the longest bar BarHeight tall. Read from the
// store each time the screen is shown.
class DailyStatistics : public Component {
  UNVEIL_COMPONENT(DailyStatistics)

 public:
  Ref<DailyPuzzle> Puzzle;
  // In order: scene levels, classic levels, daily solved, right, wrong, win rate, streak, best
  // streak, IP earned, IP spent, keys earned, keys spent.
  std::vector<Ref<Text>> Values;
  // The bars for 0 .. 4 covers and their counts.
  std::vector<Ref<ScreenObject>> Bars;
  std::vector<Ref<Text>> BarCounts;
  float BarHeight = 240;

 protected:
  void onEnable() override;
};

}  // namespace unveil::game
