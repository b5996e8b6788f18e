/*
 * Plays an OGG tone on SDL_mixer through the engine, streamed and decoded whole, and expects the
 * same behaviour from both. Two clocks are at work: a callback counts mixed bytes into
 * gMixedBytes, on which mixFor() waits, while fades move only when a test calls advance().
 * playThrough() writes down at each step what the source reports and what the mixer is set to, and
 * the traces of the two kinds are compared. The other tests cover two long sounds at once and
 * files that cannot be streamed.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundFiles.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/sound/AudioTweens.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

using namespace std::chrono_literals;

// SDL's disk driver is a real audio device: the engine opens the mixer backend on it. With no
// delay it mixes as fast as it can into /dev/null, so a half-second clip is through in moments
// and the test waits on how much was mixed, never on the wall clock.
class DiskAudio {
 protected:
  DiskAudio() {
    // Copied into a string, since the setenv below may invalidate the pointer getenv returned.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver_ = driver;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    SDL_LogGetOutputFunction(&savedLog_, &savedLogData_);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  }
  // Runs after the engine fixture's destructor, because bases are destroyed in reverse order, so
  // the settings hold until the fixture is gone.
  ~DiskAudio() {
    SDL_LogSetOutputFunction(savedLog_, savedLogData_);
    unsetenv("SDL_DISKAUDIODELAY");
    unsetenv("SDL_DISKAUDIOFILE");
    if (savedDriver_) {
      setenv("SDL_AUDIODRIVER", savedDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> savedDriver_;
  SDL_LogOutputFunction savedLog_ = nullptr;
  void* savedLogData_ = nullptr;
};

EngineConfig withDevice() {
  EngineConfig c = testing::quietConfig();
  c.realAudio = true;
  return c;
}

// Atomic because the mixer's callback adds to it on SDL's audio thread while the test reads it. It
// is never reset, so a wait measures from the value it starts at.
std::atomic<uint64_t> gMixedBytes{0};

// The order of the bases matters: DiskAudio must set the environment before EngineTest is
// constructed with real audio asked for.
class AudioStreamTest : private DiskAudio, public testing::EngineTest {
 protected:
  AudioStreamTest() : EngineTest(withDevice()) {
    // The lambda captures nothing, as a C callback requires, which is why the count is a global.
    Mix_SetPostMix([](void*, Uint8*, int len) { gMixedBytes += len; }, nullptr);
  }
  ~AudioStreamTest() override { Mix_SetPostMix(nullptr, nullptr); }

  AudioDevice& device() { return engine->audio(); }

  // The tone, streamed when `stream`, else decoded whole.
  std::shared_ptr<AudioClip> tone(bool stream, const std::string& path = "Sound/Tone") {
    // A limit of 0.25 s makes the half-second tone count as long; 1000 s makes it count as short.
    // The default goes back after the open so that later clips are not affected.
    device().setStreamFrom(stream ? testing::kToneOggSeconds / 2 : 1000);
    auto clip = AudioClip::open(testing::toneOggFile(), path, device());
    device().setStreamFrom(AudioDevice::kStreamFromSeconds);
    return clip;
  }

  // Lets the mixer play on for `seconds` of sound.
  bool mixFor(double seconds) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // For example, 1.5 s at 44100 Hz in two 16-bit channels is 1.5 * 44100 * 2 * 2 = 264600 bytes.
    const auto bytes = static_cast<uint64_t>(seconds * frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    const uint64_t until = gMixedBytes + bytes;
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (gMixedBytes < until) {
      // A stalled mixer fails the test after 20 s instead of hanging it.
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::yield();
    }
    return true;
  }

  // What the mixer itself plays the clip at (0..128), from its channel or the stream; nothing
  // when it does not play it.
  static std::optional<int> mixerVolume(const AudioClip& clip) {
    if (!clip.chunk()) {
      // The mixer is asked only whether its one stream plays, not whose it is, so any streamed
      // clip without a chunk gets this answer. Passing -1 reads the volume without changing it.
      if (clip.streamed() && Mix_PlayingMusic()) return Mix_VolumeMusic(-1);
      return std::nullopt;
    }
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
      if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.chunk()) return Mix_Volume(channel, -1);
    }
    return std::nullopt;
  }

  // Uses -1 for "no level", which cannot be confused with a real level of 0.
  std::string observe(const AudioSource& source, const AudioClip& clip) {
    char text[96];
    const auto heard = source.outputLevel();
    const auto mixer = mixerVolume(clip);
    std::snprintf(text, sizeof text, "%s heard %.2f mixer %d", source.isPlaying() ? "playing" : "stopped",
                  heard ? *heard : -1.0, mixer ? *mixer : -1);
    return text;
  }

  // One scene's music from start to end, as the background source goes through it.
  std::vector<std::string> playThrough(bool stream) {
    auto song = tone(stream, "Sound/Song");
    auto loop = tone(stream, "Sound/Loop");
    EXPECT_EQ(song->streamed(), stream);
    ScreenObject& object = world().createObject(stream ? "Streamed" : "Decoded");
    AudioSource& source = object.add<AudioSource>();
    std::vector<std::string> trace;
    source.setClip(song);
    source.setLoop(true);
    source.setVolume(0.8f);
    source.play();
    trace.push_back(observe(source, *song));
    // Three lengths of sound: a clip that did not loop would have ended by now.
    EXPECT_TRUE(mixFor(3 * song->length()));
    device().update(0);
    trace.push_back("looped: " + observe(source, *song));

    tweenVolume(source, 0.0f, 1.0);
    // The fade is three quarters done at half time: 0.8 * 0.25 = 0.20, and 0.20 * 128 = 25.6 gives
    // the mixer's 26.
    engine->advance(0.5);
    trace.push_back("half faded: " + observe(source, *song));
    engine->advance(0.6);
    trace.push_back("faded out: " + observe(source, *song));

    // Changing the clip stops the source, so play() is needed again. The old clip is observed here
    // to show that the mixer has let go of it.
    source.setClip(loop);
    trace.push_back("changed: " + observe(source, *song));
    source.play();
    // The volume is still 0 from the fade, so this one rises to 0.5, or 64 on the mixer.
    tweenVolume(source, 0.5f, 1.0);
    engine->advance(1.1);
    trace.push_back("new clip: " + observe(source, *loop));

    source.setMute(true);
    trace.push_back("muted: " + observe(source, *loop));
    source.setMute(false);
    device().setMasterVolume(0.5f);
    trace.push_back("master at half: " + observe(source, *loop));
    device().setMuted(true);
    trace.push_back("listener muted: " + observe(source, *loop));
    // Both settings belong to the device, which the second run shares, so they are put back.
    device().setMuted(false);
    device().setMasterVolume(1);

    source.setLoop(false);
    source.play();
    EXPECT_TRUE(mixFor(2 * loop->length()));
    // One frame lets the engine notice that the sound has ended.
    engine->advance(1.0 / 60);
    trace.push_back("once: " + observe(source, *loop));
    object.destroy();
    engine->advance(1.0 / 60);
    return trace;
  }
};

TEST_F(AudioStreamTest, AStreamedClipPlaysLoopsChangesFadesAndMutesAsADecodedOne) {
  ASSERT_EQ(device().backend(), AudioDevice::Backend::Mixer);
  const std::vector<std::string> decoded = playThrough(false);
  const std::vector<std::string> expected = {
      "playing heard 0.80 mixer 102",
      "looped: playing heard 0.80 mixer 102",
      "half faded: playing heard 0.20 mixer 26",
      "faded out: playing heard 0.00 mixer 0",
      "changed: stopped heard -1.00 mixer -1",
      "new clip: playing heard 0.50 mixer 64",
      "muted: playing heard 0.00 mixer 0",
      "master at half: playing heard 0.25 mixer 32",
      "listener muted: playing heard 0.00 mixer 0",
      "once: stopped heard -1.00 mixer -1",
  };
  // The decoded run is held to fixed values first, so the two runs cannot agree on a wrong trace.
  EXPECT_EQ(decoded, expected);
  EXPECT_EQ(playThrough(true), decoded);
}

// The mixer has one stream; a second long sound at the same time still sounds, decoded whole
// on a channel, and the stream is free again for the next once the first stops.
TEST_F(AudioStreamTest, TwoLongSoundsAtOnceBothPlay) {
  auto first = tone(true, "Sound/First");
  auto second = tone(true, "Sound/Second");
  ASSERT_TRUE(first->streamed());
  const VoiceId a = device().play(first, true, 1, false, false);
  const VoiceId b = device().play(second, true, 0.5f, false, false);
  EXPECT_TRUE(device().isPlaying(a));
  EXPECT_TRUE(device().isPlaying(b));
  EXPECT_EQ(mixerVolume(*first), 128);
  ASSERT_NE(second->chunk(), nullptr) << "the second was decoded to play beside the stream";
  EXPECT_EQ(mixerVolume(*second), 64);
  EXPECT_EQ(device().playingVoices(), 2u);

  device().stop(a);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(device().isPlaying(b));
  auto third = tone(true, "Sound/Third");
  const VoiceId c = device().play(third, true, 1, false, false);
  EXPECT_TRUE(Mix_PlayingMusic()) << "the free stream plays the next long sound";
  // No chunk means the third clip was not decoded and plays from the stream that stopping the
  // first one freed.
  EXPECT_EQ(third->chunk(), nullptr);
  device().stopAll();
  EXPECT_FALSE(device().isPlaying(b));
  EXPECT_FALSE(device().isPlaying(c));
  EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioStreamTest, ShortSoundsAndFilesThatAreNoSoundAreNotStreamed) {
  EXPECT_FALSE(tone(false)->streamed());
  EXPECT_GT(tone(false)->heldBytes(), 0u);  // decoded whole
  testing::TempDir dir;
  const std::string fakeOgg = dir / "fake.ogg";
  std::FILE* f = std::fopen(fakeOgg.c_str(), "wb");
  std::fputs("OggS but nothing after it", f);
  std::fclose(f);
  // With a limit of 0 no clip is too short to stream, so the null results come from the files
  // themselves.
  device().setStreamFrom(0);
  EXPECT_EQ(AudioClip::open(fakeOgg, "Sound/Fake", device()), nullptr);
  EXPECT_EQ(AudioClip::open(dir / "missing.ogg", "Sound/Missing", device()), nullptr);
}

}  // namespace
}  // namespace unveil
