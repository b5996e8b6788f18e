#include <gtest/gtest.h>

#include "platform/core/ScreenObject.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/store/PlayerStore.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

// A designer edits a scene file while the game runs: the scene is built again from it, the
// store and the run go on, and a broken edit leaves the scene on screen as it was.
TEST(SceneWatchTest, AnEditedSceneFileReloadsAndABrokenEditKeepsTheScene) {
  testing::TempDir overlay;
  auto write = [&](float x) {
    overlay.write("scenes/Menu.toml", "[[object]]\npath = \"Play\"\nat = [" + std::to_string(x) + ", 0]\nImage = {}\n");
  };
  write(100);
  EngineConfig config = testing::quietConfig();
  config.resourceRoots = {overlay.path().string()};
  Engine engine(config);
  std::vector<std::string> errors;
  ASSERT_TRUE(engine.registerSceneFiles({"Menu"}, errors)) << errors.front();
  engine.world().loadScene("Menu");
  engine.runFrames(1);
  engine.store().setInt("CurrentIP", 42);
  EXPECT_FALSE(engine.reloadChangedScene()) << "nothing changed yet";

  write(250);
  EXPECT_TRUE(engine.reloadChangedScene());
  engine.runFrames(1);
  ASSERT_TRUE(engine.world().find("Play"));
  EXPECT_EQ(engine.world().find("Play")->transform().position.x, 250);
  EXPECT_EQ(engine.world().findAll("Play").size(), 1u) << "the old scene's objects are gone";
  EXPECT_EQ(engine.store().getInt("CurrentIP", 0), 42);

  engine.log().takeCaptured();
  overlay.write("scenes/Menu.toml", "[[object]]\npath = \"Play\"\nImage = { colour = \"#fff\" }\n");
  EXPECT_FALSE(engine.reloadChangedScene());
  engine.runFrames(1);
  const auto logged = testing::takeLogTexts(engine);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front(), "scenes/Menu.toml:3: Play: Image has no field colour");
  EXPECT_EQ(engine.world().find("Play")->transform().position.x, 250) << "the last good scene stays";
}

}  // namespace
}  // namespace unveil
