#pragma once

#include <cstdint>
#include <string_view>

namespace unveil::game {

// Which champion is the puzzle of a day. The rule needs nothing but the date and the roster's
// size, so it works offline, is the same for every player on one local date, and an operator can
// tell it in advance (`unveil-content daily DATE`): the roster is shuffled once by a fixed seed,
// and the days walk through that order, so no champion comes back within the roster's length.
class DailyRule {
 public:
  static constexpr uint64_t kSeed = 0x756e7665696c2d64ULL;

  // The question index (0 .. rosterSize - 1) of local day `day`; -1 for an empty roster.
  static int questionOf(int day, int rosterSize);
  // The roster of a question file's text: every line of it (a final line feed adds none).
  static int rosterOf(std::string_view questionFile);
};

}  // namespace unveil::game
