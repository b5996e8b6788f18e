/*
 * Checks that a floating object swings around its given centre, with sine waves driven by its own
 * float time.
 */
#include "game/ui/WispFloater.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ScreenObject.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

class WispFloaterTest : public testing::EngineTest {};

TEST_F(WispFloaterTest, SwingsAroundItsCentre) {
  ScreenObject& o = world().createObject("Wisp");
  // Away from the centre on purpose: the first frame must move the object to startingPosition.
  o.transform().position = {100, 50};
  WispFloater& w = o.add<WispFloater>();
  w.localPosition = false;
  w.startingPosition = {300, 400};
  w.floatRangeX = 20;
  w.floatRangeY = 10;
  engine->clock().timeScale = 0;  // floatTime stays 0
  frames(1);
  EXPECT_NEAR(o.worldPosition().x, 300, 1e-3);
  EXPECT_NEAR(o.worldPosition().y, 400, 1e-3);
  EXPECT_NEAR(o.transform().rotation, 0, 1e-6);
  engine->clock().timeScale = 1;
  engine->advance(0.5);
  // Taken from the component so both sides use the same time. At t = 0.5, x would be 300 +
  // sin(2.5) * 20, about 312.
  const float t = w.floatTime();
  EXPECT_NEAR(o.worldPosition().x, 300 + std::sin(t * 5) * 20, 1e-2);
  EXPECT_NEAR(o.worldPosition().y, 400 + std::sin(t * 8) * 10, 1e-2);
  EXPECT_NEAR(o.transform().rotation, std::sin(5 * t), 1e-4);
}

}  // namespace
}  // namespace unveil::game
