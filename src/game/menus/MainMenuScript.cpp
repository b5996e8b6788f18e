/*
 * Drives the main menu from the player store: it grants the starting balance, shows the balances,
 * switches between menu and popups, and starts the game. onStart settles the stored values first
 * and then calls RefreshPoints, which other components can call again after changing a balance.
 * Opening a popup begins with closeAllPopups, which restores the plain menu, and then hides the
 * menu group and shows the popup on top of that known state. StartTheGame hands over to a routine
 * that loads the game scene after a delay.
 */
#include "game/menus/MainMenuScript.hpp"

#include <string>

#include "game/audio/AudioManager.hpp"
#include "game/data/Balances.hpp"
#include "game/data/Constants.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/menus/ExchangeScript.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

// The scene links are optional: these helpers skip an unset one, so a menu lacking a label, button
// or window still runs.
void show(const Ref<ScreenObject>& o, bool shown) {
  if (o) o->setActive(shown);
}
void setInteractable(const Ref<Button>& b, bool on) {
  if (b) b->setInteractable(on);
}
void showNumber(const Ref<Text>& label, int value) {
  if (label) label->setText(std::to_string(value));
}

}  // namespace

void MainMenuScript::onStart() {
  PlayerStore& store = engine().store();
  if (PlayerName) PlayerName->setPlainText(store.getString(PPrefsConstants::PlayerName));
  AddCurrentFirst = store.getInt(CurrentFirst);
  // Both tests must hold for the grant. A new store (flag 0, IP 0) gets 10 IP and 5 keys and its
  // flag becomes 1; after that, spending down to 0 IP brings no second grant.
  if (AddCurrentFirst == 0 && store.getInt(Balances::kIP) == 0) {
    store.setInt(Balances::kIP, 10);
    store.setInt(Balances::kKeys, 5);
    store.setInt(Balances::kBoosterUnits, 0);
    store.setInt("CurrentLives", Constants::SKINS_MODE_LIVES);
    AddCurrentFirst = 1;
  }
  store.setInt(CurrentFirst, AddCurrentFirst);
  // Comes after the grant, so a new player's labels already read 10 and 5.
  RefreshPoints();
  if (AudioManager* music = AudioManager::Instance(engine().world())) music->ReachedMenu();
  if (store.getInt(Balances::kBoosterUnits) > 0) show(IPBoosterIcon, true);
  updateOldPlayer();
}

// A player is "old" once marked, or while no game of either kind has been played yet.
void MainMenuScript::updateOldPlayer() {
  PlayerStore& store = engine().store();
  // The result is written back and tested first next time, so the mark lasts: a player with 0
  // games at the first visit keeps 1 however much is played later, while one arriving with 3 games
  // played gets 0.
  const bool old = store.getInt("OldPlayer") == 1 ||
                   (store.getInt(PPrefsConstants::GamesPlayed) <= 0 && store.getInt("MyFirstUp") <= 0);
  store.setInt("OldPlayer", old ? 1 : 0);
}

void MainMenuScript::RefreshPoints() {
  const PlayerStore& store = engine().store();
  const int ip = store.getInt(Balances::kIP);
  const int keys = store.getInt(Balances::kKeys);
  showNumber(IPPointText, ip);
  showNumber(PopupsIPPointText, ip);
  showNumber(KeysText, keys);
  showNumber(PopupsKeysText, keys);
  if (store.getInt(Balances::kBoosterUnits) > 0) show(IPBoosterIcon, true);
}

void MainMenuScript::StartTheGame() {
  if (gameStarting_) return;
  // Set before the sound, the event and the routine, so each of them happens once however often
  // the button is pressed. Nothing in this class sets it back.
  gameStarting_ = true;
  show(LoadingPlayIcon, true);
  if (AudioManager* music = AudioManager::Instance(engine().world())) music->PlayEffect(PlayEffect);
  const PlayerStore& store = engine().store();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine().world())) {
    analytics->logPlayEvent(store.getInt(Balances::kKeys), store.getInt(Balances::kIP));
  }
  startRoutine(loadGameScene());
}

Routine MainMenuScript::loadGameScene() {
  // The routine is suspended here for one second, which leaves the loading icon and the play sound
  // time before the scene is replaced.
  co_await wait(kPlayDelaySeconds);
  engine().world().loadScene(kGameScene);
}

// The exchange counts as open until CloseShopWindow runs. closeAllPopups hides the window but does
// not touch the flag, so a control that closes the exchange has to go through CloseShopWindow for
// other screens to learn of it.
void MainMenuScript::OpenShopWindow() {
  OpenPopup(ExchangeWindow);
  shared().ExchangeWindowisOpen = true;
  if (ExchangeScript* exchange = object().get<ExchangeScript>()) exchange->IconBtnClick();
  const PlayerStore& store = engine().store();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(engine().world())) {
    analytics->logShopWindowEvent(store.getInt(Balances::kKeys), store.getInt(Balances::kIP));
  }
}

void MainMenuScript::CloseShopWindow() {
  closeAllPopups();
  shared().ExchangeWindowisOpen = false;
}

void MainMenuScript::playShopEffect() {
  if (AudioManager* music = AudioManager::Instance(engine().world())) music->PlayEffect(ShopEffect);
}

void MainMenuScript::OpenSettingsWindow() {
  OpenPopup(SettingsWindow);
  // Has to follow OpenPopup: the closeAllPopups inside it makes this button pressable again and
  // would undo the change.
  setInteractable(SettingsBtn, false);
}

void MainMenuScript::CloseSettingsWindow() { closeAllPopups(); }
void MainMenuScript::CloseProfileWindow() { closeAllPopups(); }
void MainMenuScript::ShowMainMenu() { closeAllPopups(); }

