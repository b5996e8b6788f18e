#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil::game {

class GameController;

// A pickable element of the game panel that stays for a while and then removes itself. Picking
// it up names the advertisement it stands for in the debug log and removes it; it gives nothing.
class PowerUp : public Component {
  UNVEIL_COMPONENT(PowerUp)

 public:
  enum class Type { IPBooster = 0, FreeKey = 1, FreeIP = 2, Exchanger = 3 };

  static constexpr float kRemoveDelay = 0.5f;
  static constexpr float kPickupDelay = 0.1f;

  float removeAfter = 10;
  Type powerUpType = Type::FreeIP;

  // Destroys the power-up's object 0.5 s from now.
  void Remove();
  // Logs the advertisement line of its type and destroys the object 0.1 s from now.
  void Pickup();

  static std::string_view adLine(Type type);
  static std::string_view nameOf(Type type);
  static std::optional<Type> typeNamed(std::string_view name);

  const GameController* controller() const { return gameController.get(); }

 protected:
  void onStart() override;
  void onEnable() override;

 private:
  void scheduleRemove(double dueAt);
  void scheduleDestroy(double dueAt);

  Ref<GameController> gameController;
  // Game-clock times of what is pending. Delayed calls end when the panel is hidden, so they
  // are scheduled again from these when it shows again.
  std::optional<double> removeDue_;
  std::optional<double> destroyDue_;
};

}  // namespace unveil::game
