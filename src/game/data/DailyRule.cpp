/*
 * Picks the question for a day by rebuilding the same shuffled order on each call and indexing it
 * with the day number; the roster size comes from counting the question file's lines.
 */
#include "game/data/DailyRule.hpp"

#include "game/data/DataReader.hpp"

#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace unveil::game {

namespace {

// SplitMix64: a fixed generator of our own, so the order never depends on a library's shuffle.
uint64_t next(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

int DailyRule::questionOf(int day, int rosterSize) {
  if (rosterSize <= 0) return -1;
  std::vector<int> order(static_cast<size_t>(rosterSize));
  std::iota(order.begin(), order.end(), 0);
  uint64_t state = kSeed;
  // A roster of another size gives a different order, so adding a line can change the question of
  // every day.
  for (size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[next(state) % (i + 1)]);
  // The remainder keeps the sign of the day: day -1 with 5 questions gives -1, which wraps to
  // place 4.
  const long long at = day % rosterSize;
  return order[static_cast<size_t>(at < 0 ? at + rosterSize : at)];
}

int DailyRule::rosterOf(std::string_view questionFile) {
  const auto lines = DataReader::Lines(questionFile);
  size_t n = lines.size();
  if (n > 0 && lines.back().empty()) --n;
  return static_cast<int>(n);
}

}  // namespace unveil::game
