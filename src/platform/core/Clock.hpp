#pragma once

#include <cmath>
#include <cstdint>

namespace unveil {

// The two clocks of the frame loop. The game clock runs at the global time scale (0 stops it);
// the real clock always runs. In headless runs the caller drives both.
struct Clock {
  double time = 0;           // game seconds since start
  double deltaTime = 0;      // game seconds of this frame
  double realTime = 0;       // real seconds since start
  double realDeltaTime = 0;  // real seconds of this frame
  // Seconds since 1970 on the device's calendar clock when the real clock stood at 0; the engine
  // sets it at start. What must outlast closing the game (a reward's cool-down) counts on it.
  double wallStart = 0;
  // The device's time zone at start, in seconds east of Greenwich: what the player's local date
  // is read by (the engine sets it; a test sets both clocks to any moment and zone).
  int utcOffset = 0;
  float timeScale = 1;
  // The game in the background (its window minimised or not in focus): the game clock stands
  // still whatever the time scale, the real clock runs on.
  bool paused = false;
  int targetFrameRate = 60;
  uint64_t frameCount = 0;

  // The calendar time now, in seconds since 1970, moving with the real clock (so a headless
  // run's driven waits move it too).
  double wallTime() const { return wallStart + realTime; }
  double localWallTime() const { return wallTime() + utcOffset; }
  // Sets the calendar clock to `seconds` since 1970 (now) in the zone `offset` seconds east.
  void setWallTime(double seconds, int offset) {
    wallStart = seconds - realTime;
    utcOffset = offset;
  }
  double frameDuration() const { return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0; }
  void advance(double realSeconds) {
    realDeltaTime = realSeconds;
    realTime += realSeconds;
    deltaTime = paused ? 0.0 : realSeconds * timeScale;
    time += deltaTime;
    ++frameCount;
  }
};

// Seconds until a countdown that has `secondsLeft` to go shows its next whole number, shown rounded
// up (3.4 s left reads 4 until 3 s are left) or down; a moment past it, so a frame then sees it.
inline double untilNextWholeSecond(double secondsLeft, bool roundedUp) {
  constexpr double kPast = 0.001;
  if (!(secondsLeft > 0)) return 0;
  const double whole = roundedUp ? std::ceil(secondsLeft) - 1 : std::floor(secondsLeft);
  return secondsLeft - whole + kPast;
}

}  // namespace unveil
