#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unveil {
class PlayerStore;
}

namespace unveil::game {

// How often a free reward of one kind (a free key, free IP, a booster, a free unlock) may be
// taken. The time of the last one taken is kept in the store under "FreeRewardAt_" and the
// kind, as calendar seconds, so closing the game does not start the wait afresh. A clock set
// back before that time never makes the player wait longer than one cool-down.
class RewardCooldown {
 public:
  static constexpr std::string_view kKeyPrefix = "FreeRewardAt_";

  // The seconds still to wait, 0 when the reward may be taken: `cooldown` after `takenAt`,
  // never more than `cooldown` from `now`, and 0 when none was taken yet.
  static double secondsLeft(std::optional<double> takenAt, double now, double cooldown);
  // "9:58", "0:05", "1:00:00": minutes and seconds left, rounded up (a wait of 0.2 s shows
  // "0:01"), with hours in front from an hour on.
  static std::string countdownText(double seconds);

  RewardCooldown(PlayerStore& store, std::string_view kind);

  std::optional<double> takenAt() const;
  double secondsLeft(double now, double cooldown) const { return secondsLeft(takenAt(), now, cooldown); }
  bool ready(double now, double cooldown) const { return secondsLeft(now, cooldown) <= 0; }
  // Takes the reward when it is ready: stores `now` as the time it was taken and says yes;
  // otherwise changes nothing and says no.
  bool take(double now, double cooldown);

 private:
  PlayerStore& store_;
  std::string key_;
};

}  // namespace unveil::game
