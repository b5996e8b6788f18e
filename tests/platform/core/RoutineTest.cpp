/*
 * Checks when the steps of a component's coroutines run, and that they stop with their owner.
 * Runner's routines append words to a list, so the list shows which steps ran and in what order.
 * Time moves only through advance() and frames(); delayed calls and tweens are tested on the same
 * clock.
 */
#include <gtest/gtest.h>

#include "platform/core/ScreenObject.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

// Having done() is all a type needs here to be awaited.
struct Flag {
  bool value = false;
  bool done() const { return value; }
};

class Runner : public Component {
  UNVEIL_COMPONENT(Runner)

 public:
  std::vector<std::string> steps;

  Routine gameWait(double s) {
    steps.push_back("before");
    co_await wait(s);
    steps.push_back("after");
  }
  Routine realWait(double s) {
    co_await waitRealtime(s);
    steps.push_back("real");
  }
  // The routine keeps the reference across its wait, so the flag must outlive it.
  Routine untilDone(const Flag& flag) {
    co_await flag;
    steps.push_back("flag");
  }
  Routine child() {
    co_await wait(1.0);
    steps.push_back("child");
  }
  Routine parent() {
    co_await child();
    steps.push_back("parent");
  }
  // The routine stops itself while running, so the step after the next co_await must not be
  // reached.
  Routine stopsItself() {
    steps.push_back("one");
    stopAllRoutines();
    co_await nextFrame();
    steps.push_back("never");
  }
};

class RoutineTest : public testing::EngineTest {
 protected:
  // Makes the object on first use and returns the same component afterwards. The Ref turns false
  // once the object is destroyed.
  Runner& runner() {
    if (!runner_) runner_ = world().createObject("R").add<Runner>();
    return *runner_;
  }
  Ref<Runner> runner_;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOnTheGameClock) {
  runner().startRoutine(runner().gameWait(0.5));
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"before"}));
  engine->advance(0.49);
  EXPECT_EQ(runner().steps.size(), 1u);
  engine->advance(0.02);
  EXPECT_EQ(runner().steps.back(), "after");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealTimeWaits) {
  runner().startRoutine(runner().gameWait(0.2));
  runner().startRoutine(runner().realWait(0.2));
  engine->clock().timeScale = 0;
  engine->advance(1.0);
  EXPECT_EQ(runner().steps, (std::vector<std::string>{"before", "real"}));
  engine->clock().timeScale = 1;
  // None of the 0.2 s game wait was used up while time stood still, so it needs this whole step.
  engine->advance(0.25);
  EXPECT_EQ(runner().steps.back(), "after");
}

TEST_F(RoutineTest, EndsWithItsObjectAndItsRemainingStepsNeverRun) {
  Runner& r = runner();
  r.startRoutine(r.gameWait(0.1));
  r.object().setActive(false);
  engine->advance(0.5);
  // Waking the object again does not bring back a routine that ended when it was switched off.
  r.object().setActive(true);
  engine->advance(0.5);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"before"}));

  r.startRoutine(r.gameWait(0.1));
  r.object().destroy();
  engine->advance(0.5);
  EXPECT_FALSE(runner_);
}

TEST_F(RoutineTest, StoppedIndividuallyOrByItself) {
  Runner& r = runner();
  RoutineId a = r.startRoutine(r.gameWait(0.1));
  r.startRoutine(r.realWait(0.1));
  EXPECT_TRUE(r.isRoutineRunning(a));
  r.stopRoutine(a);
  EXPECT_FALSE(r.isRoutineRunning(a));
  engine->advance(0.2);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"before", "real"}));

  r.steps.clear();
  r.startRoutine(r.stopsItself());
  engine->advance(0.1);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"one"}));
}

TEST_F(RoutineTest, AwaitsAnythingThatCompletesAndNestedRoutines) {
  Flag flag;
  Runner& r = runner();
  r.startRoutine(r.untilDone(flag));
  r.startRoutine(r.parent());
  frames(3);
  EXPECT_TRUE(r.steps.empty());
  flag.value = true;
  frames(1);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"flag"}));
  engine->advance(1.0);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"flag", "child", "parent"}));
}

TEST_F(RoutineTest, DelayedCallsByNameRunOnceAndCanBeCancelled) {
  Runner& r = runner();
  int calls = 0;
  r.invoke("LoadScene", 2.5f, [&] { ++calls; });
  // Adds 100 so that a cancelled call that still ran could not pass for the expected one.
  r.invoke("Other", 1.0f, [&] { calls += 100; });
  r.cancelInvoke("Other");
  EXPECT_TRUE(r.isInvoking("LoadScene"));
  engine->advance(2.4);
  EXPECT_EQ(calls, 0);
  engine->advance(0.2);
  EXPECT_EQ(calls, 1);
  engine->advance(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, TweensStartFromTheCurrentValueAndDieWithTheirOwner) {
  Runner& r = runner();
  float value = 10;
  TweenOptions delayed;
  delayed.delay = 0.5;
  tweenFloat(
      world().tweens(), r, [&] { return value; }, [&](float v) { value = v; }, 20, 1.0, delayed);
  // Half a second of delay leaves 0.5 s of the tween: 0 + 0.75 * 20 = 15. Starting from the old 10
  // would give 17.5, outside the tolerance.
  value = 0;  // read when the tween starts, after its delay
  engine->advance(1.0);
  EXPECT_NEAR(value, 15, 0.6) << "out-quad is three quarters of the way at half time";
  bool completed = false;
  TweenOptions notify;
  notify.onComplete = [&] { completed = true; };
  tweenFloat(
      world().tweens(), r, [&] { return value; }, [&](float v) { value = v; }, 100, 1.0, notify);
  // The owner goes before the second tween can finish, so the value must stay put and onComplete
  // must not be called.
  r.object().destroy();
  frames(1);
  float frozen = value;
  engine->advance(2);
  EXPECT_EQ(value, frozen);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace unveil
