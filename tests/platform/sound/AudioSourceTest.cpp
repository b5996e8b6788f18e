/*
 * Drives an AudioSource inside a running engine and checks the result at the AudioDevice: how many
 * voices sound, at what level, and which clips were started. The tests share one object, its
 * source and two short clips, set the source up, move time on with engine->advance and then read
 * the source and the device side by side. Timing checks rest on the clip lengths of 0.5 and 0.1,
 * so changing a length changes what the advances below prove. takePlayed tells what was started
 * even after it has ended, while voices and playingVoices tell what sounds now.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/sound/AudioTweens.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

class AudioSourceTest : public testing::EngineTest {
 protected:
  AudioDevice& device() { return engine->audio(); }
  // Keeps the device's voice order, which the tests below rely on: the clip started by play()
  // comes first, the one-shot after it.
  std::vector<float> levels() {
    std::vector<float> out;
    for (const auto& voice : device().voices()) out.push_back(voice.level);
    return out;
  }

  // Members are initialised in the order they are declared, so object has to stay above source,
  // which is added to it.
  ScreenObject& object = world().createObject("Music");
  AudioSource& source = object.add<AudioSource>();
  std::shared_ptr<AudioClip> song = AudioClip::silent("Sound/MainSong", 0.5);
  std::shared_ptr<AudioClip> click = AudioClip::silent("Sound/Click", 0.1);
};

TEST_F(AudioSourceTest, ClipPlaysForItsLength) {
  source.setClip(song);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // 0.4 falls short of the clip's 0.5 and the next 0.2 brings the total to 0.6, so the two checks
  // stand on either side of the end.
  engine->advance(0.4);
  EXPECT_TRUE(source.isPlaying());
  engine->advance(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, AVolumeFadeMovesTheLevelHeardAndEndsWithTheSource) {
  source.setClip(song);
  // The fade outlasts the 0.5 clip, so without the loop there would be no voice left to compare at
  // half time.
  source.setLoop(true);
  source.setVolume(0.8f);
  source.play();
  tweenVolume(source, 0.0f, 1.0);
  engine->advance(0.5);
  // At half time the fade has covered 1 - 0.5 * 0.5 = 0.75 of its way, which leaves 0.8 * 0.25 =
  // 0.2.
  EXPECT_NEAR(source.volume(), 0.2f, 0.03f) << "out-quad: three quarters of the way at half time";
  ASSERT_EQ(levels().size(), 1u);
  EXPECT_NEAR(levels()[0], source.volume() * device().masterVolume(), 1e-4);
  // 1.1 has now passed, more than the fade's 1.0, so the volume must equal the target exactly.
  engine->advance(0.6);
  EXPECT_EQ(source.volume(), 0.0f);

  // Only 0.5 of this fade's 1.0 passes after the object is destroyed, so a tween count of zero
  // means it was dropped, not that it finished.
  tweenVolume(source, 1.0f, 1.0);
  object.destroy();
  engine->advance(0.5);
  EXPECT_EQ(world().tweens().count(), 0u);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  source.setClip(song);
  source.setLoop(true);
  source.play();
  engine->advance(10);
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device().playingVoices(), 0u);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  source.setClip(song);
  source.play();
  engine->advance(0.4);
  source.play();
  // 0.8 after the first play its voice would be over; only a clip begun again at 0.4 is still
  // sounding.
  engine->advance(0.4);
  EXPECT_TRUE(source.isPlaying()) << "the second play started the clip afresh";
  EXPECT_EQ(device().playingVoices(), 1u) << "and replaced the first";
  EXPECT_EQ(device().takePlayed().size(), 2u);
}

TEST_F(AudioSourceTest, VolumeMuteAndMasterApplyToWhatIsPlaying) {
  source.setClip(song);
  source.setLoop(true);
  source.setVolume(0.8f);
  source.play();
  // A one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
  source.playOneShot(click, 0.5f);
  EXPECT_EQ(levels(), (std::vector<float>{0.8f, 0.4f}));

  source.setVolume(0.5f);
  EXPECT_EQ(levels(), (std::vector<float>{0.5f, 0.25f}));
  // The master volume multiplies both voices once more: 0.5 * 0.5 = 0.25 and 0.25 * 0.5 = 0.125.
  device().setMasterVolume(0.5f);
  EXPECT_EQ(levels(), (std::vector<float>{0.25f, 0.125f}));
  EXPECT_EQ(source.outputLevel(), 0.25f);
  source.setMute(true);
  EXPECT_EQ(levels(), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_TRUE(source.isPlaying()) << "a muted source still plays, silently";
  source.setMute(false);
  EXPECT_EQ(source.outputLevel(), 0.25f);
}

TEST_F(AudioSourceTest, MutedSourceStartsSilent) {
  source.setMute(true);
  source.setClip(song);
  source.play();
  source.playOneShot(click);
  // Two zeros, not an empty list: the voices are started even though nothing is heard.
  EXPECT_EQ(levels(), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(AudioSourceTest, OneShotsLayerWithoutCountingAsPlaying) {
  source.setVolume(0.6f);
  source.playOneShot(click, 0.5f);
  source.playOneShot(click);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device().playingVoices(), 2u);

  const auto played = device().takePlayed();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "Sound/Click");
  EXPECT_TRUE(played[0].oneShot);
  // 0.6 * 0.5 = 0.3 for the first; the second gives no scale and gets the full 0.6.
  EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.6f);
  engine->advance(0.2);
  EXPECT_EQ(device().playingVoices(), 0u);
}

TEST_F(AudioSourceTest, StopEndsTheOneShotsToo) {
  source.setClip(song);
  source.play();
  source.playOneShot(click);
  // No time has passed since the click began, so it is stop() that ends it and not its length.
  source.stop();
  EXPECT_EQ(device().playingVoices(), 0u);
}

TEST_F(AudioSourceTest, NewClipStopsThePlayingOneButTheSameClipDoesNot) {
  source.setClip(song);
  source.setLoop(true);
  source.play();
  source.setClip(song);
  EXPECT_TRUE(source.isPlaying());
  source.setClip(click);
  EXPECT_FALSE(source.isPlaying());
  source.play();
  ASSERT_EQ(device().voices().size(), 1u);
  EXPECT_EQ(device().voices()[0].clip, "Sound/Click");
}

TEST_F(AudioSourceTest, NothingToPlayWithoutAClip) {
  source.play();
  source.playOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(device().takePlayed().empty());
}

// Whatever takes the source away takes its sound with it.
TEST_F(AudioSourceTest, DisablingHidingOrDestroyingSilencesTheSource) {
  struct Case {
    const char* name;
    std::function<void(ScreenObject&, AudioSource&)> takeAway;
  };
  const std::vector<Case> cases = {
      {"component disabled", [](ScreenObject&, AudioSource& s) { s.setEnabled(false); }},
      {"object hidden", [](ScreenObject& o, AudioSource&) { o.setActive(false); }},
      {"parent hidden", [](ScreenObject& o, AudioSource&) { o.parent()->setActive(false); }},
      {"component destroyed", [](ScreenObject&, AudioSource& s) { s.destroy(); }},
      {"object destroyed", [](ScreenObject& o, AudioSource&) { o.destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenObject& parent = world().createObject("Parent");
    ScreenObject& child = parent.createChild("Speaker");
    AudioSource& speaker = child.add<AudioSource>();
    speaker.setClip(song);
    speaker.setLoop(true);
    speaker.play();
    // The looping song cannot run out by itself, so its silence below has to come from takeAway.
    speaker.playOneShot(click);
    ASSERT_EQ(device().playingVoices(), 2u);
    c.takeAway(child, speaker);
    frames();
    EXPECT_EQ(device().playingVoices(), 0u);
    // takeAway may have destroyed the child and its source already, so from here on only the
    // parent is touched.
    parent.destroy();
    frames();
  }
}

TEST_F(AudioSourceTest, HiddenSourceRefusesToPlayWithAWarning) {
  source.setClip(song);
  object.setActive(false);
  // Reads off what was logged so far, so that the comparison below sees the two refusals alone.
  logTexts();
  source.play();
  source.playOneShot(click);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(device().takePlayed().empty());
  EXPECT_EQ(logTexts(),
            (std::vector<std::string>{"AudioSource: cannot play Sound/MainSong on a disabled source of Music",
                                      "AudioSource: cannot play Sound/Click on a disabled source of Music"}));
}

TEST_F(AudioSourceTest, CloneCopiesTheSettingsNotThePlayback) {
  source.setClip(song);
  source.setLoop(true);
  source.setVolume(0.3f);
  source.setMute(true);
  source.play();

  ScreenObject& copy = object.clone(nullptr);
  AudioSource* twin = copy.get<AudioSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->clip(), song);
  EXPECT_TRUE(twin->loop());
  EXPECT_FLOAT_EQ(twin->volume(), 0.3f);
  EXPECT_TRUE(twin->mute());
  EXPECT_FALSE(twin->isPlaying());
  twin->stop();
  EXPECT_TRUE(source.isPlaying()) << "stopping the copy leaves the original playing";
}

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
  for (auto [given, kept] : std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.25f, 0.25f}, {3, 1}}) {
    source.setVolume(given);
    EXPECT_FLOAT_EQ(source.volume(), kept) << given;
  }
}

}  // namespace
}  // namespace unveil
