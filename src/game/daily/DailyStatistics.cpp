/*
 * Fills the statistics panel from a single store snapshot taken whenever the component is enabled.
 * The day comes from the puzzle's own clock, so both panels agree on what today is, and without a
 * linked puzzle the texts and bars stay as they were. Nothing is cached here between showings.
 */
#include "game/daily/DailyStatistics.hpp"

#include <algorithm>
#include <string>

#include "game/daily/DailyPuzzle.hpp"
#include "game/data/DailyStats.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void DailyStatistics::onEnable() {
  if (!Puzzle) return;
  const DailyStats s = DailyStats::read(engine().store(), Puzzle->today());
  const std::string rate = engine().localization().term("DAILY_PERCENT_TEXT", {std::to_string(s.winRate)});
  const std::string values[] = {
      std::to_string(s.sceneLevels), std::to_string(s.singleLevels), std::to_string(s.dailySolved),
      std::to_string(s.right),       std::to_string(s.wrong),        rate,
      std::to_string(s.streak),      std::to_string(s.bestStreak),   std::to_string(s.ipEarned),
      std::to_string(s.ipSpent),     std::to_string(s.keysEarned),   std::to_string(s.keysSpent)};
  // Values are matched by position, so this order must follow the list in the header; a shorter
  // scene list or an unset slot is skipped.
  for (size_t i = 0; i < Values.size() && i < std::size(values); ++i)
    if (Values[i]) Values[i]->setText(values[i]);
  // At least 1, so a player with no solves causes no division by zero. Counts 2, 4, 0, 0, 1 at
  // height 240 give bars of 120, 240, 6, 6 and 60.
  const int most = std::max(1, *std::max_element(s.coversPerSolve.begin(), s.coversPerSolve.end()));
  for (size_t i = 0; i < s.coversPerSolve.size(); ++i) {
    const int n = s.coversPerSolve[i];
    // An empty bar keeps a sliver, so the chart shows its five places.
    if (i < Bars.size() && Bars[i])
      Bars[i]->transform().size.y = std::max(6.0f, BarHeight * static_cast<float>(n) / most);
    if (i < BarCounts.size() && BarCounts[i]) BarCounts[i]->setText(std::to_string(n));
  }
}

void DailyStatistics::declare(Declaration<DailyStatistics>& d) {
  d.ref(UNVEIL_MEMBER(Puzzle));
  d.ref(UNVEIL_MEMBER(Values));
  d.ref(UNVEIL_MEMBER(Bars));
  d.ref(UNVEIL_MEMBER(BarCounts));
  d.field(UNVEIL_MEMBER(BarHeight)).range(10, 1500);
}

UNVEIL_REGISTER_COMPONENT(DailyStatistics)

}  // namespace unveil::game
