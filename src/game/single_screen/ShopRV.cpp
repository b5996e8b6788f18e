/*
 * Offers the player a drawn price in IP for keys and counts down the time left to take it.
 * ShuffleIP writes a price and a duration into the controller, and OpenShopRV puts that price on
 * the labels, so the draw has to come first. From then on lateUpdate takes the frame time off the
 * duration through countdown, which hides the panel at zero. AcceptDeal compares the stored
 * balance with the same price before it closes the panel and trades.
 */
#include "game/single_screen/ShopRV.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/Balances.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

namespace {

// The list must not be empty, which ShuffleIP checks first. The result refers into the list
// itself.
template <class T>
const T& drawFrom(Random& random, const std::vector<T>& values) {
  return values[static_cast<size_t>(random.range(0, static_cast<int>(values.size())))];
}

void setText(const Ref<RichText>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace

// The balance as the controller's accessors read it.
int ShopRV::storedIP() const {
  // Reads through gameController unchecked, so callers test the reference first, as ShuffleIP and
  // AcceptDeal do.
  return engine().store().getInt(gameController->ref_playerIP, gameController->FirstLoginIP);
}

// Each price the player cannot afford earns the draw one more try; the last draw stands, so
// the price may still be above the player's IP.
void ShopRV::ShuffleIP() {
  GameController* gc = gameController.get();
  if (!gc) return;
  Random& random = engine().random();
  // Both lists are checked before either draw, so a deal never gets a new price with an old
  // duration.
  if (gc->shopIPRVArray.empty() || gc->timerGivenArray.empty()) {
    engine().log().warning("ShopRV: no deal prices or durations in the scene; no deal drawn");
    return;
  }
  gc->randomIP = drawFrom(random, gc->shopIPRVArray);
  const int ip = storedIP();
  for (int price : gc->shopIPRVArray) {
    // The test is on the listed price, not the drawn one. With prices 10, 50 and 100 and 60 IP,
    // one price is too high, so there is one redraw, and it may replace a 50 with 100.
    if (ip < price) gc->randomIP = drawFrom(random, gc->shopIPRVArray);
  }
  gc->randomTimer = drawFrom(random, gc->timerGivenArray);
}

void ShopRV::OpenShopRV() {
  GameController* gc = gameController.get();
  if (!gc) return;
  ShopManager::Dismiss(engine().world());
  gc->isShopRVOpen = true;
  setText(gc->shopRVIPText, "-" + std::to_string(gc->randomIP));
  // Whole division, the same as in AcceptDeal, so label and payout agree: 50 IP gives 10 keys, and
  // 52 IP gives 10 too.
  setText(gc->shopRVKeysText, "+" + std::to_string(gc->randomIP / kIPPerKey));
  if (gc->RVShopCanvas) gc->RVShopCanvas->setActive(true);
}

void ShopRV::CloseShopRV() {
  ShopManager::Dismiss(engine().world());
  GameController* gc = gameController.get();
  if (gc && gc->RVShopCanvas) gc->RVShopCanvas->setActive(false);
}

void ShopRV::AcceptDeal() {
  GameController* gc = gameController.get();
  if (!gc) return;
  if (storedIP() < gc->randomIP) {
    if (ShopManager* messages = ShopManager::instance(engine().world()).get()) {
      messages->ShowTransiantNotification_Text(engine().localization().term(kNotEnoughIPTerm), kMessageSeconds);
    }
    return;
  }
  CloseShopRV();
  const int price = gc->randomIP;
  gc->SpendIP(price);
  gc->ChangeKeys(price / kIPPerKey);
}

std::string ShopRV::timerDigits(float secondsLeft) {
  // Rounds down and treats a negative rest as zero: 44.9 shows "44", 75.5 shows "15" because full
  // minutes are dropped, and -0.2 shows "00".
  const double whole = secondsLeft > 0 ? std::floor(static_cast<double>(secondsLeft)) : 0.0;
  const int seconds = static_cast<int>(std::fmod(whole, 60.0));
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", seconds);
  return digits;
}

std::string ShopRV::timerText(float secondsLeft, std::string_view secondsWord) {
  return timerDigits(secondsLeft) + " " + std::string(secondsWord);
}

void ShopRV::lateUpdate() { countdown(static_cast<float>(engine().clock().deltaTime)); }

// Once a deal was opened this runs every frame for good: at zero it hides the panel again
// each frame, so a new deal needs a fresh duration from ShuffleIP.
void ShopRV::countdown(float seconds) {
  GameController* gc = gameController.get();
  if (!gc || !gc->isShopRVOpen) return;
  gc->randomTimer -= seconds;
  // The component is paced by change, so it has to ask for the frame in which the next second
  // falls; at zero it stops asking.
  if (gc->randomTimer > 0) requestFrameIn(untilNextWholeSecond(gc->randomTimer, false));
  setText(gc->shopRVTimerText, engine().localization().term(kSecondsLeftTerm, {timerDigits(gc->randomTimer)}));
  if (gc->randomTimer <= 0) {
    if (gc->RVShopCanvas) gc->RVShopCanvas->setActive(false);
    gc->randomTimer = 0;
  }
}

void ShopRV::declare(Declaration<ShopRV>& d) {
  d.ref(UNVEIL_MEMBER(gameController));
  d.op(UNVEIL_MEMBER(ShuffleIP));
  d.op(UNVEIL_MEMBER(OpenShopRV));
  d.op(UNVEIL_MEMBER(CloseShopRV));
  d.op(UNVEIL_MEMBER(AcceptDeal));
}

UNVEIL_REGISTER_COMPONENT(ShopRV)

}  // namespace unveil::game
