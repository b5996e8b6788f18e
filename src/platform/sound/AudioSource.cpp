/*
 * Starts sounds on an audio device and keeps only the voice ids it returns: one for the main clip
 * and a list for the one-shots layered over it. Volume and mute changes are stored first, then
 * pushed to those voices by applyVolumes(). The device is taken from the engine's services at
 * first use unless one was set before, so while the pointer is null nothing has been started here
 * and there is nothing to stop or adjust.
 */
#include "platform/sound/AudioSource.hpp"

#include "platform/scene/ComponentRegistry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"

namespace unveil {

namespace {
// NaN needs its own test because std::clamp would return it unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The voice ids stay empty in the copy; otherwise destroying the clone would stop the sounds of
// the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      device_(other.device_),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      group_(other.group_) {}

// Normally onDestroy has stopped everything already; this covers a source removed without it.
AudioSource::~AudioSource() {
  if (device_) {
    device_->stop(voice_);
    for (const OneShot& shot : oneShots_) device_->stop(shot.voice);
  }
}

AudioDevice& AudioSource::device() {
  if (!device_) device_ = &services().audio();
  return *device_;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (voice_ != 0) {
    device().stop(voice_);
    voice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
  applyVolumes();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyVolumes();
}

// What plays now keeps the group it started in; the next play takes the new one.
void AudioSource::setMusic(bool music) { group_ = music ? SoundGroup::Music : SoundGroup::Effects; }

void AudioSource::play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    services().log().warning("AudioSource: cannot play " + clip_->path() + " on a disabled source of " +
                             object().name());
    return;
  }
  AudioDevice& out = device();
  // The old voice must stop before its id is overwritten, or nothing here could stop it later.
  out.stop(voice_);
  voice_ = out.play(clip_, loop_, volume_, mute_, false, group_);
}

void AudioSource::stop() {
  if (!device_) return;
  device_->stop(voice_);
  voice_ = 0;
  for (const OneShot& shot : oneShots_) device_->stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    services().log().warning("AudioSource: cannot play " + clip->path() + " on a disabled source of " +
                             object().name());
    return;
  }
  pruneOneShots();
  // There is no upper limit: volume 0.5 with scale 3 asks the device for 1.5.
  const float scale = std::max(0.0f, std::isnan(volumeScale) ? 0.0f : volumeScale);
  // The scale is kept rather than the product, so a later volume change can be worked out afresh:
  // scale 0.5 plays at 0.4 under volume 0.8 and at 0.1 under 0.2. A voice id of 0 is not recorded.
  if (VoiceId voice = device().play(clip, false, volume_ * scale, mute_, true, group_))
    oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const { return device_ && device_->isPlaying(voice_); }

std::optional<float> AudioSource::outputLevel() const {
  if (!device_) return std::nullopt;
  return device_->outputLevel(voice_);
}

// Disabling stops the clip, so enabling again starts it over.
void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::applyVolumes() {
  if (!device_) return;
  device_->setVolume(voice_, volume_, mute_);
  pruneOneShots();
  for (const OneShot& shot : oneShots_) device_->setVolume(shot.voice, volume_ * shot.scale, mute_);
}

void AudioSource::pruneOneShots() {
  if (!device_) return;
  std::erase_if(oneShots_, [this](const OneShot& shot) { return !device_->isPlaying(shot.voice); });
}

void AudioSource::declare(Declaration<AudioSource>& d) {
  d.property("clip", &AudioSource::setClip);
  d.property("loop", &AudioSource::setLoop);
  d.property("volume", &AudioSource::setVolume).range(0, 1);
  d.property("mute", &AudioSource::setMute);
  d.field(UNVEIL_MEMBER(playOnAwake));
  d.property("music", &AudioSource::setMusic);
  d.op("Play", &AudioSource::play);
  d.op("Stop", &AudioSource::stop);
}

UNVEIL_REGISTER_COMPONENT(AudioSource)

}  // namespace unveil
