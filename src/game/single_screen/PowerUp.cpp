#include "game/single_screen/PowerUp.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "game/single_screen/GameController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil {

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

void PowerUp::onEnable() {
  if (!started()) return;
  if (removeDue_) scheduleRemove(*removeDue_);
  if (destroyDue_) scheduleDestroy(*destroyDue_);
}

void PowerUp::Remove() { scheduleDestroy(engine().clock().time + kRemoveDelay); }

void PowerUp::Pickup() {
  engine().log().info(adLine(powerUpType));
  scheduleDestroy(engine().clock().time + kPickupDelay);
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
  if (destroyDue_ && *destroyDue_ < dueAt && isInvoking("Destroy")) return;
  destroyDue_ = dueAt;
  cancelInvoke("Destroy");
  const double wait = std::max(0.0, dueAt - engine().clock().time);
  invoke("Destroy", static_cast<float>(wait), [this] { object().destroy(); });
}

void PowerUp::declare(Declaration<PowerUp>& d) {
  d.field(UNVEIL_MEMBER(removeAfter)).range(0, 1000000);
  d.field(UNVEIL_MEMBER(powerUpType));
  d.op(UNVEIL_MEMBER(Pickup));
  d.op(UNVEIL_MEMBER(Remove));
}

UNVEIL_REGISTER_COMPONENT(PowerUp)

}  // namespace unveil::game
