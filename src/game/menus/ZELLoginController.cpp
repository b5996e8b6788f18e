/*
 * Takes the player from the registration screen into the game. CheckLogin and the confirm control
 * both end in Login(username), the one place where a name is accepted or refused. An accepted name
 * goes to the player store, and the icon stored there decides between the icon window and
 * ContinueLoading. IconSelected joins the same path at ContinueLoading, so the scene change
 * happens in one place.
 */
#include "game/menus/ZELLoginController.hpp"

#include "game/audio/AudioManager.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/menus/IconSelector.hpp"
#include "game/menus/RSWindowsManager.hpp"
#include "game/sdk/AnalyticsManager.hpp"
#include "game/ui/NotificationController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Culture.hpp"
#include "platform/ui/InputField.hpp"

namespace unveil::game {

namespace {

constexpr float kNameErrorSeconds = 3;

}  // namespace

std::string ZELLoginController::trimmed(std::string_view text) { return Culture::trimmed(text); }

// The minimum is inclusive: "Al" counts 2 and is refused, "Ana" counts 3 and passes.
bool ZELLoginController::isName(std::string_view name) {
  return Culture::hasVisibleCharacter(name) && Culture::characterCount(name) >= kMinNameCharacters;
}

// Both helpers are looked up here, not wired in declare, so CheckLogin needs this to have run:
// with windowManager still null it would show no window.
void ZELLoginController::onStart() {
  notificationController = object().get<NotificationController>();
  windowManager = object().get<RSWindowsManager>();
  if (windowManager) windowManager->hideAll();
}

void ZELLoginController::CheckLogin() {
  PlayerStore& store = engine().store();
  if (store.hasKey(PPrefsConstants::PlayerName)) {
    // A stored name gets the same check as a typed one, so one that fails isName brings the login
    // window back.
    Login(store.getString(PPrefsConstants::PlayerName));
    return;
  }
  store.setInt("CurrentNameChoose", 1);
  store.setInt("FirstTimeDoID", 1);
  if (windowManager) windowManager->ShowLoginWindow();
}

void ZELLoginController::Login() {
  if (notificationController) notificationController->ShowNotification("LOGGING");
  if (windowManager) windowManager->hideAll();
  // The text is copied out before the call, because Reset empties the field. A missing field
  // counts as an empty name and is refused.
  Login(trimmed(usernameField ? usernameField->text() : std::string()));
}

void ZELLoginController::Login(const std::string& username) {
  // Comes first because it hides the notification: run later, it would wipe out the name error or
  // the loading notice.
  Reset();
  if (isName(username)) {
    PlayerStore& store = engine().store();
    store.setString(PPrefsConstants::PlayerName, username);
    store.setInt("CurrentNameChoose", 1);
    store.setInt("FirstTimeDoID", 1);
    // No stored icon reads as -1, and 0 also counts as no pick; an icon of 4 skips the icon
    // window.
    if (store.getInt("CurrentIcon", -1) <= 0) {
      if (windowManager) windowManager->ShowIconSelector();
    } else {
      ContinueLoading();
    }
    return;
  }
  if (notificationController) notificationController->ShowTransiantNotification("NAMEERROR_TEXT", kNameErrorSeconds);
  if (windowManager) windowManager->ShowLoginWindow();
}

void ZELLoginController::IconSelected() {
  // Without a pick there is nothing to confirm: "no icon" is never stored from here.
  const int icon = IconSelector::SelectedIcon;
  if (icon <= 0) return;
  PlayerStore& store = engine().store();
  store.setInt("CurrentIcon", icon);
  World& world = engine().world();
  const AudioManager* music = AudioManager::Instance(world);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(world)) {
    // The name is read back from the store, as the input field was cleared during Login.
    analytics->logLoginEvent(store.getString(PPrefsConstants::PlayerName), icon, music ? music->RandomMusicNum : 0);
  }
  ContinueLoading();
}

void ZELLoginController::ContinueLoading() {
  if (windowManager) windowManager->hideAll();
  if (notificationController) notificationController->ShowNotification("LOADING_TXT");
  engine().world().loadScene(kNextScene);
}

void ZELLoginController::Reset() {
  if (notificationController) notificationController->HideNotification();
  if (usernameField) usernameField->setText("");
}

void ZELLoginController::declare(Declaration<ZELLoginController>& d) {
  d.ref(UNVEIL_MEMBER(usernameField));
  d.op(UNVEIL_MEMBER(CheckLogin));
  // Login is overloaded, so a lambda picks the version without arguments for the scene's control.
  d.op("Login", [](Self& self) { self.Login(); });
  d.op(UNVEIL_MEMBER(IconSelected));
}

UNVEIL_REGISTER_COMPONENT(ZELLoginController)

}  // namespace unveil::game
