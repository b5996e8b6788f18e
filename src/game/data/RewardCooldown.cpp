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

// Seconds to the millisecond as a decimal string: past 2038 they no longer fit the store's
// integers. Anything else under the key (a damaged or hand-edited store) reads as no reward
// taken yet.
std::optional<double> RewardCooldown::takenAt() const {
  if (!store_.isString(key_)) return std::nullopt;
  const std::string text = store_.getString(key_);
  double seconds = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
  if (error != std::errc() || rest != end || text.empty() || !std::isfinite(seconds)) return std::nullopt;
  return seconds;
}

bool RewardCooldown::take(double now, double cooldown) {
  if (!ready(now, cooldown)) return false;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", now);
  store_.setString(key_, text);
  return true;
}

}  // namespace unveil::game
