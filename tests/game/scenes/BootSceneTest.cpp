#include <gtest/gtest.h>

#include "game/scenes/GameScenes.hpp"
#include "platform/settings/Settings.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

class BootTest : public testing::EngineTest {};

TEST_F(BootTest, TheBootSceneMovesToBuildIndexOneAfterTwoAndAHalfSeconds) {
  world().registerScene("Boot", buildBootScene);
  world().registerScene("Next", [](World& w) { w.createObject("NextScreen"); });
  world().loadScene(0);
  frames(1);
  engine->advance(2.5 - 2.0 / 60);
  EXPECT_EQ(world().activeScene(), "Boot");
  engine->advance(2.0 / 60 + 1.0 / 60);
  EXPECT_EQ(world().activeScene(), "Next");
  EXPECT_NE(world().find("NextScreen"), nullptr);
}

// The wait is a scene value: a designer's [GameLoad] delay is the one the boot screen keeps.
class BootDelayTest : public testing::EngineTest {
 protected:
  BootDelayTest() : testing::EngineTest(withDelayOfOneSecond()) {}
  static EngineConfig withDelayOfOneSecond() {
    EngineConfig config = testing::quietConfig();
    std::vector<std::string> errors;
    config.settings = std::make_shared<Settings>(*Settings::parse("[GameLoad]\ndelay = 1\n", "test.toml", nullptr, errors));
    return config;
  }
};

TEST_F(BootDelayTest, TheBootSceneWaitsTheDelayTheSettingsGive) {
  world().registerScene("Boot", buildBootScene);
  world().registerScene("Next", [](World& w) { w.createObject("NextScreen"); });
  world().loadScene(0);
  frames(1);
  engine->advance(1.0 - 2.0 / 60);
  EXPECT_EQ(world().activeScene(), "Boot");
  engine->advance(3.0 / 60);
  EXPECT_EQ(world().activeScene(), "Next");
}

}  // namespace
}  // namespace unveil::game
