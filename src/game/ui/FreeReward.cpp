/*
 * Pays out a reward on a press if its cooldown has run out, and keeps the caption in step with the
 * time left. Claim asks RewardCooldown first, then adds to the balance, announces the gain, plays
 * the sound and redraws the caption. showState runs when the control appears and on its updates,
 * and while the reward waits it asks for the next frame itself. Nothing about the wait is kept
 * here; it is worked out from the store and the wall clock.
 */
#include "game/ui/FreeReward.hpp"

#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundBase.hpp"
#include "game/data/RewardCooldown.hpp"
#include "game/ui/GainPopup.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

double FreeReward::secondsLeft() const {
  return RewardCooldown(engine().store(), kind).secondsLeft(engine().clock().wallTime(), cooldownSeconds);
}

bool FreeReward::Claim() {
  const double now = engine().clock().wallTime();
  PlayerStore& store = engine().store();
  RewardCooldown cooldown(store, kind);
  // The gate for everything below: a refused take leaves the balance alone and gives the locked
  // sound and a fresh caption.
  if (!cooldown.take(now, cooldownSeconds)) {
    engine().log().info("Free reward: " + kind + " comes again in " +
                        RewardCooldown::countdownText(cooldown.secondsLeft(now, cooldownSeconds)));
    if (SoundBase* effects = SoundBase::instance(engine().world()).get()) effects->PlaybuttonLocked();
    showState();
    return false;
  }
  Balances::add(store, balanceKey, amount, balanceDefault);
  engine().log().info("Free reward: " + kind + " +" + std::to_string(amount) + " " + balanceKey);
  GainPopup::announce(engine().world(), balanceKey, amount);
  playRewardSound(engine().world(), sound);
  showState();
  if (closeWhenPaid) closeWhenPaid->setActive(false);
  return true;
}

void FreeReward::playRewardSound(World& world, const std::shared_ptr<AudioClip>& clip) {
  if (SoundBase* effects = SoundBase::instance(world).get()) {
    if (clip) {
      effects->SoundPlay(clip);
    } else {
      // A reward without its own clip falls back to the effect player's coin sound; the music
      // manager path below has no such fallback and stays silent.
      effects->SoundPlay(effects->coinWinRVSound);
    }
    // Ends here so that the sound is not played a second time through the music manager.
    return;
  }
  if (!clip) return;
  if (AudioManager* music = AudioManager::Instance(world)) music->PlayEffect(clip);
}

std::string FreeReward::waitText(const Component& on, double secondsLeft) {
  return on.engine().localization().term(kWaitTerm, {RewardCooldown::countdownText(secondsLeft)});
}

void FreeReward::showState() {
  if (!label) return;
  const double left = secondsLeft();
  if (left > 0) requestFrameIn(untilNextWholeSecond(left, true), true);
  std::string text =
      left > 0 ? waitText(*this, left) : engine().localization().term(readyTerm, {std::to_string(amount)});
  // This runs on every update, so the label is touched just when its caption differs.
  if (label->text() != text) label->setText(std::move(text));
}

void FreeReward::declare(Declaration<FreeReward>& d) {
  d.field(UNVEIL_MEMBER(kind));
  d.field(UNVEIL_MEMBER(balanceKey));
  d.field(UNVEIL_MEMBER(balanceDefault)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(amount)).range(1, 100);
  d.field(UNVEIL_MEMBER(cooldownSeconds)).range(10, 86400);
  d.ref(UNVEIL_MEMBER(label));
  d.field(UNVEIL_MEMBER(readyTerm));
  d.field(UNVEIL_MEMBER(sound));
  d.ref(UNVEIL_MEMBER(closeWhenPaid));
  d.op("Claim", [](FreeReward& self) { self.Claim(); });
}

UNVEIL_REGISTER_COMPONENT(FreeReward)

}  // namespace unveil::game
