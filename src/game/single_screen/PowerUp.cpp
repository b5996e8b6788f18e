/*
 * Runs a timed pickup from its start to its destruction. Starting it sets a removal time on the
 * game clock; a pickup asks the stored cool-down of its type, pays through the controller and
 * brings the destruction forward. Both ends meet in scheduleDestroy, and destroyDue_ marks a
 * power-up that is already leaving, which blocks further pickups and hides the countdown.
 * Cool-downs run on wall time, while the removal and destruction delays run on game time.
 */
#include "game/single_screen/PowerUp.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "game/audio/SoundBase.hpp"
#include "game/data/Balances.hpp"
#include "game/data/RewardCooldown.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/ui/FreeReward.hpp"
#include "game/ui/GainPopup.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

// The names stand in the order of the enum's values, 0 to 3, so a new type has to be added at the
// same place in both.
template <>
struct EnumNames<game::PowerUp::Type> {
  static constexpr std::string_view names[] = {"IPBooster", "FreeKey", "FreeIP", "Exchanger"};
};

}  // namespace unveil

namespace unveil::game {

namespace {

constexpr std::array<std::pair<PowerUp::Type, std::string_view>, 4> kTypeNames{{
    {PowerUp::Type::IPBooster, "IPBooster"},
    {PowerUp::Type::FreeKey, "FreeKey"},
    {PowerUp::Type::FreeIP, "FreeIP"},
    {PowerUp::Type::Exchanger, "Exchanger"},
}};

}  // namespace

std::string_view PowerUp::adLine(Type type) {
  switch (type) {
    case Type::FreeIP: return "SHOW AD FOR FREE IP";
    case Type::FreeKey: return "SHOW AD FOR FREE KEYS";
    case Type::IPBooster:
    case Type::Exchanger: break;
  }
  return "SHOW AD FOR FREE BOOSTER";
}

// The name also selects the type's cool-down entry in the store, so changing one would separate it
// from a wait already under way.
std::string_view PowerUp::nameOf(Type type) {
  for (const auto& [t, name] : kTypeNames) {
    if (t == type) return name;
  }
  return "FreeIP";
}

std::optional<PowerUp::Type> PowerUp::typeNamed(std::string_view name) {
  for (const auto& [t, n] : kTypeNames) {
    if (n == name) return t;
  }
  return std::nullopt;
}

void PowerUp::onStart() {
  gameController = object().world().findComponent<GameController>(true);
  scheduleRemove(engine().clock().time + removeAfter);
}

// The first enabling comes before onStart has set any time, so there is nothing to restore. Later,
// a removal due at 110 waits 3 more seconds if the panel returns at 107, and none if it returns at
// 115.
void PowerUp::onEnable() {
  if (!started()) return;
  if (removeDue_) scheduleRemove(*removeDue_);
  if (destroyDue_) scheduleDestroy(*destroyDue_);
}

void PowerUp::Remove() { scheduleDestroy(engine().clock().time + kRemoveDelay); }

bool PowerUp::Pickup() {
  engine().log().info(adLine(powerUpType));
  GameController* gc = gameController.get();
  // Checked before the cool-down is taken, so a pickup that cannot pay does not use it up.
  if (!gc || destroyDue_) return false;
  if (!RewardCooldown(engine().store(), nameOf(powerUpType)).take(engine().clock().wallTime(), cooldownSeconds)) {
    if (SoundBase* effects = SoundBase::instance(engine().world()).get()) effects->PlaybuttonLocked();
    showCountdown();
    return false;
  }
  pay(*gc);
  FreeReward::playRewardSound(engine().world(), nullptr);
  scheduleDestroy(engine().clock().time + kPickupDelay);
  return true;
}

void PowerUp::pay(GameController& gc) {
  World& world = engine().world();
  switch (powerUpType) {
    case Type::FreeIP:
      gc.ChangeIP(rewardAmount);
      GainPopup::announce(world, gc.ref_playerIP, rewardAmount);
      break;
    case Type::FreeKey:
    case Type::Exchanger:
      gc.ChangeKeys(rewardAmount);
      GainPopup::announce(world, gc.ref_playerKeys, rewardAmount);
      break;
    case Type::IPBooster:
      gc.isIPBooster = true;
      // A negative counter counts as 0: with a reward of 2, a counter of -3 becomes 2 and one of 5
      // becomes 7.
      gc.BoosterCounter = Balances::saturatingAdd(std::max(gc.BoosterCounter, 0), rewardAmount);
      if (gc.BoosterIcon) gc.BoosterIcon->setActive(true);
      GainPopup::announce(world, kBoostedAnswers, rewardAmount);
      break;
  }
}

double PowerUp::secondsLeft() const {
  return RewardCooldown(engine().store(), nameOf(powerUpType))
      .secondsLeft(engine().clock().wallTime(), cooldownSeconds);
}

void PowerUp::showCountdown() {
  if (!countdownText) return;
  const double left = secondsLeft();
  // A paid pickup has just begun a new cool-down, but its countdown stays hidden while the object
  // waits to be destroyed.
  const bool waiting = left > 0 && !destroyDue_;
  if (countdownText->object().activeSelf() != waiting) countdownText->object().setActive(waiting);
  if (!waiting) return;
  // The component gets frames on change only, so each shown countdown has to request its next one.
  requestFrameIn(untilNextWholeSecond(left, true), true);
  std::string text = RewardCooldown::countdownText(left);
  if (countdownText->text() != text) countdownText->setText(std::move(text));
}

void PowerUp::scheduleRemove(double dueAt) {
  removeDue_ = dueAt;
  cancelInvoke("Remove");
  const double wait = std::max(0.0, dueAt - engine().clock().time);
  invoke("Remove", static_cast<float>(wait), [this] {
    removeDue_.reset();
    Remove();
  });
}

// The earliest pending destruction stands: a later pickup or removal does not put it off.
void PowerUp::scheduleDestroy(double dueAt) {
  // After a pickup at 20.0 the end is due at 20.1, and a removal asking for 20.55 is ignored. If
  // the delayed call has lapsed, the new time is taken.
  if (destroyDue_ && *destroyDue_ < dueAt && isInvoking("Destroy")) return;
  destroyDue_ = dueAt;
  cancelInvoke("Destroy");
  const double wait = std::max(0.0, dueAt - engine().clock().time);
  invoke("Destroy", static_cast<float>(wait), [this] { object().destroy(); });
}

void PowerUp::declare(Declaration<PowerUp>& d) {
  d.field(UNVEIL_MEMBER(removeAfter)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(powerUpType));
  d.field(UNVEIL_MEMBER(rewardAmount)).range(1, 100);
  d.field(UNVEIL_MEMBER(cooldownSeconds)).range(10, 86400);
  d.ref(UNVEIL_MEMBER(countdownText));
  d.op("Pickup", [](PowerUp& self) { self.Pickup(); });
  d.op(UNVEIL_MEMBER(Remove));
}

UNVEIL_REGISTER_COMPONENT(PowerUp)

}  // namespace unveil::game
