/*
 * Runs the about window's buttons. Each link button hands a setting name to openLink, which looks
 * the address up in the build settings. Opening and closing switch the component's own object and
 * take down the restart question with it. A restart takes two steps: RestartGame only shows the
 * question, and ConfirmRestart requests the menu scene and then clears progress in the player
 * store.
 */
#include "game/online/AboutWindow.hpp"

#include "game/data/Balances.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void AboutWindow::TwitterClick() { openLink("twitterUrl"); }
void AboutWindow::YoutubeClick() { openLink("youtubeUrl"); }
void AboutWindow::FacebookClick() { openLink("facebookPageUrl"); }
void AboutWindow::TwitchClick() { openLink("twitchUrl"); }
void AboutWindow::PaypalClick() { openLink("paypalUrl"); }
void AboutWindow::GroupClick() { openLink("facebookGroupUrl"); }

// A message left from the screen under the window would cover its buttons.
void AboutWindow::OKButtonClick() {
  ShopManager::Dismiss(engine().world());
  if (RestartConfirm) RestartConfirm->setActive(false);
  object().setActive(false);
}

// The question is hidden here too, so the window opens without it even if the scene left it
// active.
void AboutWindow::OPENButtonClick() {
  ShopManager::Dismiss(engine().world());
  if (RestartConfirm) RestartConfirm->setActive(false);
  object().setActive(true);
}

void AboutWindow::RestartGame() {
  // Without a question to show, the restart is refused rather than carried out unasked.
  if (!RestartConfirm) {
    engine().log().warning("AboutWindow: no RestartConfirm to ask with: nothing was reset");
    return;
  }
  ShopManager::Dismiss(engine().world());
  RestartConfirm->setActive(true);
}

void AboutWindow::CancelRestart() {
  if (RestartConfirm) RestartConfirm->setActive(false);
}

// The scene request comes before the first write to the store, so a refused load leaves progress
// as it was. The question closes either way.
void AboutWindow::ConfirmRestart() {
  if (RestartConfirm) RestartConfirm->setActive(false);
  // Progress reset with nowhere to go would leave the game scene playing levels that are gone.
  if (!object().world().loadScene(kMenuScene)) {
    engine().log().error("AboutWindow: no scene " + std::string(kMenuScene) + " in the build list: nothing was reset");
    return;
  }
  // The new scene starts next frame; these land before it does.
  PlayerStore& store = engine().store();
  // The keys are set to 0, not removed, so a later read gets 0 instead of its caller's default. A
  // key missing from this list keeps its value through a restart.
  for (const char* key : {"MyFirstUp", "CurrentData", "QUnlocked", "WUnlocked", "EUnlocked", "RUnlocked",
                          "UnlockedSkills", "UnlockRandomSkill"})
    store.setInt(key, 0);
  // A running count, not part of the reset: 2 becomes 3 with this restart.
  Balances::add(store, "GameFinished", 1);
}

// A setting missing from the "Build" section yields an empty string, which is still passed to
// open.
void AboutWindow::openLink(std::string_view setting) {
  engine().urls().open(engine().settings().getString("Build", setting, ""));
}

void AboutWindow::declare(Declaration<AboutWindow>& d) {
  d.ref(UNVEIL_MEMBER(VersionText));
  d.ref(UNVEIL_MEMBER(RestartConfirm));
  d.op(UNVEIL_MEMBER(TwitterClick));
  d.op(UNVEIL_MEMBER(YoutubeClick));
  d.op(UNVEIL_MEMBER(FacebookClick));
  d.op(UNVEIL_MEMBER(TwitchClick));
  d.op(UNVEIL_MEMBER(PaypalClick));
  d.op(UNVEIL_MEMBER(GroupClick));
  d.op(UNVEIL_MEMBER(OKButtonClick));
  d.op(UNVEIL_MEMBER(OPENButtonClick));
  d.op(UNVEIL_MEMBER(RestartGame));
  d.op(UNVEIL_MEMBER(ConfirmRestart));
  d.op(UNVEIL_MEMBER(CancelRestart));
}

UNVEIL_REGISTER_COMPONENT(AboutWindow)

}  // namespace unveil::game
