#pragma once

#include <string_view>

namespace unveil::game {

// The player-store keys of the letter hints. A hint bought for a level is kept with the level,
// like its covers, so reopening the game shows it again; the keys are cleared when the level is
// solved or traded by a skip.
struct HintKeys {
  // Every letter hint ever bought, in both lines: what the statistics count.
  static constexpr std::string_view HintsUsed = "HintsUsed";
  // Single-screen line: 1 once the filler letters are off the tiles; the letters placed and locked.
  static constexpr std::string_view LettersRemoved = "LettersRemoved";
  static constexpr std::string_view LettersRevealed = "LettersRevealed";
  // Game scene: 1 once the answer's shape shows; the letters shown in the answer field.
  static constexpr std::string_view LengthShown = "LengthShown";
  static constexpr std::string_view LettersShown = "LettersShown";
};

}  // namespace unveil::game