void MainMenuScript::OpenCreditsWindow() {
  closeAllPopups();
  show(PopupGrp, true);
  hideMainMenuGrp();
  setInteractable(CreditsBtn, false);
}

void MainMenuScript::OpenProfileWindow() {
  closeAllPopups();
  hideMainMenuGrp();
  show(PopupGrp, true);
  show(ProfileWindow, true);
  const PlayerStore& store = engine().store();
  // With no stored choice the background keeps its present picture. A stored 0 or -1 gives
  // "Profile/13", and a stored 4 gives "Profile/4".
  if (!store.hasKey("SelectedBanner")) return;
  int banner = store.getInt("SelectedBanner");
  if (banner <= 0) banner = kDefaultBanner;
  if (ProfileBackGround) ProfileBackGround->setPicturePath("Profile/" + std::to_string(banner));
}

// Leaves neither the menu group nor the popup group showing; ShowMainMenu brings the menu back.
void MainMenuScript::ClearScreen() {
  closeAllPopups();
  hideMainMenuGrp();
}

void MainMenuScript::ExitTheGame() { engine().requestQuit(); }

// This window stands apart from the popups: opening it leaves them as they are, and closeAllPopups
// does not hide it, so it needs CloseZEL3D.
void MainMenuScript::OpenZEL3D() {
  ShopManager::Dismiss(engine().world());
  show(ZEL3DWindow, true);
}
void MainMenuScript::CloseZEL3D() { show(ZEL3DWindow, false); }

void MainMenuScript::GoZEL3D() {
  // The empty default makes a missing setting and a blank one take the same path.
  const std::string url = engine().settings().getString("Build", "siblingGameUrl", "");
  if (url.empty()) {
    engine().log().warning("MainMenuScript: no siblingGameUrl in [Build]: the sibling game's page cannot be opened");
    return;
  }
  engine().urls().open(url);
}

// The order matters, because closeAllPopups ends with the menu group shown and the popup group
// hidden. Both are reversed only afterwards, and the popup's parent group is switched as well as
// the popup itself.
void MainMenuScript::OpenPopup(const Ref<ScreenObject>& popup) {
  closeAllPopups();
  hideMainMenuGrp();
  show(PopupGrp, true);
  show(popup, true);
}

// A message is about the popup it came from: it goes with it, and never follows the player on.
void MainMenuScript::closeAllPopups() {
  // Each step sets a fixed state instead of toggling, so this can run when nothing is open or
  // several times in a row.
  ShopManager::Dismiss(engine().world());
  show(SettingsWindow, false);
  setInteractable(SettingsBtn, true);
  show(PopupGrp, false);
  show(MainMenuGrp, true);
  show(ExchangeWindow, false);
  setInteractable(ExchangeBtn, true);
  show(ProfileWindow, false);
}

void MainMenuScript::hideMainMenuGrp() { show(MainMenuGrp, false); }

// The two sounds are declared as fields because they are shared clips, not Ref links to objects in
// the scene.
void MainMenuScript::declare(Declaration<MainMenuScript>& d) {
  d.ref(UNVEIL_MEMBER(PopupGrp));
  d.ref(UNVEIL_MEMBER(MainMenuGrp));
  d.ref(UNVEIL_MEMBER(ExchangeWindow));
  d.ref(UNVEIL_MEMBER(ExchangeBtn));
  d.ref(UNVEIL_MEMBER(ZEL3DWindow));
  d.ref(UNVEIL_MEMBER(IPPointText));
  d.ref(UNVEIL_MEMBER(PopupsIPPointText));
  d.ref(UNVEIL_MEMBER(KeysText));
  d.ref(UNVEIL_MEMBER(PopupsKeysText));
  d.ref(UNVEIL_MEMBER(PlayerName));
  d.ref(UNVEIL_MEMBER(LoadingPlayIcon));
  d.field(UNVEIL_MEMBER(PlayEffect));
  d.field(UNVEIL_MEMBER(ShopEffect));
  d.ref(UNVEIL_MEMBER(ProfileWindow));
  d.ref(UNVEIL_MEMBER(ProfileBackGround));
  d.ref(UNVEIL_MEMBER(SettingsWindow));
  d.ref(UNVEIL_MEMBER(SettingsBtn));
  d.ref(UNVEIL_MEMBER(CreditsBtn));
  d.ref(UNVEIL_MEMBER(IPBoosterIcon));
  d.op(UNVEIL_MEMBER(RefreshPoints));
  d.op(UNVEIL_MEMBER(StartTheGame));
  d.op(UNVEIL_MEMBER(OpenShopWindow));
  d.op(UNVEIL_MEMBER(CloseShopWindow));
  d.op(UNVEIL_MEMBER(playShopEffect));
  d.op(UNVEIL_MEMBER(OpenSettingsWindow));
  d.op(UNVEIL_MEMBER(CloseSettingsWindow));
  d.op(UNVEIL_MEMBER(CloseProfileWindow));
  d.op(UNVEIL_MEMBER(ShowMainMenu));
  d.op(UNVEIL_MEMBER(OpenCreditsWindow));
  d.op(UNVEIL_MEMBER(OpenProfileWindow));
  d.op(UNVEIL_MEMBER(ClearScreen));
  d.op(UNVEIL_MEMBER(ExitTheGame));
  d.op(UNVEIL_MEMBER(OpenZEL3D));
  d.op(UNVEIL_MEMBER(CloseZEL3D));
  d.op(UNVEIL_MEMBER(GoZEL3D));
}

UNVEIL_REGISTER_COMPONENT(MainMenuScript)

}  // namespace unveil::game
