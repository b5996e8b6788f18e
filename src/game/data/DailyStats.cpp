/*
 * Gathers the statistics numbers in one pass over the store, with no state kept between reads.
 * Plain counts come straight from their keys, while the daily figures go through the daily log, so
 * the streak is worked out for the given day and not taken from a saved value.
 */
#include "game/data/DailyStats.hpp"

#include <algorithm>

#include "game/data/DailyLog.hpp"
#include "game/data/GameSceneKeys.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

DailyStats DailyStats::read(const PlayerStore& store, int today) {
  DailyStats s;
  // A count stored negative (a hand-edited store) reads as none.
  auto count = [&store](std::string_view key, int missing = 0) { return std::max(0, store.getInt(key, missing)); };
  s.sceneLevels = count(GameSceneKeys::CurrentData);
  // The single-screen line stores the level being played, counted from 1.
  s.singleLevels = std::max(0, count(SingleScreenKeys::CurrentLevel, 1) - 1);
  const DailyLog log = DailyLog::read(store);
  s.dailySolved = log.solvedCount();
  s.streak = log.streak(today);
  // Days covered by a freeze lengthen the run before the next solve raises the stored best, so the
  // current streak may be ahead of it.
  s.bestStreak = std::max(log.best, s.streak);
  s.right = count(PlayerStats::RightAnswers);
  s.wrong = count(PlayerStats::WrongAnswers);
  const long long answers = static_cast<long long>(s.right) + s.wrong;
  // 2 right and 1 wrong give 200 / 3 = 66.
  s.winRate = answers > 0 ? static_cast<int>(s.right * 100LL / answers) : 0;
  for (int c = 0; c <= PlayerStats::kCovers; ++c)
    s.coversPerSolve[static_cast<size_t>(c)] = count(PlayerStats::coversKey(c));
  s.ipEarned = count(PlayerStats::IPEarned);
  s.ipSpent = count(PlayerStats::IPSpent);
  s.keysEarned = count(PlayerStats::KeysEarned);
  s.keysSpent = count(PlayerStats::KeysUsed);
  return s;
}

}  // namespace unveil::game
