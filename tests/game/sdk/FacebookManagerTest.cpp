/*
 * Checks a component that starts the social SDK with its scene, reports activations and stops the
 * game clock while the SDK covers the game. The fixture registers a scene that creates the
 * component and an empty one; load() enters either, and sdk() gives the service the tests steer
 * and question.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/TestFiles.hpp"
#include "game/sdk/FacebookManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/sdk/SocialSdk.hpp"

namespace unveil::game {
namespace {

class FacebookManagerTest : public testing::GameTest {
 protected:
  FacebookManagerTest() {
    world().registerScene("Start", [](World& w) { w.createObject("FacebookManager").add<FacebookManager>(); });
    world().registerScene("Elsewhere", [](World&) {});
  }
  void load(const char* scene) {
    world().loadScene(scene);
    frames(2);  // the SDK finishes its start-up on the frame after it began
  }
  SocialSdk& sdk() { return engine->social(); }
};

TEST_F(FacebookManagerTest, TheSdkStartsOnceARunAndEveryCopyReportsAnActivation) {
  load("Start");
  EXPECT_EQ(sdk().initCalls(), 1);
  EXPECT_TRUE(sdk().isInitialized());
  EXPECT_EQ(sdk().activations(), 1);
  load("Elsewhere");
  load("Start");
  EXPECT_EQ(sdk().initCalls(), 1);
  EXPECT_EQ(sdk().activations(), 2);
  EXPECT_EQ(world().findComponents<FacebookManager>(true).size(), 1u) << "the copy removed itself";
  EXPECT_TRUE(FacebookManager::_instance(engine->world()));
}

TEST_F(FacebookManagerTest, TheGameClockStandsStillWhileTheSdkCoversTheGame) {
  load("Start");
  int steps = 0;
  FacebookManager& any = *world().findComponent<FacebookManager>(true);
  // The counter goes in as a parameter because a coroutine keeps its parameters in its own frame;
  // a capture would sit in the temporary lambda and dangle after the first wait.
  any.startRoutine([](int& n) -> Routine {
    for (;;) {
      co_await wait(1.0);
      ++n;
    }
  }(steps));
  sdk().reportGameShown(false);
  EXPECT_EQ(engine->clock().timeScale, 0.0f);
  advance(5);
  EXPECT_EQ(steps, 0);
  sdk().reportGameShown(true);
  EXPECT_EQ(engine->clock().timeScale, 1.0f);
  // The waits end at 1.0 and 2.0 seconds; the extra 0.05 is a margin well short of a third.
  advance(2.05);
  EXPECT_EQ(steps, 2);
}

TEST_F(FacebookManagerTest, AFailedStartIsLoggedAndNoActivationIsReported) {
  // Must come before load(), which starts the SDK.
  sdk().setInitFails(true);
  load("Start");
  EXPECT_EQ(sdk().activations(), 0);
  const auto log = logTexts();
  EXPECT_NE(std::find(log.begin(), log.end(), "Failed to Initialize the Facebook SDK"), log.end());
}

}  // namespace
}  // namespace unveil::game
