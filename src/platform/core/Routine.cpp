/*
 * Decides when a suspended coroutine may go on and resumes it: step() asks waitIsOver() about the
 * wait the promise recorded when it suspended, while dueAt() turns that wait into a real-clock
 * time without resuming anything.
 */
#include "platform/core/Routine.hpp"

#include <algorithm>
#include <limits>

namespace unveil {

namespace {
// Clocks are doubles summed frame by frame: allow for the rounding of a few thousand additions.
constexpr double kClockSlack = 1e-7;
}  // namespace

bool Routine::waitIsOver(const Clock& clock) const {
  auto& p = handle_.promise();
  if (p.wait != promise_type::Wait::Start && clock.frameCount <= p.suspendedAt) return false;
  switch (p.wait) {
    case promise_type::Wait::Start: return true;
    case promise_type::Wait::GameTime: return clock.time + kClockSlack >= p.deadline;
    case promise_type::Wait::RealTime: return clock.realTime + kClockSlack >= p.deadline;
    case promise_type::Wait::NextFrame: return true;
    case promise_type::Wait::Condition: return !p.ready || p.ready();
  }
  return true;
}

double Routine::dueAt(const Clock& clock) const {
  if (done()) return std::numeric_limits<double>::infinity();
  const auto& p = handle_.promise();
  switch (p.wait) {
    case promise_type::Wait::GameTime:
      if (!(clock.timeScale > 0)) return std::numeric_limits<double>::infinity();
      // Remaining game seconds become real seconds: deadline 12 at game time 10 with scale 0.5 is
      // due 4 real seconds from now.
      return clock.realTime + std::max(0.0, p.deadline - clock.time) / clock.timeScale;
    case promise_type::Wait::RealTime: return std::max(clock.realTime, p.deadline);
    default: return clock.realTime;
  }
}

bool Routine::step(const Clock& clock) {
  if (done()) return true;
  // Set before resuming, because the next co_await in the body reads the frame count and time
  // through this pointer.
  handle_.promise().clock = &clock;
  if (!waitIsOver(clock)) return false;
  handle_.promise().ready = nullptr;
  handle_.resume();
  return handle_.done();
}

}  // namespace unveil
