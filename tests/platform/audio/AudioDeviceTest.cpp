/*
 * Exercises the audio device where nothing reaches a sound card. Playing time comes from a clip's
 * length and the seconds passed to update(), so no test here waits on the wall clock. The first
 * tests each build a device of their own and look at why it is silent and what it keeps of a
 * decoded clip; the later ones share a fixture whose clips have a length only. play() hands back a
 * voice id that the other calls take, and 0 means the sound was not started. Results are also read
 * from captured log lines and from the record of plays.
 */
#include <gtest/gtest.h>
#include <cstdlib>

#include <cmath>

#include <SDL.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundFiles.hpp"
#include "platform/log/Log.hpp"

namespace unveil {
namespace {

LogOptions quiet() { return LogOptions{.console = false, .filePath = {}, .capture = 10000}; }

// Copies the text of Info lines only, in captured order, so a line of another level does not upset
// the tests that expect exactly one.
std::vector<std::string> infoLines(Log& log) {
  std::vector<std::string> out;
  for (const auto& line : log.allCaptured()) {
    if (line.level == LogLevel::Info) out.push_back(line.text);
  }
  return out;
}

// As on a machine without a sound card (the test runner sets the same).
TEST(AudioDeviceBackend, FallsBackToSilentWithOneInformationLine) {
  // Has to come before the device is built: SDL reads the variable when its audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log(quiet());
  AudioDevice device(log);
  EXPECT_TRUE(device.silent());
  EXPECT_TRUE(device.canDecode()) << "clips are still decoded for their lengths";
  ASSERT_EQ(infoLines(log).size(), 1u);
  EXPECT_EQ(infoLines(log)[0], "Audio: silent backend (the audio driver is \"dummy\")");
}

TEST(AudioDeviceBackend, SilentWhenAskedWithoutTryingTheDevice) {
  Log log(quiet());
  AudioDevice device(log, false);
  EXPECT_TRUE(device.silent());
  ASSERT_EQ(infoLines(log).size(), 1u);
  EXPECT_EQ(infoLines(log)[0], "Audio: silent backend (asked for)");
}

// Nothing is ever mixed on the silent backend: a decoded clip keeps its length and drops its
// samples (a music track's megabytes), and still ends on time.
TEST(AudioDeviceBackend, TheSilentBackendKeepsALoadedClipsLengthButNotItsSamples) {
  Log log(quiet());
  AudioDevice device(log, false);
  ASSERT_TRUE(device.canDecode());
  // Kept in a named string because SDL_RWFromConstMem reads the bytes in place and does not copy
  // them.
  const std::string wav = testing::squareWav(0.5);
  auto clip = AudioClip::load(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), "Sound/Half", device);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.5, 0.01);
  EXPECT_EQ(clip->chunk(), nullptr);
  const VoiceId voice = device.play(clip, false, 1, false, false);
  // 0.45 s is short of the half second; the next 0.1 s brings the total to 0.55 s, past it by more
  // than the 0.01 s allowed for the length.
  device.update(0.45);
  EXPECT_TRUE(device.isPlaying(voice));
  device.update(0.1);
  EXPECT_FALSE(device.isPlaying(voice));
}

// A long sound's length comes from its stream's header: the silent backend never decodes music.
TEST(AudioDeviceBackend, TheSilentBackendTakesALongSoundsLengthFromItsStream) {
  Log log(quiet());
  AudioDevice device(log, false);
  // Half the tone's 0.5 s, so the clip counts as long and its length must come without decoding.
  device.setStreamFrom(testing::kToneOggSeconds / 2);
  auto clip = AudioClip::open(testing::toneOggFile(), "Sound/Tone", device);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), testing::kToneOggSeconds, 0.01);
  EXPECT_EQ(clip->chunk(), nullptr);
  EXPECT_FALSE(clip->streamed()) << "nothing will play the stream";
  const VoiceId voice = device.play(clip, false, 1, false, false);
  device.update(testing::kToneOggSeconds - 0.05);
  EXPECT_TRUE(device.isPlaying(voice));
  device.update(0.1);
  EXPECT_FALSE(device.isPlaying(voice));
}

class SilentDevice : public ::testing::Test {
 protected:
  void SetUp() override { device.setCapture(100); }

  // Declared before the device, which is built with this log and so has to be destroyed first.
  Log log{quiet()};
  AudioDevice device{log, false};
  std::shared_ptr<AudioClip> quarter = AudioClip::silent("Sound/Quarter", 0.25);
  std::shared_ptr<AudioClip> loop = AudioClip::silent("Sound/Loop", 1.0);
};

TEST_F(SilentDevice, SoundEndsAfterItsLengthOnTheFrameClock) {
  VoiceId voice = device.play(quarter, false, 1, false, false);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(device.isPlaying(voice));
  device.update(0.2);
  EXPECT_TRUE(device.isPlaying(voice));
  device.update(0.06);
  EXPECT_FALSE(device.isPlaying(voice));
  EXPECT_EQ(device.playingVoices(), 0u);
}

