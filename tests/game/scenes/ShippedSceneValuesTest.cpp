#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"
#include "game/data/TestFiles.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/settings/Settings.hpp"

namespace unveil::game {
namespace {

// Every clip and picture the shipped settings name must exist in the shipped content.
class ShippedSceneValuesTest : public testing::GameTest {
 protected:
  ShippedSceneValuesTest() {
    std::ifstream in(std::string(UNVEIL_SOURCE_RESOURCES) + "/settings.toml");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> errors;
    auto parsed = Settings::parse(text, "settings.toml", nullptr, errors);
    if (!parsed) throw std::runtime_error(errors.empty() ? "settings.toml" : errors.front());
    settings = std::move(*parsed);
  }
  Settings settings;
};

TEST_F(ShippedSceneValuesTest, EffectClipsLoad) {
  if (!engine->audio().canDecode()) GTEST_SKIP() << "no decoder for the shipped clips here";
  SoundBase& s = world().createObject("SoundBase").add<SoundBase>();
  s.LoadClips(settings, engine->resources());
  for (const auto& clip : {s.GeneralButtonClick, s.PlayButtonClick, s.ShopButtonClick, s.TypeSound, s.button_locked,
                           s.WinSound, s.TypingSound, s.unlockSound, s.coinWinRVSound, s.pingSound}) {
    EXPECT_NE(clip, nullptr);
  }
  ASSERT_FALSE(s.winSound.empty());
  ASSERT_FALSE(s.loseSound.empty());
  EXPECT_NE(s.winSound.front(), nullptr);
  EXPECT_NE(s.loseSound.front(), nullptr);
}

TEST_F(ShippedSceneValuesTest, BannerAndSoundIconPicturesLoad) {
  CorrectAnswerController& banner = world().createObject("WinWindow").add<CorrectAnswerController>();
  banner.LoadPictures(settings, engine->resources());
  for (const auto& picture : {banner.wrongAnswer, banner.corretAnswer, banner.doubleKill, banner.tripleKill,
                              banner.quadraKill, banner.pentaKill, banner.hexaKill}) {
    EXPECT_NE(picture, nullptr);
  }
  SoundButton& button = world().createObject("SoundButton").add<SoundButton>();
  button.LoadIcons(settings, engine->resources());
  EXPECT_NE(button.SoundON, nullptr);
  EXPECT_NE(button.SoundOFF, nullptr);
  EXPECT_NE(button.SoundON, button.SoundOFF);
}

}  // namespace
}  // namespace unveil::game
