#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class AudioClip;
class Button;
class Image;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The main menu of the scene-based line: the player's name and balances, the starting balance
// on the first visit, the booster badge, the popups (exchange and shop, settings, credits,
// profile; at most one at a time, every change through closeAllPopups) and the sibling game's
// window, and the play button, which loads the game scene a second later. The exchange window
// and the icon shop share its object and call back into it.
class MainMenuScript : public Component {
  UNVEIL_COMPONENT(MainMenuScript)

 public:
  // What every component of the class shares in a run, one set per world (kept across scene loads).
  struct Shared {
    // True from OpenShopWindow until CloseShopWindow, for other screens to ask.
    bool ExchangeWindowisOpen = false;
  };
  static Shared& shared(World& world) { return worldState<Shared>(world); }
  Shared& shared() const { return classState<Shared>(); }

  static constexpr std::string_view CurrentFirst = "FirstCurrent";
  static constexpr std::string_view kGameScene = "GameScene";
  static constexpr float kPlayDelaySeconds = 1;
  // The banner shown when the stored choice is 0 or less.
  static constexpr int kDefaultBanner = 13;

  Ref<ScreenObject> PopupGrp;
  Ref<ScreenObject> MainMenuGrp;
  Ref<ScreenObject> ExchangeWindow;
  Ref<Button> ExchangeBtn;
  Ref<ScreenObject> ZEL3DWindow;
  Ref<Text> IPPointText;
  Ref<Text> PopupsIPPointText;
  Ref<Text> KeysText;
  Ref<Text> PopupsKeysText;
  Ref<Text> PlayerName;
  int AddCurrentFirst = 0;
  Ref<ScreenObject> LoadingPlayIcon;
  std::shared_ptr<AudioClip> PlayEffect;
  std::shared_ptr<AudioClip> ShopEffect;
  Ref<ScreenObject> ProfileWindow;
  Ref<Image> ProfileBackGround;
  Ref<ScreenObject> SettingsWindow;
  Ref<Button> SettingsBtn;
  Ref<Button> CreditsBtn;
  Ref<ScreenObject> IPBoosterIcon;

  // Both balances from the store, on the main screen and in the popups; the booster badge
  // appears when boosters are owned (and stays until the scene loads again).
  void RefreshPoints();
  // The play button. A second press while the game loads does nothing.
  void StartTheGame();
  void OpenShopWindow();
  void CloseShopWindow();
  void playShopEffect();
  void OpenSettingsWindow();
  void CloseSettingsWindow();
  void CloseProfileWindow();
  void ShowMainMenu();
  // Clears the menu for the credits window, which the scene shows itself.
  void OpenCreditsWindow();
  void OpenProfileWindow();
  void ClearScreen();
  void ExitTheGame();
  void OpenZEL3D();
  void CloseZEL3D();
  // The sibling game's store page (the [Build] siblingGameUrl setting).
  void GoZEL3D();

  bool gameStarting() const { return gameStarting_; }

 protected:
  void onStart() override;

 private:
  void OpenPopup(const Ref<ScreenObject>& popup);
  void closeAllPopups();
  void hideMainMenuGrp();
  void updateOldPlayer();
  Routine loadGameScene();

  bool gameStarting_ = false;
};

}  // namespace unveil::game
