#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundFiles.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/TempDir.hpp"

namespace unveil {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv runs, since the pointer from getenv may not survive a
    // change to the environment.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  // Empty means the variable was not set at all, so the destructor removes it rather than leaving
  // an empty value behind.
  std::optional<std::string> old_;
};

// The disk driver announces itself on standard error at every open; the tests need not.
class QuietSdlLog {
 public:
  QuietSdlLog() {
    SDL_LogGetOutputFunction(&saved_, &savedData_);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  }
  ~QuietSdlLog() { SDL_LogSetOutputFunction(saved_, savedData_); }

 private:
  SDL_LogOutputFunction saved_ = nullptr;
  void* savedData_ = nullptr;
};

std::shared_ptr<AudioClip> wavClip(AudioDevice& device, double seconds) {
  // SDL_RWFromConstMem reads from this buffer without copying it, so the string must stay alive
  // until load returns.
  const std::string bytes = testing::squareWav(seconds);
  return AudioClip::load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "Sound/Square", device);
}

// The mixer channel that plays `clip`, or -1.
int channelPlaying(const AudioClip& clip) {
  // Passing -1 asks for the channel count without changing it.
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    // Mix_GetChunk can still return the last chunk of a finished channel, so Mix_Playing has to be
    // checked too.
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.chunk()) return channel;
  }
  return -1;
}

// SDL's disk driver is a real audio device that writes to a file, so the mixer backend runs
// where there is no sound card.
class AudioMixerTest : public ::testing::Test {
 protected:
  // Members are built from the top down and destroyed in reverse, so the device goes before the
  // environment is restored and before the directory object.
  testing::TempDir dir;
  QuietSdlLog quiet;
  ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv output{"SDL_DISKAUDIOFILE", dir / "out.raw"};
  Log log{LogOptions{.console = false, .filePath = {}, .capture = 10000}};
  AudioDevice device{log};
};

TEST_F(AudioMixerTest, OpensTheMixerOnTheDevice) {
  ASSERT_EQ(device.backend(), AudioDevice::Backend::Mixer) << log.allCaptured().at(0).text;
  EXPECT_TRUE(log.contains("Audio: SDL_mixer on the \"disk\" audio driver"));
}

TEST_F(AudioMixerTest, SecondDeviceLeavesTheMixerToTheFirst) {
  Log other(LogOptions{.console = false, .filePath = {}, .capture = 10000});
  AudioDevice second(other);
  EXPECT_TRUE(second.silent());
  EXPECT_TRUE(second.canDecode());
  EXPECT_TRUE(other.contains("Audio: silent backend (another audio device owns the mixer)"));
}

TEST_F(AudioMixerTest, SoundPlaysOnAChannelAndEnds) {
  auto clip = wavClip(device, 0.05);
  ASSERT_NE(clip, nullptr);
  // 0.05 s at 22050 Hz is 1102.5 frames, cut to 1102, so the length is slightly short of 0.05.
  EXPECT_NEAR(clip->length(), 0.05, 0.002);
  VoiceId voice = device.play(clip, false, 1, false, false);
  EXPECT_TRUE(device.isPlaying(voice));
  EXPECT_GE(channelPlaying(*clip), 0);

  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (device.isPlaying(voice) && std::chrono::steady_clock::now() < giveUp) {
    // No time is passed in, so the end of the voice has to come from the mixer.
    device.update(0);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(device.isPlaying(voice));
  EXPECT_EQ(device.playingVoices(), 0u);
}

TEST_F(AudioMixerTest, VolumeMuteAndMasterReachTheMixerChannel) {
  auto clip = wavClip(device, 0.5);
  VoiceId voice = device.play(clip, true, 0.5f, false, false);
  const int channel = channelPlaying(*clip);
  ASSERT_GE(channel, 0);
  // The mixer's full volume is 128, so 0.5 gives 64; the master at 0.5 then halves that to 32.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  device.setMasterVolume(0.5f);
  EXPECT_EQ(Mix_Volume(channel, -1), 32);
  device.setVolume(voice, 1.0f, true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  device.setVolume(voice, 1.0f, false);
  // The voice is now at 1.0 and the master still at 0.5, which makes 64 again.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  device.stop(voice);
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioMixerTest, ChannelsGrowForManySoundsAtOnce) {
  auto clip = wavClip(device, 0.5);
  // Looping keeps the earlier voices alive while later ones start, so the channels needed really
  // exceed the initial number.
  for (int i = 0; i < AudioDevice::kInitialChannels + 5; ++i) ASSERT_NE(device.play(clip, true, 1, false, true), 0u);
  EXPECT_GE(Mix_AllocateChannels(-1), AudioDevice::kInitialChannels + 5);
  EXPECT_EQ(device.playingVoices(), static_cast<size_t>(AudioDevice::kInitialChannels + 5));
  device.stopAll();
  EXPECT_EQ(device.playingVoices(), 0u);
}

// A stereo 16-bit WAV whose left channel is the mono square wave and whose right is silent.
std::shared_ptr<AudioClip> stereoWavClip(AudioDevice& device, double seconds) {
  const std::string mono = testing::squareWav(seconds, 44100);
  const std::string samples = mono.substr(44);
  std::string out = mono.substr(0, 44);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  out[22] = 2;           // channels
  put32(28, 44100 * 4);  // bytes a second
  out[32] = 4;           // bytes a frame
  put32(40, static_cast<uint32_t>(samples.size() * 2));
  put32(4, static_cast<uint32_t>(36 + samples.size() * 2));
  for (size_t at = 0; at < samples.size(); at += 2) out += samples.substr(at, 2) + std::string(2, '\0');
  return AudioClip::load(SDL_RWFromConstMem(out.data(), static_cast<int>(out.size())), "Sound/Stereo", device);
}

// A mono effect is held in one channel, half the device's two-channel form; it is spread to two
// only while it plays, one copy shared by its plays at once, and that copy goes when they end.
// A sound whose channels differ is held as the device plays it.
TEST_F(AudioMixerTest, AMonoSoundIsHeldMonoAndSpreadOnlyWhileItPlays) {
  const struct {
    std::shared_ptr<AudioClip> clip;
    bool mono;
  } cases[] = {{wavClip(device, 0.5), true}, {stereoWavClip(device, 0.5), false}};
  for (const auto& c : cases) {
    ASSERT_NE(c.clip, nullptr);
    EXPECT_EQ(c.clip->mono(), c.mono) << c.clip->path();
    EXPECT_NEAR(c.clip->length(), 0.5, 0.01) << c.clip->path();
    const VoiceId first = device.play(c.clip, true, 1, false, false);
    const VoiceId second = device.play(c.clip, true, 1, false, false);
    ASSERT_NE(c.clip->chunk(), nullptr) << c.clip->path();
    const size_t played = c.clip->chunk()->alen;
    // Half a second at the device's 44.1 kHz in two 16-bit channels.
    EXPECT_NEAR(static_cast<double>(played), 0.5 * 44100 * 4, 8) << c.clip->path();
    EXPECT_EQ(c.clip->heldBytes(), c.mono ? played / 2 : played) << c.clip->path();
    EXPECT_EQ(device.playingVoices(), 2u);
    device.stop(first);
    EXPECT_NE(c.clip->chunk(), nullptr) << "the other play still sounds: " << c.clip->path();
    device.stop(second);
    EXPECT_EQ(c.clip->chunk() == nullptr, c.mono) << c.clip->path();
  }
}

}  // namespace
}  // namespace unveil
