#include "game/data/RewardCooldown.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

double RewardCooldown::secondsLeft(std::optional<double> takenAt, double now, double cooldown) {
  if (!takenAt || !(cooldown > 0)) return 0;
  return std::clamp(*takenAt + cooldown - now, 0.0, cooldown);
}

std::string RewardCooldown::countdownText(double seconds) {
  const long long whole = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
  const long long hours = whole / 3600;
  const long long minutes = whole / 60 % 60;
  const long long secs = whole % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, secs);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, secs);
  }
  return text;
}

RewardCooldown::RewardCooldown(PlayerStore& store, std::string_view kind)
    : store_(store), key_(std::string(kKeyPrefix) + std::string(kind)) {}

// Whole seconds as a decimal string: past 2038 they no longer fit the store's integers. Anything
// else under the key (a damaged or hand-edited store) reads as no reward taken yet.
std::optional<double> RewardCooldown::takenAt() const {
  if (!store_.isString(key_)) return std::nullopt;
  const std::string text = store_.getString(key_);
  long long seconds = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, seconds);
  if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
  return static_cast<double>(seconds);
}

bool RewardCooldown::take(double now, double cooldown) {
  if (!ready(now, cooldown)) return false;
  store_.setString(key_, std::to_string(static_cast<long long>(std::floor(now))));
  return true;
}

}  // namespace unveil::game
