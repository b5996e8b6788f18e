#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/data/Balances.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class AudioClip;
class ScreenObject;
class Text;
class World;
}  // namespace unveil

namespace unveil::game {

// A control that gives a free reward at once: `amount` added to the balance under `balanceKey`,
// with the reward sound and a "+N" beside that balance. Each kind of reward waits
// `cooldownSeconds` of real time before it can be taken again, kept in the store
// (RewardCooldown), shared by every control of the same kind in both lines. While it waits the
// label counts the time down and a press pays nothing.
class FreeReward : public Component {
  UNVEIL_COMPONENT(FreeReward)

 public:
  // Asks for a frame at each visible change of its countdown.
  FreeReward() { setPace(Pace::OnChange); }
  static constexpr std::string_view kWaitTerm = "FREE_REWARD_WAIT_TEXT";

  std::string kind = "FreeKey";
  std::string balanceKey{Balances::kKeys};
  // What the balance reads as while the store has none (the single-screen line's starting keys).
  int balanceDefault = 0;
  int amount = 1;
  float cooldownSeconds = 600;
  // Its caption: the term `readyTerm` (with the amount for {0}) while the reward can be taken,
  // the time left while it waits.
  Ref<Text> label;
  std::string readyTerm = "FREE_KEY_TEXT";
  std::shared_ptr<AudioClip> sound;
  // A window to close once the reward is paid (the way on is then open); none: nothing closes.
  Ref<ScreenObject> closeWhenPaid;

  // Pays the reward when it is ready; says whether it did.
  bool Claim();
  double secondsLeft() const;

  // The reward sound through the line's effect player: the single-screen one where it runs,
  // otherwise the music manager's effects.
  static void playRewardSound(World& world, const std::shared_ptr<AudioClip>& clip);
  // The caption of a reward control that waits `secondsLeft`, in the interface language.
  static std::string waitText(const Component& on, double secondsLeft);

 protected:
  void onEnable() override { showState(); }
  void update() override { showState(); }

 private:
  void showState();
};

}  // namespace unveil::game
