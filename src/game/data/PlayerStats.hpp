#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/Balances.hpp"
#include "game/data/PPrefsConstants.hpp"

namespace unveil {
class PlayerStore;
}

namespace unveil::game {

// The profile's statistics, counted in both lines at the moment they happen and kept in the
// store, so the profile shows what the player really did. Every count is one key; a new count
// (hints taken, levels skipped) is one more key and one more call here.
class PlayerStats {
 public:
  static constexpr std::string_view RightAnswers = PPrefsConstants::numberOfWins;
  static constexpr std::string_view WrongAnswers = PPrefsConstants::numberOfLoses;
  // Right and wrong together.
  static constexpr std::string_view Answers = PPrefsConstants::numberOfAnswers;
  static constexpr std::string_view KeysUsed = "PP_KeysUsed";
  static constexpr std::string_view IPSpent = "PP_IPSpent";
  // The champions the player has named, by image id, in the order first named ("12/5/").
  static constexpr std::string_view Named = "PP_Named";
  // IP and keys gained, from answers, rewards, events and the shop (Balances::add counts them).
  static constexpr std::string_view IPEarned = Balances::kIPEarned;
  static constexpr std::string_view KeysEarned = Balances::kKeysEarned;
  // Followed by 0 .. 4: the right answers given with that many covers opened, in every line.
  static constexpr std::string_view SolvedWithCovers = "PP_SolvedCovers_";
  static constexpr int kCovers = 4;

  // A right answer to the champion with picture `imageId` (0 or less: a line without one, only
  // counted).
  static void rightAnswer(PlayerStore& store, int imageId);
  static void wrongAnswer(PlayerStore& store);
  // Keys paid for covers and skips, IP paid for keys, icons, banners, boosters and unlocks.
  static void keysUsed(PlayerStore& store, long long keys);
  static void ipSpent(PlayerStore& store, long long ip);
  // A letter hint bought, in either line (HintKeys::HintsUsed).
  static void hintUsed(PlayerStore& store);
  // A right answer given with `covers` covers opened (clamped to 0 .. 4).
  static void solvedWithCovers(PlayerStore& store, int covers);
  // IP gained where it is added to the balance without Balances::add.
  static void ipEarned(PlayerStore& store, long long ip);
  static std::string coversKey(int covers);

  static int count(const PlayerStore& store, std::string_view key);
  // The image ids of the champions named, in order, each once.
  static std::vector<int> named(const PlayerStore& store);
};

}  // namespace unveil::game
