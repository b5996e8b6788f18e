#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "platform/core/Component.hpp"
#include "platform/core/ScreenObject.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

// Stands for a frame that never ends (a decode stuck on the frame thread) and for a close that
// waits for ever (a worker that never finishes): SDL's quit request is never taken.
class NeverEnds : public Component {
  UNVEIL_COMPONENT(NeverEnds)

 public:
  bool inFrame = true;
  int signals = 1;

 protected:
  void update() override {
    if (raised_) return;
    raised_ = true;
    for (int i = 0; i < signals; ++i) std::raise(SIGTERM);
    if (inFrame) spin();
  }
  void onDestroy() override {
    if (!inFrame) spin();
  }

 private:
  bool raised_ = false;
  static void spin() {
    for (volatile bool forever = true; forever;) {
    }
  }
};

void runUntilStuck(bool inFrame, int signals, unsigned grace) {
  EngineConfig config = testing::quietConfig();
  config.quitGraceSeconds = grace;
  Engine engine(config);
  auto& stuck = engine.world().createObject("Stuck").add<NeverEnds>();
  stuck.inFrame = inFrame;
  stuck.signals = signals;
  engine.runFrames(2);
  engine.checkQuitRequest();
  if (engine.quitRequested()) std::fputs("quit requested\n", stderr);
}  // the engine closes: the world's objects are destroyed

// One SIGTERM ends a run that never takes its quit request, within the grace, as SIGTERM ends a
// program that does not catch it; a second one ends it at once (a grace of an hour is never
// waited for here).
TEST(QuitSignalsDeathTest, SigtermEndsARunThatNeverTakesItsQuitRequest) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runUntilStuck(true, 1, 1), ::testing::KilledBySignal(SIGTERM),
              "the run did not end within 1 s of SIGTERM; it ends now");
  EXPECT_EXIT(runUntilStuck(false, 1, 1), ::testing::KilledBySignal(SIGTERM),
              "quit requested\n.*the run did not end within 1 s of SIGTERM");
  EXPECT_EXIT(runUntilStuck(true, 2, 3600), ::testing::KilledBySignal(SIGTERM), "a second SIGTERM; the run ends now");
}

volatile std::sig_atomic_t alarmsHeard = 0;
void hearAlarm(int) { alarmsHeard = alarmsHeard + 1; }

// A program that times its own work with SIGALRM (a fuzzer's per-input time-out) keeps its alarm
// and its handler through a run that no quit signal reached, and after it.
TEST(QuitSignalsTest, AnotherUserOfTheAlarmIsLeftAlone) {
  struct sigaction mine {};
  mine.sa_handler = hearAlarm;
  sigemptyset(&mine.sa_mask);
  struct sigaction was {};
  ASSERT_EQ(sigaction(SIGALRM, &mine, &was), 0);
  alarmsHeard = 0;
  {
    EngineConfig config = testing::quietConfig();
    config.quitGraceSeconds = 1;
    Engine engine(config);
    engine.runFrames(2);
    std::raise(SIGALRM);
    EXPECT_EQ(alarmsHeard, 1) << "the alarm went to the run's grace, not to its owner";
    alarm(3600);
  }
  EXPECT_GT(alarm(0), 3500u) << "closing the run cancelled an alarm it did not set";
  struct sigaction now {};
  sigaction(SIGALRM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, &hearAlarm);
  std::raise(SIGALRM);
  EXPECT_EQ(alarmsHeard, 2);
  sigaction(SIGALRM, &was, nullptr);
}

}  // namespace
}  // namespace unveil
