/*
 * Builds every scene of the build list in turn, two frames each, and fails on any log line above
 * Info. The whole round runs twice, each time on a new engine, so nothing the first player stored
 * reaches the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

// Every scene of the shipped build list reads from its file and builds without a warning, for
// a new player and for a known one.
TEST(ShippedScenesTest, EverySceneOfTheBuildListLoadsCleanly) {
  for (const bool known : {false, true}) {
    EngineConfig config = unveil::testing::quietConfig();
    config.settings = unveil::testing::shippedSettings();
    Engine engine(config);
    // Must be stored before the scenes load, as they build differently for a player past
    // onboarding.
    if (known) engine.store().setInt("isOnBoarding", 1);
    std::vector<std::string> errors;
    ASSERT_TRUE(registerGameScenes(engine, errors)) << errors.front();
    ASSERT_TRUE(engine.checkSceneFiles(errors)) << errors.front();
    const auto scenes = engine.settings().getStringList("Build", "scenes");
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
      // Drops the lines logged by the registration or the previous scene, so a warning is blamed
      // on the scene that caused it.
      engine.log().takeCaptured();
      ASSERT_TRUE(engine.world().loadScene(scene)) << scene;
      engine.runFrames(2);
      EXPECT_EQ(engine.world().activeScene(), scene);
      EXPECT_FALSE(engine.world().roots().empty()) << scene;
      for (const LogLine& line : engine.log().takeCaptured()) {
        EXPECT_EQ(line.level, LogLevel::Info) << scene << (known ? " (known player): " : ": ") << line.text;
      }
    }
    engine.world().clear();
  }
}

}  // namespace
}  // namespace unveil::game
