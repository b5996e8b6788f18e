#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, OutBack };
float applyEase(Ease ease, float t);

struct TweenOptions {
  Ease ease = Ease::OutQuad;
  double delay = 0;
  bool realtime = false;
  std::function<void()> onComplete;
};

using TweenId = uint64_t;

// Tweens over a duration. Each belongs to the thing it moves and dies with it; each reads its
// starting value when it starts (after its delay), not when it is made.
class TweenManager {
 public:
  // `begin` runs when the tween starts and returns the step that applies progress 0..1 (eased).
  using Begin = std::function<std::function<void(float)>()>;

  TweenId add(const Trackable& owner, double duration, Begin begin, TweenOptions options = {});
  void cancel(TweenId id);
  void cancelOwnedBy(const Trackable& owner);
  bool isRunning(TweenId id) const;
  size_t count() const { return tweens_.size(); }
  // True when a tween moved or ended.
  bool step(const Clock& clock);
  // When the next tween moves, on the real clock: `clock.realTime` (the next frame) while one
  // runs, the end of the earliest delay while all wait, infinity when none is left.
  double nextDue(const Clock& clock) const;

 private:
  struct Entry {
    TweenId id;
    std::weak_ptr<const void> owner;
    double duration;
    double elapsed = 0;
    Begin begin;
    std::function<void(float)> apply;
    TweenOptions options;
    bool cancelled = false;
  };
  std::vector<Entry> tweens_;
  TweenId nextId_ = 1;
};

TweenId tweenFloat(TweenManager& tweens, const Trackable& owner, std::function<float()> get,
                   std::function<void(float)> set, float to, double duration, TweenOptions options = {});
TweenId tweenColor(TweenManager& tweens, const Trackable& owner, std::function<Color()> get,
                   std::function<void(Color)> set, Color to, double duration, TweenOptions options = {});
TweenId tweenVec2(TweenManager& tweens, const Trackable& owner, std::function<Vec2()> get,
                  std::function<void(Vec2)> set, Vec2 to, double duration, TweenOptions options = {});

}  // namespace unveil
