#pragma once

#include <string_view>

namespace unveil::game {

// Player-store key names of the profile of the scene-based game.
class PPrefsConstants {
 public:
  static constexpr std::string_view PlayerName = "Pname";
  static constexpr std::string_view GamesPlayed = "PP_GamesPlayed";
  static constexpr std::string_view Rank = "PP_Rank";
  static constexpr std::string_view LP = "PP_LP";
  static constexpr std::string_view numberOfWins = "PP_numberOfWins";
  static constexpr std::string_view numberOfLoses = "PP_numberOfLoses";
  static constexpr std::string_view numberOfAnswers = "PP_numberOfAnswers";
  // The shops write these three under the same literal names.
  static constexpr std::string_view selectedBanner = "SelectedBanner";
  static constexpr std::string_view unlockedIcons = "UnlockedIcons";
  static constexpr std::string_view profileBanners = "ProfileBanners";
};

}  // namespace unveil::game
