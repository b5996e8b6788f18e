/*
 * Checks that a scene load asked for by name or by index takes effect at the start of the next
 * frame, replacing the old objects except kept ones, and that unknown scenes are refused.
 */
#include <gtest/gtest.h>

#include "platform/core/ScreenObject.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

class SceneTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    world().registerScene("Boot", [](World& w) { w.createObject("BootThing"); });
    world().registerScene("Menu", [](World& w) { w.createObject("MenuThing"); });
  }
};

TEST_F(SceneTest, LoadingReplacesTheOldScenesObjectsButKeepsTheKeptOnes) {
  ASSERT_TRUE(world().loadScene("Boot"));
  frames(1);
  ScreenObject& service = world().createObject("Service");
  service.createChild("Inner").keepAcrossScenes();  // keeps its whole root
  Ref<ScreenObject> boot = world().find("BootThing");
  ASSERT_TRUE(boot);
  // Index 1 is the second scene registered in SetUp, Menu.
  ASSERT_TRUE(world().loadScene(1));
  EXPECT_TRUE(boot) << "the load happens at the start of the next frame";
  frames(1);
  EXPECT_FALSE(boot);
  EXPECT_EQ(world().activeScene(), "Menu");
  EXPECT_NE(world().find("MenuThing"), nullptr);
  EXPECT_NE(world().findPath("Service/Inner"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
  // Taking the lines empties the capture, so the count of 2 below covers just the two refused
  // loads.
  logTexts();  // start-up lines
  EXPECT_FALSE(world().loadScene("Nowhere"));
  EXPECT_FALSE(world().loadScene(7));
  EXPECT_FALSE(world().sceneLoadPending());
  auto lines = logTexts();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "scene 'Nowhere' is not in the build list");
}

}  // namespace
}  // namespace unveil
