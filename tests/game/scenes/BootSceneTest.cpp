#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneLibrary.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

// The shipped boot scene, read from its file, followed by a scene of the test's own.
class BootTest : public testing::EngineTest {
 protected:
  void registerBootThenNext() {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine->registerSceneFiles({"Boot"}, errors)) << errors.front();
    world().registerScene("Next", [](World& w) { w.createObject("NextScreen"); });
  }
};

TEST_F(BootTest, TheBootSceneMovesToBuildIndexOneAfterTwoAndAHalfSeconds) {
  registerBootThenNext();
  world().loadScene(0);
  frames(1);
  engine->advance(2.5 - 2.0 / 60);
  EXPECT_EQ(world().activeScene(), "Boot");
  engine->advance(2.0 / 60 + 1.0 / 60);
  EXPECT_EQ(world().activeScene(), "Next");
  EXPECT_NE(world().find("NextScreen"), nullptr);
}

// The wait is a scene value: a designer's GameLoad delay (here given for one run, as
// `--set GameLoad.delay=1` does) is the one the boot screen keeps.
TEST_F(BootTest, TheBootSceneWaitsTheDelayTheSceneValueGives) {
  std::string error;
  ASSERT_TRUE(engine->scenes().addOverride("GameLoad.delay=1", error)) << error;
  registerBootThenNext();
  world().loadScene(0);
  frames(1);
  engine->advance(1.0 - 2.0 / 60);
  EXPECT_EQ(world().activeScene(), "Boot");
  engine->advance(3.0 / 60);
  EXPECT_EQ(world().activeScene(), "Next");
}

}  // namespace
}  // namespace unveil::game
