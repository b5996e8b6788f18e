#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Clock.hpp"

namespace unveil {

using RoutineId = uint64_t;

struct WaitSeconds {
  double seconds = 0;
  bool realtime = false;
};
// Waits on the game clock (stopped by time scale 0).
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
// Waits on the real clock (runs on at time scale 0).
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }
struct NextFrame {};
inline NextFrame nextFrame() { return {}; }
struct WaitUntil {
  std::function<bool()> ready;
};

template <class T>
concept Completable = requires(const T& t) {
  { t.done() } -> std::convertible_to<bool>;
};

// A delayed routine: a C++20 coroutine that a component starts and owns.
//
//   Routine MyComponent::flow() { co_await wait(2.0); loadNext(); }
//
// It can wait game seconds, real seconds, the next frame, a condition, anything with a
// `done()` (a web request), or another routine.
class Routine {
 public:
  struct promise_type {
    enum class Wait { Start, GameTime, RealTime, NextFrame, Condition };

    Wait wait = Wait::Start;
    double deadline = 0;
    std::function<bool()> ready;
    uint64_t suspendedAt = 0;  // frame of the wait: a routine never resumes in the frame it waited in
    const Clock* clock = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitSeconds w) {
      wait = w.realtime ? Wait::RealTime : Wait::GameTime;
      suspendedAt = clock->frameCount;
      deadline = (w.realtime ? clock->realTime : clock->time) + w.seconds;
      return {};
    }
    std::suspend_always await_transform(NextFrame) {
      wait = Wait::NextFrame;
      suspendedAt = clock->frameCount;
      return {};
    }
    std::suspend_always await_transform(WaitUntil w) {
      wait = Wait::Condition;
      suspendedAt = clock->frameCount;
      ready = std::move(w.ready);
      return {};
    }
    template <Completable T>
    std::suspend_always await_transform(const T& t) {
      return await_transform(WaitUntil{[&t] { return static_cast<bool>(t.done()); }});
    }
    template <Completable T>
    std::suspend_always await_transform(const std::shared_ptr<T>& t) {
      return await_transform(WaitUntil{[t] { return static_cast<bool>(t->done()); }});
    }
    // A nested routine runs inline: it starts at once and is stepped by its parent's waits.
    std::suspend_always await_transform(Routine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Runs the routine up to its next wait once what it waits for is there. Returns true when it
  // has finished. `clock` gives the waits their time.
  bool step(const Clock& clock);
  // When, on the real clock, what it waits for may be there: `clock.realTime` (the next frame)
  // for the next frame, a condition or a routine it waits on; infinity when it has ended or waits
  // on a stopped game clock.
  double dueAt(const Clock& clock) const;
  // Whether it ran in the frame `clock` is in (it started, resumed or ended there).
  bool ranIn(const Clock& clock) const { return done() || handle_.promise().suspendedAt == clock.frameCount; }
  // Whether an unhandled exception ended it.
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  bool waitIsOver(const Clock& clock) const;
  Handle handle_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
  auto shared = std::make_shared<Routine>(std::move(child));
  shared->step(*clock);
  const Clock* c = clock;
  return await_transform(WaitUntil{[shared, c] { return shared->step(*c); }});
}

}  // namespace unveil
