/*
 * Moves values over time by stepping a list of entries against the clock. An added entry waits out
 * its delay; then its begin function reads the starting value and returns the setter that step
 * feeds with eased progress until it reaches 1. Cancelling, finishing and losing the owner just
 * set a flag, and flagged entries leave the list at the end of step, so indexes hold while
 * callbacks run. The helpers for floats, colours and vectors build such begin functions.
 */
#include "platform/core/Tween.hpp"

#include <algorithm>
#include <limits>

namespace unveil {

// Each curve runs from 0 to 1, but the values between may leave that range: OutBack at 0.5 gives
// about 1.09, so a setter must cope with overshoot.
float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

TweenId TweenManager::add(const Trackable& owner, double duration, Begin begin, TweenOptions options) {
  TweenId id = nextId_++;
  tweens_.push_back(Entry{id, owner.liveness(), std::max(0.0, duration), 0, std::move(begin), {}, std::move(options)});
  return id;
}

void TweenManager::cancel(TweenId id) {
  for (auto& t : tweens_) {
    if (t.id == id) t.cancelled = true;
  }
}

void TweenManager::cancelOwnedBy(const Trackable& owner) {
  auto alive = owner.liveness().lock();
  for (auto& t : tweens_) {
    if (t.owner.lock() == alive) t.cancelled = true;
  }
}

bool TweenManager::isRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Entry& t) { return t.id == id && !t.cancelled; });
}

bool TweenManager::step(const Clock& clock) {
  // Completion callbacks may add tweens: walk by index over what was there at the start.
  const size_t n = tweens_.size();
  bool moved = false;
  for (size_t i = 0; i < n; ++i) {
    if (tweens_[i].cancelled) continue;
    if (tweens_[i].owner.expired()) {
      tweens_[i].cancelled = true;
      continue;
    }
    double dt = tweens_[i].options.realtime ? clock.realDeltaTime : clock.deltaTime;
    tweens_[i].elapsed += dt;
    if (tweens_[i].elapsed < tweens_[i].options.delay) continue;
    if (!tweens_[i].apply) {
      // Begin runs from a local, and its result is stored by a fresh index, because it may add
      // tweens and so reallocate the vector.
      auto begin = std::move(tweens_[i].begin);
      auto apply = begin();
      tweens_[i].apply = std::move(apply);
      if (!tweens_[i].apply) {
        tweens_[i].cancelled = true;
        continue;
      }
    }
    moved = true;
    // The delay is part of elapsed: with delay 0.5, duration 2 and elapsed 1.5, run is 1 and
    // progress 0.5, which OutQuad turns into 0.75. A zero duration goes straight to 1 without
    // dividing.
    double run = tweens_[i].elapsed - tweens_[i].options.delay;
    float progress = tweens_[i].duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, run / tweens_[i].duration));
    tweens_[i].apply(applyEase(tweens_[i].options.ease, progress));
    if (progress >= 1.0f) {
      // Flagged before the callback, so isRunning is already false inside it.
      tweens_[i].cancelled = true;
      if (auto done = std::move(tweens_[i].options.onComplete)) done();
    }
  }
  std::erase_if(tweens_, [](const Entry& t) { return t.cancelled; });
  return moved;
}

double TweenManager::nextDue(const Clock& clock) const {
  double due = std::numeric_limits<double>::infinity();
  for (const Entry& t : tweens_) {
    if (t.cancelled || t.owner.expired()) continue;
    const double wait = std::max(0.0, t.options.delay - t.elapsed);
    if (wait <= 0) return clock.realTime;
    // Game-clock waits are converted to real time: 1 second left at time scale 0.5 is due in 2. At
    // scale 0 a waiting tween adds no deadline.
    if (t.options.realtime)
      due = std::min(due, clock.realTime + wait);
    else if (clock.timeScale > 0)
      due = std::min(due, clock.realTime + wait / clock.timeScale);
  }
  return due;
}

TweenId tweenFloat(TweenManager& tweens, const Trackable& owner, std::function<float()> get,
                   std::function<void(float)> set, float to, double duration, TweenOptions options) {
  return tweens.add(
      owner, duration,
      [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
        // Read once, when the delay is over, then held as the fixed start for the whole run.
        float from = get();
        return [set, from, to](float t) { set(lerp(from, to, t)); };
      },
      std::move(options));
}

TweenId tweenColor(TweenManager& tweens, const Trackable& owner, std::function<Color()> get,
                   std::function<void(Color)> set, Color to, double duration, TweenOptions options) {
  return tweens.add(
      owner, duration,
      [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
        Color from = get();
        return [set, from, to](float t) { set(Color::lerp(from, to, t)); };
      },
      std::move(options));
}

TweenId tweenVec2(TweenManager& tweens, const Trackable& owner, std::function<Vec2()> get,
                  std::function<void(Vec2)> set, Vec2 to, double duration, TweenOptions options) {
  return tweens.add(
      owner, duration,
      [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
        Vec2 from = get();
        return [set, from, to](float t) { set({lerp(from.x, to.x, t), lerp(from.y, to.y, t)}); };
      },
      std::move(options));
}

}  // namespace unveil
