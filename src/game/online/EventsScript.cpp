/*
 * Pays the social rewards in two steps, with the player store as the link between them. A click
 * handler calls markDone(), which writes the action's flag and the pending count, and then starts
 * the routine that opens the collect window later; FBLikeCollect() turns one pending reward into
 * keys. The stored count alone decides whether anything is paid, while windowRewards_ decides
 * whether the window stays open. EventBoxBtn() stands apart from this and pays at once.
 */
#include "game/online/EventsScript.hpp"

#include <algorithm>

#include "game/data/Balances.hpp"
#include "game/menus/MainMenuScript.hpp"
#include "game/ui/ShopManager.hpp"
#include "game/ui/Shown.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/text/Utf8.hpp"
#include "platform/ui/Button.hpp"

namespace unveil::game {

namespace {

// Store keys of the two social flags, 0 until the action is done. With a changed key a player who
// has done it would look new and could earn the reward again.
constexpr const char* kLiked = "FBLikeInt";
constexpr const char* kFollowed = "TwitchFollowed";
constexpr size_t kLoggedBodyBytes = 200;

std::string link(Engine& engine, std::string_view setting) { return engine.settings().getString("Build", setting, ""); }

// A page's answer is whatever its server sent: one short line of text in the log, never more.
std::string loggable(const std::string& body) {
  // The text is cleaned before it is cut, so the 200 bytes count what is really logged; the dots
  // come on top and appear only when something was dropped.
  const std::string text = utf8::sanitize(body, true, true);
  const size_t cut = utf8::prefixBytes(text, kLoggedBodyBytes);
  return cut < text.size() ? text.substr(0, cut) + "..." : text;
}

}  // namespace

void EventsScript::onStart() {
  PlayerStore& store = engine().store();
  ClientEventVersion = 1;
  BoxUsed = store.getInt("BoxUsedSTR", 0);
  isFBEventLike = store.getInt(kLiked, 0);
  setShown(FBLikeOBJ, isFBEventLike == 0);
  FollowedTwitch = store.getInt(kFollowed, 0);
  setShown(FollowTwitchOBJ, FollowedTwitch == 0);
  setShown(EventBoxOBJ, false);
  // Rewards earned at an earlier visit are there to collect at once.
  windowRewards_ = std::max(0, store.getInt(kPendingKey, 0));
  if (windowRewards_ > 0) setShown(FBLikeWindow, true);
}

bool EventsScript::markDone(const char* flagKey) {
  PlayerStore& store = engine().store();
  // Must be read before the flag is written below, or no click would ever count as the first.
  const bool earned = store.getInt(flagKey, 0) == 0;
  store.setInt(flagKey, 1);
  // In the same frame as the flag, so the two are saved together or not at all.
  if (earned) Balances::add(store, kPendingKey, 1);
  return earned;
}

void EventsScript::FBLikeEventClick() {
  // The result is carried into the routine because the flag is already 1 by the time the window
  // opens, and could no longer tell a first click from a repeat.
  const bool earned = markDone(kLiked);
  setShown(FBLikeOBJ, false);
  startRoutine(showFBLikeCollectWindow(earned));
  OpenFacebookPage();
  reqPlayerLikedFB();
}

void EventsScript::FollowTwitchBtn() {
  const bool earned = markDone(kFollowed);
  startRoutine(showFBLikeCollectWindow(earned));
  setShown(FollowTwitchOBJ, false);
  engine().urls().open(link(engine(), "twitchFollowUrl"));
  reqPlayerFollowedTwitch();
}

Routine EventsScript::showFBLikeCollectWindow(bool earned) {
  co_await wait(kCollectWindowDelay);
  // Raised only after the wait, while the pending count went up at the click. The window opens for
  // a repeated click too; collecting then pays nothing unless another reward is pending.
  if (earned) ++windowRewards_;
  ShopManager::Dismiss(engine().world());
  setShown(FBLikeWindow, true);
}

// Pays one reward a press. With a like at 0 s and a follow at 1 s, two rewards are pending at
// once; a press at 2.5 s pays 5 keys, leaves one pending and closes the window, and the follow's
// routine opens it again at 3 s.
void EventsScript::FBLikeCollect() {
  PlayerStore& store = engine().store();
  const int pending = store.getInt(kPendingKey, 0);
  if (pending <= 0) {
    // Nothing earned is waiting (a second click on an action already rewarded).
    windowRewards_ = 0;
    setShown(FBLikeWindow, false);
    return;
  }
  Balances::add(store, Balances::kKeys, kSocialReward);
  store.setInt(kPendingKey, pending - 1);
  // A reward is pending two seconds before its window counts it, so this can be 0 while the stored
  // count is not; the clamp keeps it from going negative.
  windowRewards_ = std::max(0, windowRewards_ - 1);
  refreshPoints();
  // Another reward whose window has come stays to collect.
  if (windowRewards_ == 0) setShown(FBLikeWindow, false);
  ShopManager::ShowMessage(engine().world(),
                           engine().localization().term("REWARD_FACEBOOK_TEXT", {std::to_string(kSocialReward)}));
}

void EventsScript::EventBoxBtn() {
  // The + 1 lets the largest gift, 19, be drawn as well.
  RandomNum = engine().random().range(kMinBoxGift, kMaxBoxGift + 1);
  engine().store().setInt("BoxUsedSTR", 1);
  setShown(EventBoxOBJ, true);
  ShopManager::ShowMessage(engine().world(),
                           engine().localization().term("REWARD_POINTS_TEXT", {std::to_string(RandomNum)}));
  Balances::add(engine().store(), Balances::kIP, RandomNum);
  refreshPoints();
  if (EventBoxOBJ) {
    // Nothing in this class turns the button on again, so it stays dead even if the box is shown
    // later.
    if (auto* button = EventBoxOBJ->getInChildren<Button>(true)) button->setInteractable(false);
  }
  setShown(EventBoxOBJ, false);
  reqPlayerCollectedRandIP();
}

void EventsScript::OpenFacebookPage() {
  startRoutine(WaitForRequest(engine().http().get(link(engine(), "facebookAppLink"))));
}

// The web page opens only when the request for the app link fails; an answer is just logged. The
// routine holds its own share of the request, which keeps it alive across the wait.
Routine EventsScript::WaitForRequest(std::shared_ptr<HttpRequest> request) {
  co_await request;
  if (!request->ok()) {
    engine().log().info("WWW Error: " + request->error() + " Opening Safari...");
    engine().urls().open(link(engine(), "facebookPageUrl"));
  } else {
    engine().log().info("Sucess!: " + loggable(request->body()));
  }
}

void EventsScript::reqPlayerLikedFB() { engine().log().info("Requesting PlayerLikedFB"); }
void EventsScript::reqPlayerFollowedTwitch() { engine().log().info("Requesting PlayerFollowedTwitch"); }
void EventsScript::reqPlayerCollectedRandIP() { engine().log().info("Requesting PlayerCollectedRandIP"); }

void EventsScript::refreshPoints() {
  // The reference may be unset; the balance is stored by then, and only the redraw is skipped.
  if (MMS) MMS->RefreshPoints();
}

// Lists the scene references and the four button handlers. The saved flags are left out, since
// onStart() loads them from the player store.
void EventsScript::declare(Declaration<EventsScript>& d) {
  d.ref(UNVEIL_MEMBER(MMS));
  d.ref(UNVEIL_MEMBER(EventBoxOBJ));
  d.ref(UNVEIL_MEMBER(FBLikeOBJ));
  d.ref(UNVEIL_MEMBER(FollowTwitchOBJ));
  d.ref(UNVEIL_MEMBER(FBLikeWindow));
  d.op(UNVEIL_MEMBER(FBLikeEventClick));
  d.op(UNVEIL_MEMBER(FollowTwitchBtn));
  d.op(UNVEIL_MEMBER(FBLikeCollect));
  d.op(UNVEIL_MEMBER(EventBoxBtn));
}

UNVEIL_REGISTER_COMPONENT(EventsScript)

}  // namespace unveil::game
