#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The about window, on the window's own object: links to the game's pages on the outside
// services (build settings, so an operator points them at the real pages), its open and close
// buttons, and a fresh start of the game scene's levels that keeps everything the player owns.
// The game scene shows it when the last level is solved.
class AboutWindow : public Component {
  UNVEIL_COMPONENT(AboutWindow)

 public:
  static constexpr std::string_view kMenuScene = "MainMenu";

  // Filled by the scene (a VersionLabel), never written here.
  Ref<Text> VersionText;
  // The question before a restart: OK restarts, Cancel (the default) keeps everything.
  Ref<ScreenObject> RestartConfirm;

  void TwitterClick();
  void YoutubeClick();
  void FacebookClick();
  void TwitchClick();
  void PaypalClick();
  void GroupClick();
  void OKButtonClick();
  void OPENButtonClick();
  // Asks first: shows RestartConfirm, and nothing changes until its OK.
  void RestartGame();
  // The OK: back to the main menu with the game scene's progress reset; balances, icons,
  // banners, profile statistics, social flags and the level order stay.
  void ConfirmRestart();
  void CancelRestart();

 private:
  void openLink(std::string_view setting);
};

}  // namespace unveil::game
