/*
 * Plays clips as voices, through SDL_mixer or on a silent backend that only counts their time
 * down. play gives a voice one of three outputs: the single music stream, a mixer channel or a
 * timer, and sounding later asks that output whether the voice still lasts. Volume changes are
 * kept as clamped factors and reach the mixer through level and applyVolume. update has to be
 * called regularly, since it runs the timers and frees the slots of ended voices. A voice id of 0
 * stands for no sound and marks a free slot.
 */
#include "platform/audio/AudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/audio/AudioClip.hpp"
#include "platform/log/Log.hpp"

namespace unveil {

namespace {

// SDL_mixer's channels are process-wide, so only one device may play through them.
bool gMixerOwned = false;

// NaN is answered first: it compares false with both bounds, so the clamp could let it through to
// the rounding in applyVolume. 1.7 gives 1, and -0.2 gives 0.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

bool startAudioSubsystem() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

std::string currentDriver() {
  const char* name = SDL_GetCurrentAudioDriver();
  // SDL gives null while no audio driver is running, and a std::string must not be built from
  // null.
  return name ? name : "";
}

}  // namespace

AudioDevice::AudioDevice(Log& log, bool useDevice) : log_(log) {
  std::string reason = "asked for";
  if (useDevice) reason = openDevice();
  if (backend_ == Backend::Mixer) {
    log_.info("Audio: SDL_mixer on the \"" + currentDriver() + "\" audio driver");
  } else {
    // openDevice may already have opened the mixer before settling for silence (the dummy driver).
    // Opening it again would call for a second Mix_CloseAudio, and the destructor makes one.
    if (!decoderOpen_) openDecoderOnly();
    log_.info("Audio: silent backend (" + reason + ")" + (decoderOpen_ ? "" : "; sounds are not decoded"));
  }
  // On the mixer backend a slot's index is its mixer channel number, so both counts must stay
  // equal, here and in growChannels.
  channels_.resize(kInitialChannels);
  if (backend_ == Backend::Mixer) Mix_AllocateChannels(kInitialChannels);
}

AudioDevice::~AudioDevice() {
  if (backend_ == Backend::Mixer) {
    // Playback halts before the slots are cleared, because they hold samples the audio thread may
    // still be mixing.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    gMixerOwned = false;
  }
  channels_.clear();
  if (decoderOpen_) Mix_CloseAudio();
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns why the silent backend runs when the device could not be used.
std::string AudioDevice::openDevice() {
  if (gMixerOwned) return "another audio device owns the mixer";
  if (!startAudioSubsystem()) return std::string("no audio device: ") + SDL_GetError();
  // Noted before the mixer is tried, so the subsystem is still shut down later if the mixer fails
  // to open.
  sdlAudioStarted_ = true;
  const std::string driver = currentDriver();
  if (!openMixer()) return "the mixer could not open the \"" + driver + "\" audio driver: " + Mix_GetError();
  // The mixer stays open as the silent backend's decoder. Ownership is not claimed, since this
  // device will play nothing through the channels.
  if (driver == "dummy") return "the audio driver is \"dummy\"";
  backend_ = Backend::Mixer;
  gMixerOwned = true;
  return "";
}

// The silent backend still decodes clips (to know their lengths and to refuse files that are
// not sounds); SDL's dummy driver gives the mixer a format without any sound card.
void AudioDevice::openDecoderOnly() {
  if (sdlAudioStarted_ && currentDriver() != "dummy") {
    // The system's driver would not open; the dummy one always does.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioStarted_ = false;
  }
  if (!sdlAudioStarted_) {
    // SDL reads this hint as the subsystem starts. The override priority wins over a driver named
    // in the environment, and the reset leaves later starts their usual choice.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    sdlAudioStarted_ = startAudioSubsystem();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!sdlAudioStarted_) return;
  }
  openMixer();
}

bool AudioDevice::openMixer() {
  // Only a warning: the mixer can still open and decode WAV.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log_.warning(std::string("Audio: no OGG decoder: ") + Mix_GetError());
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  decoderOpen_ = true;
  return true;
}

// Passes slots by reference, so the callback may end a voice in place; it must not resize
// channels_ during the walk.
template <class F>
void AudioDevice::forEachSlot(F&& f) {
  for (Voice& voice : channels_) f(voice);
  f(stream_);
}

template <class F>
void AudioDevice::forEachSlot(F&& f) const {
  for (const Voice& voice : channels_) f(voice);
  f(stream_);
}

void AudioDevice::setMasterVolume(float volume) {
  master_ = clamp01(volume);
  applyVolumes();
}

void AudioDevice::setMuted(bool muted) {
  muted_ = muted;
  applyVolumes();
}

void AudioDevice::setGroupVolume(SoundGroup group, float volume) {
  float& kept = group == SoundGroup::Music ? musicVolume_ : effectsVolume_;
  // The kept value is clamped, so the new one is clamped before comparing: asking for 1.5 when 1
  // is kept changes nothing.
  if (clamp01(volume) == kept) return;
  kept = clamp01(volume);
  applyVolumes();
}

void AudioDevice::applyVolumes() const {
  forEachSlot([this](const Voice& voice) {
    if (voice.id != 0) applyVolume(voice);
  });
}

VoiceId AudioDevice::play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool muted, bool oneShot,
                          SoundGroup group) {
  if (!clip) return 0;
  PlayRecord record{clip->path(), oneShot, loop, clamp01(volume), muted};
  const bool mixer = backend_ == Backend::Mixer;
  // The mixer has one music stream. A streamed clip takes it when it is free or its sound has
  // ended; otherwise the clip is decoded whole and goes to a channel below.
  if (mixer && clip->streamed() && (stream_.id == 0 || !sounding(stream_))) {
    record.heard = muted || muted_ ? 0.0f : clamp01(volume) * groupVolume(group) * master_;
    played_.push(std::move(record));
    return playStream(clip, loop, volume, muted, group);
  }
  std::shared_ptr<Mix_Chunk> samples = mixer && !clip->streamed() ? clip->playable() : nullptr;
  // Stays null on the silent backend and for a clip without samples; the voice then becomes a
  // timed one.
  Mix_Chunk* chunk = mixer ? (clip->streamed() ? clip->decodedChunk() : samples.get()) : nullptr;
  if (mixer && clip->streamed() && !chunk) {
    played_.push(std::move(record));
    log_.warning("Audio: cannot play " + clip->path() + " beside the one streamed now: " + Mix_GetError());
    return 0;
  }
  int channel = freeChannel();
  if (channel < 0 && growChannels()) channel = freeChannel();
  if (channel < 0) {
    played_.push(std::move(record));
    if (!warnedFull_) log_.warning("Audio: every channel is busy; a sound was dropped");
    warnedFull_ = true;
    return 0;
  }
  // The reference is taken after any growth, since resizing channels_ may move the slots. The
  // voice takes over the samples, which keeps chunk valid while it plays.
  Voice& voice = channels_[channel];
  voice = Voice{nextVoice_++,   clip,
                loop,           clamp01(volume),
                muted,          group,
                clip->length(), chunk ? Output::Channel : Output::Timed,
                channel,        std::move(samples)};
  record.heard = level(voice);
  played_.push(std::move(record));
  // Set before the sound starts, or its first samples could play at the level the channel's last
  // voice left.
  applyVolume(voice);
  if (chunk && Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log_.warning("Audio: cannot play " + clip->path() + ": " + Mix_GetError());
    voice = Voice{};
    return 0;
  }
  return voice.id;
}

VoiceId AudioDevice::playStream(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool muted,
                                SoundGroup group) {
  // The earlier sound is over, but update may not have cleared its slot yet.
  if (stream_.id != 0) endVoice(stream_);
  stream_ = Voice{nextVoice_++, clip, loop, clamp01(volume), muted, group, clip->length(), Output::Stream, -1, nullptr};
  // The stream starts at the volume set before it.
  applyVolume(stream_);
  // Mix_PlayMusic counts plays where Mix_PlayChannel counts repeats, so a single play is 1 here
  // and 0 there; -1 loops without end in both.
  if (Mix_PlayMusic(clip->music(), loop ? -1 : 1) < 0) {
    log_.warning("Audio: cannot play " + clip->path() + ": " + Mix_GetError());
    stream_ = Voice{};
    return 0;
  }
  return stream_.id;
}

void AudioDevice::stop(VoiceId id) {
  if (Voice* voice = find(id)) endVoice(*voice);
}

bool AudioDevice::isPlaying(VoiceId id) const {
  const Voice* voice = find(id);
  return voice && sounding(*voice);
}

void AudioDevice::setVolume(VoiceId id, float volume, bool muted) {
  Voice* voice = find(id);
  if (!voice) return;
  voice->volume = clamp01(volume);
  voice->muted = muted;
  applyVolume(*voice);
}

std::optional<float> AudioDevice::outputLevel(VoiceId id) const {
  const Voice* voice = find(id);
  if (!voice || !sounding(*voice)) return std::nullopt;
  return level(*voice);
}

float AudioDevice::level(const Voice& voice) const {
  return voice.muted || muted_ || paused_ ? 0.0f : voice.volume * groupVolume(voice.group) * master_;
}

size_t AudioDevice::playingVoices() const {
  size_t count = 0;
  forEachSlot([&](const Voice& voice) {
    if (sounding(voice)) ++count;
  });
  return count;
}

std::vector<VoiceInfo> AudioDevice::voices() const {
  std::vector<VoiceInfo> out;
  forEachSlot([&](const Voice& voice) {
    if (sounding(voice)) out.push_back({voice.id, voice.clip->path(), voice.loop, level(voice)});
  });
  return out;
}

void AudioDevice::stopAll() {
  forEachSlot([this](Voice& voice) {
    if (voice.id != 0) endVoice(voice);
  });
}

void AudioDevice::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // Timed voices need no call: update stops counting them down while paused_ is set.
  if (backend_ != Backend::Mixer) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void AudioDevice::update(double realSeconds) {
  forEachSlot([&](Voice& voice) {
    if (voice.id == 0) return;
    // A negative step counts as zero, so it cannot lengthen a sound. A 2 s clip after steps of 1.5
    // and 0.6 stands at -0.1 and is ended below.
    if (voice.output == Output::Timed && !voice.loop && !paused_) voice.remaining -= std::max(0.0, realSeconds);
    if (!sounding(voice)) endVoice(voice);
  });
}

// Gives the seconds left to the earliest end among timed voices: infinity when none is due to end,
// and 0 when one is overdue. Loops have no end, and mixer voices end on the audio thread.
double AudioDevice::nextTimedEnd() const {
  double first = std::numeric_limits<double>::infinity();
  forEachSlot([&](const Voice& voice) {
    if (voice.id != 0 && voice.output == Output::Timed && !voice.loop) first = std::min(first, voice.remaining);
  });
  return std::max(0.0, first);
}

// A slot whose sound has ended is free even before update() noticed, so a burst of one-shots
// in one frame reuses channels that finished earlier in it.
int AudioDevice::freeChannel() {
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    Voice& voice = channels_[channel];
    if (voice.id == 0) return channel;
    if (!sounding(voice)) {
      endVoice(voice);
      return channel;
    }
  }
  return -1;
}

