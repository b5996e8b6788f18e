#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Text;
}

namespace unveil::game {

class GameController;

// A pickable element of the game panel that stays for a while and then removes itself. Picking
// it up names the advertisement it stands for in the debug log, pays its free reward at once
// (free IP, a free key, boosted answers, or the exchanger's keys) with the reward sound and a "+N"
// by the balance, and removes it. Each type waits its cool-down (real time, kept in the store,
// the free key's shared with the other line's); meanwhile the power-up shows the time left on
// `countdownText` and a pickup pays nothing and leaves it where it is.
class PowerUp : public Component {
  UNVEIL_COMPONENT(PowerUp)

 public:
  // Asks for a frame at each visible change of its countdown.
  PowerUp() { setPace(Pace::OnChange); }
  enum class Type { IPBooster = 0, FreeKey = 1, FreeIP = 2, Exchanger = 3 };

  static constexpr float kRemoveDelay = 0.5f;
  static constexpr float kPickupDelay = 0.1f;

  // The tag of the boosted answers' "+N" (GainPopup): they are no stored balance.
  static constexpr std::string_view kBoostedAnswers = "BoostedAnswers";

  float removeAfter = 10;
  Type powerUpType = Type::FreeIP;
  // IP, keys or boosted answers given by one pickup.
  int rewardAmount = 1;
  float cooldownSeconds = 600;
  Ref<Text> countdownText;

  // Destroys the power-up's object 0.5 s from now.
  void Remove();
  // Logs the advertisement line of its type; when its reward is ready, pays it and destroys the
  // object 0.1 s from now. Says whether it paid.
  bool Pickup();
  double secondsLeft() const;

  static std::string_view adLine(Type type);
  static std::string_view nameOf(Type type);
  static std::optional<Type> typeNamed(std::string_view name);

  const GameController* controller() const { return gameController.get(); }

 protected:
  void onStart() override;
  void onEnable() override;
  void update() override { showCountdown(); }

 private:
  void pay(GameController& gc);
  void showCountdown();
  void scheduleRemove(double dueAt);
  void scheduleDestroy(double dueAt);

  Ref<GameController> gameController;
  // Game-clock times of what is pending. Delayed calls end when the panel is hidden, so they
  // are scheduled again from these when it shows again.
  std::optional<double> removeDue_;
  std::optional<double> destroyDue_;
};

}  // namespace unveil::game