TEST_F(SilentDevice, LoopingSoundPlaysUntilStopped) {
  VoiceId voice = device.play(loop, true, 1, false, false);
  // One step of 3600 s is 3600 times the clip's length, so only stop() can end the voice.
  device.update(3600);
  EXPECT_TRUE(device.isPlaying(voice));
  device.stop(voice);
  EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(SilentDevice, EveryPlayIsRecordedWithItsSettings) {
  // After the clip come loop, volume, mute and one-shot.
  device.play(loop, true, 0.5f, false, false);
  device.play(quarter, false, 2.0f, true, true);
  // A null clip leaves no record, which is why two plays come back and not three.
  device.play(nullptr, false, 1, false, true);

  const auto played = device.takePlayed();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "Sound/Loop");
  EXPECT_TRUE(played[0].loop);
  EXPECT_FALSE(played[0].oneShot);
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_EQ(played[1].clip, "Sound/Quarter");
  EXPECT_TRUE(played[1].oneShot);
  EXPECT_TRUE(played[1].muted);
  EXPECT_FLOAT_EQ(played[1].volume, 1.0f) << "volumes are clamped to 0..1";
  // Taking the record empties it, so a second call finds nothing.
  EXPECT_TRUE(device.takePlayed().empty());
}

// The level is volume times master, or 0 when muted: 0.5 * 0.5 = 0.25, then 1.0 * 0.5 = 0.5. These
// values are exact in binary, so plain equality works. A stopped voice has no level at all, which
// differs from a level of 0.
TEST_F(SilentDevice, LevelFollowsVolumeMuteAndMasterLive) {
  VoiceId voice = device.play(loop, true, 0.5f, false, false);
  EXPECT_EQ(device.outputLevel(voice), 0.5f);
  device.setMasterVolume(0.5f);
  EXPECT_EQ(device.outputLevel(voice), 0.25f);
  device.setVolume(voice, 1.0f, false);
  EXPECT_EQ(device.outputLevel(voice), 0.5f);
  device.setVolume(voice, 1.0f, true);
  EXPECT_EQ(device.outputLevel(voice), 0.0f);
  device.stop(voice);
  EXPECT_EQ(device.outputLevel(voice), std::nullopt);
}

// The muted listener silences what plays and what starts later, and gives back the levels
// the voices had.
TEST_F(SilentDevice, AMutedListenerSilencesEveryVoiceOldAndNew) {
  VoiceId before = device.play(loop, true, 0.5f, false, false);
  device.setMasterVolume(0.8f);
  device.setMuted(true);
  EXPECT_EQ(device.outputLevel(before), 0.0f);
  VoiceId after = device.play(loop, true, 1.0f, false, true);
  EXPECT_EQ(device.outputLevel(after), 0.0f);
  EXPECT_EQ(device.takePlayed().back().heard, 0.0f);
  // The new volume is kept while the listener is muted and shows afterwards as 1.0 * 0.8 = 0.8.
  device.setVolume(before, 1.0f, false);
  EXPECT_EQ(device.outputLevel(before), 0.0f) << "a source's own unmute does not beat the listener";
  device.setMuted(false);
  EXPECT_FLOAT_EQ(*device.outputLevel(before), 0.8f);
  EXPECT_FLOAT_EQ(*device.outputLevel(after), 0.8f);
  EXPECT_FLOAT_EQ(device.masterVolume(), 0.8f);
}

TEST_F(SilentDevice, MasterVolumeIsClamped) {
  // NaN fails every ordered comparison, so an ordinary clamp would pass it through; it has to end
  // as 0.
  for (auto [given, kept] : std::vector<std::pair<float, float>>{{-1, 0}, {0.3f, 0.3f}, {7, 1}, {NAN, 0}}) {
    device.setMasterVolume(given);
    EXPECT_FLOAT_EQ(device.masterVolume(), kept) << given;
  }
}

// A finished sound's channel goes to the next sound; stopping the old voice must not
// silence the new one.
TEST_F(SilentDevice, StaleVoiceNeverControlsTheSoundThatReusedItsChannel) {
  std::vector<VoiceId> first;
  for (int i = 0; i < AudioDevice::kInitialChannels; ++i) first.push_back(device.play(quarter, false, 1, false, true));
  device.update(1.0);
  VoiceId next = device.play(loop, true, 1, false, false);
  // The test does not know which old voice had the reused channel, so it tries them all. An id
  // that still reached the channel would stop the new sound or bring its level to 0.
  for (VoiceId old : first) {
    device.stop(old);
    device.setVolume(old, 0, true);
  }
  EXPECT_TRUE(device.isPlaying(next));
  EXPECT_EQ(device.outputLevel(next), 1.0f);
}

TEST_F(SilentDevice, ChannelsGrowToTheCapThenSoundsAreDroppedWithOneWarning) {
  for (int i = 0; i < AudioDevice::kMaxChannels; ++i) ASSERT_NE(device.play(loop, true, 1, false, false), 0u) << i;
  EXPECT_EQ(device.play(loop, true, 1, false, false), 0u);
  EXPECT_EQ(device.play(loop, true, 1, false, false), 0u);
  EXPECT_EQ(device.playingVoices(), static_cast<size_t>(AudioDevice::kMaxChannels));
  int warnings = 0;
  // The comparison adds 1 for each warning. Two plays were refused above, yet only one line may be
  // logged.
  for (const auto& line : log.allCaptured()) warnings += line.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
  device.stopAll();
  EXPECT_EQ(device.playingVoices(), 0u);
  EXPECT_NE(device.play(loop, true, 1, false, false), 0u);
}

}  // namespace
}  // namespace unveil
