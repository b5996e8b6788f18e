/*
 * Checks that a label takes over the font size another text settled on by best fit, converted from
 * canvas pixels to design units.
 */
#include "game/ui/FollowTextSize.hpp"

#include <gtest/gtest.h>

#include "platform/core/ScreenObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

class FollowTextSizeTest : public testing::EngineTest {};

TEST_F(FollowTextSizeTest, CopiesTheBestFitSizeInDesignUnits) {
  ScreenObject& row = world().createObject("Row");
  // With a scale of 2, the upper limit of 80 design units is 160 canvas pixels, and a resolved
  // size of 50 pixels would give the label 25.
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
  // A size of 0 would let the checks below pass without any text having been fitted.
  ASSERT_GT(canvasPixels, 0);
  EXPECT_LT(canvasPixels, 2 * 80) << "best fit shrank the caption";
  EXPECT_EQ(label.fontSize(), canvasPixels / 2);
}

}  // namespace
}  // namespace unveil::game
