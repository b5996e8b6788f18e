/*
 * Checks that the sound button, the stored "SoundSettings" value, the icon and the mute of two
 * sources stay in step. The stored value is 0 for on and 1 for off; the button reads it when it
 * starts and writes it on a click. Tests prepare the store and the sources first, then call
 * addButton, which runs the frame in which the button starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/audio/SoundButton.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {
namespace {

class SoundButtonTest : public testing::GameTest {
 protected:
  // The picture files have to exist before addButton loads them.
  SoundButtonTest() {
    dir.writePicture("Icons/SoundOn");
    dir.writePicture("Icons/SoundOff");
    music = &world().createObject("Music").add<AudioSource>();
    effects = &world().createObject("Effects").add<AudioSource>();
  }
  // The button as the scene holds it; it starts on the next frame.
  SoundButton& addButton(bool wired = true) {
    ScreenObject& o = world().createObject("SoundButton");
    icon = &o.createChild("SoundIcon").add<Image>();
    SoundButton& b = o.add<SoundButton>();
    // The fields are filled before the frame below, since the button applies the stored choice to
    // its icon and sources when it starts.
    if (wired) {
      b.SoundON = engine->resources().loadPicture("Icons/SoundOn");
      b.SoundOFF = engine->resources().loadPicture("Icons/SoundOff");
      b.BGAudioSrc = music;
      b.SFXAudioSrc = effects;
      b.SoundIcon = &icon->object();
    }
    frames(1);
    return b;
  }
  // The fallback of -1 tells "never stored" apart from a stored 0 or 1.
  int stored() { return engine->store().getInt("SoundSettings", -1); }

  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
  Image* icon = nullptr;
};

TEST_F(SoundButtonTest, NoStoredChoiceStartsWithSoundOn) {
  // Muted beforehand, so the unmuted state below must come from the button's start and not from
  // the source's default.
  music->setMute(true);
  SoundButton& b = addButton();
  EXPECT_TRUE(b.soundisON);
  EXPECT_FALSE(b.soundisOFF);
  EXPECT_EQ(icon->picture(), b.SoundON);
  EXPECT_FALSE(music->mute());
  EXPECT_FALSE(effects->mute());
  EXPECT_EQ(stored(), -1) << "starting writes nothing";
}

TEST_F(SoundButtonTest, AStoredOffStartsMuted) {
  engine->store().setInt("SoundSettings", 1);
  SoundButton& b = addButton();
  EXPECT_FALSE(b.soundisON);
  EXPECT_TRUE(b.soundisOFF);
  EXPECT_EQ(icon->picture(), b.SoundOFF);
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(effects->mute());
}

TEST_F(SoundButtonTest, ClicksAlternateAndStoreTheChoice) {
  SoundButton& b = addButton();
  b.ButtonClick();
  EXPECT_EQ(stored(), 1);
  EXPECT_EQ(icon->picture(), b.SoundOFF);
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(effects->mute());
  b.ButtonClick();
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(icon->picture(), b.SoundON);
  EXPECT_FALSE(music->mute());
  EXPECT_FALSE(effects->mute());
}

TEST_F(SoundButtonTest, AnUnknownStoredValueLeavesIconAndSourcesAsTheSceneSetThem) {
  // With 2 neither state is applied: the icon stays empty, and the music stays on and the effects
  // muted, as set before. The flags keep their starting values, on and not off, so the first click
  // switches to off and stores 1.
  engine->store().setInt("SoundSettings", 2);
  effects->setMute(true);
  SoundButton& b = addButton();
  EXPECT_TRUE(b.soundisON);
  EXPECT_FALSE(b.soundisOFF);
  EXPECT_EQ(icon->picture(), nullptr);
  EXPECT_FALSE(music->mute());
  EXPECT_TRUE(effects->mute());
  b.ButtonClick();
  EXPECT_EQ(stored(), 1);
  EXPECT_TRUE(music->mute());
}

TEST_F(SoundButtonTest, EqualFlagsMakeAClickDoNothing) {
  SoundButton& b = addButton();
  // Now both flags are true. A click needs exactly one of them set to know which way to switch, so
  // nothing is stored or muted.
  b.soundisOFF = true;
  b.ButtonClick();
  EXPECT_EQ(stored(), -1);
  EXPECT_FALSE(music->mute());
}

TEST_F(SoundButtonTest, AButtonWithoutIconOrSourcesStillStoresTheChoice) {
  SoundButton& b = addButton(false);
  b.ButtonClick();
  EXPECT_EQ(stored(), 1);
  b.ButtonClick();
  EXPECT_EQ(stored(), 0);
}

TEST_F(SoundButtonTest, TheChoiceIsStillThereForTheNextScreen) {
  addButton().ButtonClick();
  world().find("SoundButton")->destroy();
  frames(1);
  // Undoes the first button's mute by hand, so the mute seen at the end can come just from the new
  // button reading the store.
  music->setMute(false);
  SoundButton& again = addButton();
  EXPECT_TRUE(again.soundisOFF);
  EXPECT_TRUE(music->mute());
}

}  // namespace
}  // namespace unveil::game