bool AudioDevice::growChannels() {
  const size_t size = channels_.size() * 2;
  // Growth is by doubling or not at all: a size past the limit is refused, not cut down to it.
  if (size > static_cast<size_t>(kMaxChannels)) return false;
  if (backend_ == Backend::Mixer) Mix_AllocateChannels(static_cast<int>(size));
  channels_.resize(size);
  return true;
}

void AudioDevice::applyVolume(const Voice& voice) const {
  // A voice at 0.5 in a group at 0.8 under a master of 0.5 has level 0.2, and 0.2 * 128 rounds to
  // 26.
  const int mixerVolume = static_cast<int>(std::lround(level(voice) * MIX_MAX_VOLUME));
  if (voice.output == Output::Channel) Mix_Volume(voice.channel, mixerVolume);
  if (voice.output == Output::Stream) Mix_VolumeMusic(mixerVolume);
}

AudioDevice::Voice* AudioDevice::find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const AudioDevice*>(this)->find(id));
}

const AudioDevice::Voice* AudioDevice::find(VoiceId id) const {
  // Free slots carry id 0, so a search for 0 would match one of them.
  if (id == 0) return nullptr;
  if (stream_.id == id) return &stream_;
  for (const Voice& voice : channels_) {
    if (voice.id == id) return &voice;
  }
  return nullptr;
}

// Only the audio thread ends a mixer channel or the stream, and only from playing to stopped,
// so one seen stopped here stays stopped until the main thread plays on it again.
bool AudioDevice::sounding(const Voice& voice) const {
  if (voice.id == 0) return false;
  switch (voice.output) {
    case Output::Channel: return Mix_Playing(voice.channel) != 0;
    case Output::Stream: return Mix_PlayingMusic() != 0;
    case Output::Timed: break;
  }
  return voice.loop || voice.remaining > 0;
}

void AudioDevice::endVoice(Voice& voice) {
  // The halt comes before the reset, which drops the slot's hold on the clip and its samples; the
  // mixer must be done with them by then.
  if (voice.output == Output::Channel) Mix_HaltChannel(voice.channel);
  if (voice.output == Output::Stream) Mix_HaltMusic();
  voice = Voice{};
}

}  // namespace unveil
