#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/Tween.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Moves something every frame, as an animation does: paced every frame by default.
class Spinner : public Component {
  UNVEIL_COMPONENT(Spinner)

 public:
  float angle = 0;

 protected:
  void update() override { angle += 1; }
};

// Shows a countdown in whole seconds rounded up, and asks for a frame at its next number.
class Countdown : public Component {
  UNVEIL_COMPONENT(Countdown)

 public:
  Countdown() { setPace(Pace::OnChange); }
  double endsAt = 0;
  std::string shown;

 protected:
  void update() override {
    const double left = std::max(0.0, endsAt - object().world().clock().realTime);
    shown = std::to_string(static_cast<long long>(std::ceil(left)));
    if (left > 0) requestFrameIn(untilNextWholeSecond(left, true), true);
  }
};

// Catches up with what changed elsewhere each frame, and asks for nothing.
class Follower : public Component {
  UNVEIL_COMPONENT(Follower)

 public:
  Follower() { setPace(Pace::OnChange); }
  int seen = 0;

 protected:
  void update() override { ++seen; }
};

class Waiter : public Component {
  UNVEIL_COMPONENT(Waiter)

 public:
  bool woke = false;
  Routine waitFor(double seconds) {
    co_await wait(seconds);
    woke = true;
  }
  Routine waitForRealtime(double seconds) {
    co_await waitRealtime(seconds);
    woke = true;
  }
};

// When the frame after the settled screen is due, as seconds after the moment the case was set up.
struct WakeCase {
  std::string name;
  std::function<void(Engine&)> setUp;
  double dueAfter;  // 0: the next frame at the target rate; kNever: not before an input
};

class FrameWakeTest : public testing::EngineTest {
 protected:
  double secondsUntilDue() { return engine->nextFrameDue() - engine->clock().realTime; }
};

TEST_F(FrameWakeTest, TheNextFrameIsDueAtTheFirstDeadlineTheGameKnowsOf) {
  const std::vector<WakeCase> cases = {
      {"nothing moves", [](Engine& e) { e.world().createObject("Still"); }, kNever},
      {"a component that only follows changes", [](Engine& e) { e.world().createObject("F").add<Follower>(); }, kNever},
      {"an animating component", [](Engine& e) { e.world().createObject("S").add<Spinner>(); }, 0},
      {"a tween running",
       [](Engine& e) {
         ScreenObject& o = e.world().createObject("Faded");
         tweenFloat(
             e.world().tweens(), o, [] { return 0.0f; }, [](float) {}, 1, 5.0);
       },
       0},
      {"a tween waiting out its delay of 1.5 s",
       [](Engine& e) {
         ScreenObject& o = e.world().createObject("Later");
         TweenOptions later;
         later.delay = 1.5;
         tweenFloat(
             e.world().tweens(), o, [] { return 0.0f; }, [](float) {}, 1, 1.0, later);
       },
       1.5},
      {"a routine waiting 2 s",
       [](Engine& e) {
         Waiter* w = &e.world().createObject("W").add<Waiter>();
         w->startRoutine(w->waitFor(2));
       },
       2},
      {"a routine waiting 2 s at half speed",
       [](Engine& e) {
         e.clock().timeScale = 0.5f;
         Waiter* w = &e.world().createObject("W").add<Waiter>();
         w->startRoutine(w->waitFor(2));
       },
       4},
      {"a routine waiting on a stopped game clock",
       [](Engine& e) {
         e.clock().timeScale = 0;
         Waiter* w = &e.world().createObject("W").add<Waiter>();
         w->startRoutine(w->waitFor(2));
       },
       kNever},
      {"a routine waiting 1 s of real time while the game clock stands",
       [](Engine& e) {
         e.clock().timeScale = 0;
         Waiter* w = &e.world().createObject("W").add<Waiter>();
         w->startRoutine(w->waitForRealtime(1));
       },
       1},
      {"a delayed call in 3 s",
       [](Engine& e) {
         Follower* f = &e.world().createObject("F").add<Follower>();
         f->invoke("Later", 3, [] {});
       },
       3},
      {"a countdown of 5.4 s shown in whole seconds",
       [](Engine& e) {
         Countdown* c = &e.world().createObject("C").add<Countdown>();
         c->endsAt = e.clock().realTime + 5.4;
       },
       0.4},
  };
  for (const WakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine = std::make_unique<Engine>(testing::quietConfig());
    const double setUpAt = engine->clock().realTime;
    c.setUp(*engine);
    // The frame that starts it and the one that settles what it changed.
    engine->runFrames(3);
    const double due = engine->nextFrameDue();
    if (c.dueAfter == kNever) {
      EXPECT_EQ(due, kNever);
    } else if (c.dueAfter == 0) {
      EXPECT_DOUBLE_EQ(due, engine->clock().realTime);
    } else {
      EXPECT_NEAR(due - setUpAt, c.dueAfter, 0.002);
    }
  }
}

TEST_F(FrameWakeTest, ARoutineWokenAtItsDeadlineRunsThenTheScreenSleepsAgain) {
  Waiter* w = &world().createObject("W").add<Waiter>();
  w->startRoutine(w->waitFor(2));
  engine->runFrames(3);
  // The loop sleeps through to the deadline: one frame of that length wakes the routine.
  engine->frame(secondsUntilDue());
  EXPECT_TRUE(w->woke);
  // What it changed is settled in the next frame; then nothing is due.
  EXPECT_DOUBLE_EQ(secondsUntilDue(), 0);
  engine->runFrames(1);
  EXPECT_EQ(secondsUntilDue(), kNever);
}

TEST_F(FrameWakeTest, ACountdownGetsAFrameAtEachNewNumberAndNoneAfterItsEnd) {
  Countdown* c = &world().createObject("C").add<Countdown>();
  c->endsAt = engine->clock().realTime + 3.5;
  engine->runFrames(2);
  std::vector<std::string> shown = {c->shown};
  int frames = 0;
  for (double wait = secondsUntilDue(); wait != kNever && frames < 20; wait = secondsUntilDue(), ++frames) {
    engine->frame(std::max(wait, engine->drivenStep()));
    if (c->shown != shown.back()) shown.push_back(c->shown);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
  // A frame for each number and one to settle the last: not one a frame.
  EXPECT_LE(frames, 6);
}

TEST_F(FrameWakeTest, AnInputEventWakesTheWaitAndMakesTheNextFrameDue) {
  world().createObject("Still");
  engine->runFrames(3);
  ASSERT_EQ(secondsUntilDue(), kNever);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  ASSERT_EQ(SDL_PushEvent(&motion), 1);
  // Queued already: the wait ends at once, however long it was to be.
  EXPECT_TRUE(engine->waitForInput(30));
  EXPECT_TRUE(engine->pumpWindowEvents());
  EXPECT_DOUBLE_EQ(secondsUntilDue(), 0);
  engine->runFrames(2);
  EXPECT_EQ(secondsUntilDue(), kNever);
}

}  // namespace
}  // namespace unveil
