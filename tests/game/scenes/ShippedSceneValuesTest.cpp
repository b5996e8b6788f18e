/*
 * Loads the single-screen scene on the shipped content and looks at the clip and picture fields
 * its components hold afterwards. A name in the scene that leads to no usable file shows up as a
 * null field.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameRigs.hpp"
#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"

namespace unveil::game {
namespace {

// Every clip and picture the shipped single-screen scene names must exist in the shipped content.
class ShippedSceneValuesTest : public ::testing::Test {
 protected:
  ShippedSceneValuesTest() : engine(testing::shippedSingleScreenEngine()) {
    engine->world().loadScene("SingleScreen");
    engine->frame(1.0 / 60);
  }
  // Clears the world while the engine is still alive; the engine itself goes only after this body
  // has run.
  ~ShippedSceneValuesTest() override { engine->world().clear(); }
  template <class T>
  T& only() {
    T* found = engine->world().findComponent<T>(true);
    EXPECT_NE(found, nullptr) << T::kTypeName;
    return *found;
  }

  std::unique_ptr<Engine> engine;
};

TEST_F(ShippedSceneValuesTest, EffectClipsLoad) {
  // Without a decoder the clips cannot load whatever the scene says, so null fields would prove
  // nothing.
  if (!engine->audio().canDecode()) GTEST_SKIP() << "no decoder for the shipped clips here";
  SoundBase& s = only<SoundBase>();
  for (const auto& clip : {s.GeneralButtonClick, s.PlayButtonClick, s.ShopButtonClick, s.TypeSound, s.button_locked,
                           s.WinSound, s.TypingSound, s.unlockSound, s.coinWinRVSound, s.pingSound}) {
    EXPECT_NE(clip, nullptr);
  }
  // The lists must be known to hold something before front() is called, which is undefined on an
  // empty vector.
  ASSERT_FALSE(s.winSound.empty());
  ASSERT_FALSE(s.loseSound.empty());
  EXPECT_NE(s.winSound.front(), nullptr);
  EXPECT_NE(s.loseSound.front(), nullptr);
}

TEST_F(ShippedSceneValuesTest, BannerAndSoundIconPicturesLoad) {
  CorrectAnswerController& banner = only<CorrectAnswerController>();
  for (const auto& picture : {banner.wrongAnswer, banner.corretAnswer, banner.doubleKill, banner.tripleKill,
                              banner.quadraKill, banner.pentaKill, banner.hexaKill}) {
    EXPECT_NE(picture, nullptr);
  }
  SoundButton& button = only<SoundButton>();
  EXPECT_NE(button.SoundON, nullptr);
  EXPECT_NE(button.SoundOFF, nullptr);
  // The same picture for both states would load well, yet the button would look alike with sound
  // on and off.
  EXPECT_NE(button.SoundON, button.SoundOFF);
}

}  // namespace
}  // namespace unveil::game
