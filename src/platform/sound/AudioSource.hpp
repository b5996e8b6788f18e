#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Component.hpp"

namespace unveil {

class AudioClip;

// A sound source on a screen object: a clip played (looped or not) with its own volume and
// mute, plus any number of one-shots layered on top. Volume and mute apply live to everything
// the source plays; stopping, disabling or destroying the source silences it.
class AudioSource : public Component {
  UNVEIL_COMPONENT(AudioSource)

 public:
  AudioSource() = default;
  // A clone copies the settings, not what is playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // Uses `device` instead of the engine's (tests without an engine).
  void setDevice(AudioDevice& device) { device_ = &device; }

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what play() started (as on the platforms we port from).
  void setClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  // Takes effect at the next play().
  void setLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  // Plays the clip as soon as the source is shown (a scene's music).
  bool playOnAwake = false;
  // Music follows the player's music volume; everything else the effects volume.
  bool music() const { return group_ == SoundGroup::Music; }
  void setMusic(bool music);

  // Restarts the clip from its beginning. Nothing without a clip or while disabled.
  void play();
  // Stops the clip and every one-shot of this source.
  void stop();
  // Plays `clip` once at volume() × volumeScale, alongside whatever plays.
  void playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  // Whether the clip started by play() is still playing (one-shots do not count).
  bool isPlaying() const;
  // What the clip started by play() is heard at (volume × master, 0 when muted), while it plays.
  std::optional<float> outputLevel() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioDevice& device();
  void applyVolumes();
  void pruneOneShots();

  AudioDevice* device_ = nullptr;
  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  SoundGroup group_ = SoundGroup::Effects;
  VoiceId voice_ = 0;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace unveil
