/*
 * Shakes an answer field resting at x = 40 and follows its position and the tint of its flash
 * image frame by frame. The tests hold the shake to three things: it stays within its distance, it
 * moves sideways only, and it ends with the field exactly at rest and the flash fully clear, also
 * when it is started again or hidden halfway.
 */
#include "game/feedback/WrongAnswerShake.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/data/TestFiles.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {
namespace {

class WrongAnswerShakeTest : public testing::GameTest {
 protected:
  WrongAnswerShakeTest() {
    ScreenObject& field = world().createObject("PlayerAnswerText");
    field.transform().position = {40, 745};
    shake = &field.add<WrongAnswerShake>();
    // The flash starts with alpha 0, so any tint that watch() records comes from the shake.
    flash = &field.createChild("PlayerAnswerFlash").add<Image>(Color{0.9f, 0.3f, 0.2f, 0});
    shake->flash = flash;
    frames(1);
  }
  Vec2 at() const { return shake->object().transform().position; }
  // The widest swing away from x = 40 and the strongest tint seen over `seconds`, frame by frame.
  void watch(double seconds, float& widest, float& strongest) {
    widest = 0;
    strongest = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      frames(1);
      widest = std::max(widest, std::abs(at().x - 40));
      strongest = std::max(strongest, flash->color().a);
      EXPECT_FLOAT_EQ(at().y, 745) << "the field swings sideways only";
    }
  }

  WrongAnswerShake* shake = nullptr;
  Image* flash = nullptr;
};

TEST_F(WrongAnswerShakeTest, TheFieldSwingsAndFlashesThenRestsWhereItWas) {
  shake->Play();
  EXPECT_TRUE(shake->playing());
  float widest = 0;
  float strongest = 0;
  watch(shake->seconds + 0.1, widest, strongest);
  // Frames sample the swing and can step over its peak, so half the distance is enough from below,
  // while the full distance is a hard limit from above.
  EXPECT_GT(widest, shake->distance * 0.5f);
  EXPECT_LE(widest, shake->distance);
  EXPECT_GT(strongest, shake->flashAlpha * 0.8f);
  EXPECT_FALSE(shake->playing());
  EXPECT_EQ(at().x, 40) << "back at rest exactly";
  EXPECT_EQ(flash->color().a, 0);
}

// A wrong answer in the middle of a shake starts it again from where the field rests, not from
// where the swing had taken it.
TEST_F(WrongAnswerShakeTest, AShakeDuringAShakeStartsAgainFromTheRest) {
  shake->Play();
  // Stops at the first frame more than 5 off the rest; the limit of 60 frames keeps a field that
  // does not move from looping forever.
  for (int i = 0; i < 60 && std::abs(at().x - 40) < 5; ++i) frames(1);
  ASSERT_GT(std::abs(at().x - 40), 5) << "the field is off its rest";
  shake->Play();
  float widest = 0;
  float strongest = 0;
  watch(shake->seconds + 0.1, widest, strongest);
  EXPECT_GT(widest, shake->distance * 0.5f);
  EXPECT_EQ(at().x, 40);
  EXPECT_EQ(flash->color().a, 0);
}

TEST_F(WrongAnswerShakeTest, HidingTheFieldMidShakeLeavesItAtRest) {
  shake->Play();
  frames(5);
  shake->object().setActive(false);
  EXPECT_EQ(at().x, 40);
  EXPECT_EQ(flash->color().a, 0);
  shake->object().setActive(true);
  // Showing the field again must not resume the interrupted swing.
  frames(40);
  EXPECT_EQ(at().x, 40);
}

}  // namespace
}  // namespace unveil::game
