/*
 * Covers the boot scene's timed change to the next scene and two small screen components, one that
 * copies a text size and one that makes an object float. Simulated time is advanced to just before
 * and just after a deadline, or frozen, so the results do not depend on real time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/GameScenes.hpp"
#include "game/ui/FollowTextSize.hpp"
#include "game/ui/WispFloater.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

class BootTest : public testing::EngineTest {};

TEST_F(BootTest, TheBootSceneMovesToBuildIndexOneAfterTwoAndAHalfSeconds) {
  // The order of registration sets the build index: Boot is 0 and Next is 1, the one the boot
  // scene moves to.
  world().registerScene("Boot", buildBootScene);
  world().registerScene("Next", [](World& w) { w.createObject("NextScreen"); });
  world().loadScene(0);
  frames(1);
  // Counting a frame as 1/60 s, the frame above and this step add up to 2.5 - 1/60 s, just short
  // of the change. The three frames below pass it by two.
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
  // Static because it runs before the fixture exists, to supply the base class with its
  // configuration.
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
  // Same reckoning as for the default wait: 1 - 1/60 s here, then 1 + 2/60 s after the next step.
  engine->advance(1.0 - 2.0 / 60);
  EXPECT_EQ(world().activeScene(), "Boot");
  engine->advance(3.0 / 60);
  EXPECT_EQ(world().activeScene(), "Next");
}

TEST_F(BootTest, FollowTextSizeCopiesTheBestFitSizeInDesignUnits) {
  ScreenObject& row = world().createObject("Row");
  row.add<Canvas>().setScaleFactor(2);  // read by the follower at its start
  Text& followed = row.createChild("Auto").add<Text>("A long caption that must shrink");
  followed.setBestFit(true);
  followed.setBestFitRange(10, 80);
  followed.object().transform().size = {200, 60};
  ScreenObject& own = row.createChild("Own");
  Text& label = own.add<Text>();
  label.setFontSize(30);
  FollowTextSize& follow = own.add<FollowTextSize>();
  frames(1);
  EXPECT_EQ(label.fontSize(), 30) << "nothing followed: unchanged";

  follow.followed = followed;
  frames(1);
  const int canvasPixels = followed.resolvedFontSize();
  ASSERT_GT(canvasPixels, 0);
  // The range is in design units, so at scale 2 its upper end is 160 canvas pixels.
  EXPECT_LT(canvasPixels, 2 * 80) << "best fit shrank the caption";
  // Integer division drops the remainder: 41 canvas pixels would give a label size of 20.
  EXPECT_EQ(label.fontSize(), canvasPixels / 2);
}

TEST_F(BootTest, WispFloaterSwingsAroundItsCentre) {
  ScreenObject& o = world().createObject("Wisp");
  o.transform().position = {100, 50};
  WispFloater& w = o.add<WispFloater>();
  w.localPosition = false;
  // Differs from the object's own position, so the check shows that the swing is centred on this
  // point.
  w.startingPosition = {300, 400};
  w.floatRangeX = 20;
  w.floatRangeY = 10;
  // With time frozen each sine is 0, which leaves the object exactly at its centre and unrotated.
  engine->clock().timeScale = 0;  // floatTime stays 0
  frames(1);
  EXPECT_NEAR(o.worldPosition().x, 300, 1e-3);
  EXPECT_NEAR(o.worldPosition().y, 400, 1e-3);
  EXPECT_NEAR(o.transform().rotation, 0, 1e-6);
  engine->clock().timeScale = 1;
  engine->advance(0.5);
  // Uses the component's own time, so the check does not depend on how the half second is split
  // into frames. At t = 0.5, x would be 300 + sin(2.5) * 20, about 312, and y 400 + sin(4) * 10,
  // about 392.4.
  const float t = w.floatTime();
  EXPECT_NEAR(o.worldPosition().x, 300 + std::sin(t * 5) * 20, 1e-2);
  EXPECT_NEAR(o.worldPosition().y, 400 + std::sin(t * 8) * 10, 1e-2);
  EXPECT_NEAR(o.transform().rotation, std::sin(5 * t), 1e-4);
}

}  // namespace
}  // namespace unveil::game
