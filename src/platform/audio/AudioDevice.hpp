#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/log/CaptureBuffer.hpp"

struct Mix_Chunk;

namespace unveil {

class AudioClip;
class Log;

// One play request, as the device saw it; tests read these.
struct PlayRecord {
  std::string clip;  // the clip's resource path
  bool oneShot = false;
  bool loop = false;
  float volume = 1;  // the source's volume times the one-shot scale, before mute and master
  bool muted = false;
  float heard = 1;  // what it started at: volume × group volume × master, 0 when muted
};

using VoiceId = uint64_t;

// Which of the player's two volumes a sound answers to: the music's or the effects'.
enum class SoundGroup : uint8_t { Effects, Music };

// A sound playing now.
struct VoiceInfo {
  VoiceId id = 0;
  std::string clip;
  bool loop = false;
  float level = 0;  // volume × master, 0 when muted
};

// The sound output. Opens SDL_mixer for OGG and WAV on the system's audio device; where none
// can be opened (no sound card, SDL_AUDIODRIVER=dummy, or asked for), it runs a silent backend
// that keeps the same state: voices start and end on time, volumes and mute are kept, and
// the newest plays are recorded when a caller asks. One information line in the log says which
// backend runs.
//
// A voice is one sound playing on one mixer channel, or on the mixer's one music stream for a
// streamed clip. Sources hold voice ids; a voice id reads as not playing once its sound has
// ended, even if its channel was given to another voice. A streamed clip started while the
// stream plays another one is decoded whole and plays on a channel, so two long sounds can
// still overlap (a cross-fade) as decoded ones did.
class AudioDevice {
 public:
  enum class Backend { Mixer, Silent };

  // `useDevice` false: the silent backend without trying the device.
  explicit AudioDevice(Log& log, bool useDevice = true);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Backend backend() const { return backend_; }
  bool silent() const { return backend_ == Backend::Silent; }
  // Whether clips can be decoded (the mixer backend, or the silent one over the dummy driver).
  bool canDecode() const { return decoderOpen_; }
  // Sounds at least this long are streamed from their files as they play instead of being
  // decoded whole when they are opened (AudioClip::open).
  double streamFrom() const { return streamFrom_; }
  void setStreamFrom(double seconds) { streamFrom_ = seconds; }
  static constexpr double kStreamFromSeconds = 5;

  // The listener's master volume, 0..1 (clamped), applied live to every voice.
  float masterVolume() const { return master_; }
  void setMasterVolume(float volume);
  // The listener muted: every voice is silent, those playing now and those started later,
  // whatever their sources say. Volumes and the master volume are kept for when it ends.
  bool muted() const { return muted_; }
  void setMuted(bool muted);
  // The player's volume of one group, 0..1 (clamped), applied live on top of each voice's own
  // volume and the master volume: music and effects are turned up and down apart.
  float groupVolume(SoundGroup group) const { return group == SoundGroup::Music ? musicVolume_ : effectsVolume_; }
  void setGroupVolume(SoundGroup group, float volume);
  // Paused (the window is in the background): every voice holds where it is, silent, and goes on
  // from there when the pause ends; a timed voice of the silent backend does not run out meanwhile.
  bool paused() const { return paused_; }
  void setPaused(bool paused);

  // Starts `clip`; 0 when it cannot play (no clip, or every channel busy).
  // `volume` is the voice's own volume 0..1 (clamped); master and mute are applied on top.
  VoiceId play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool muted, bool oneShot,
               SoundGroup group = SoundGroup::Effects);
  void stop(VoiceId voice);
  bool isPlaying(VoiceId voice) const;
  void setVolume(VoiceId voice, float volume, bool muted);
  // What the voice is heard at now (its volume × master, 0 when muted); nothing once it ended.
  std::optional<float> outputLevel(VoiceId voice) const;
  size_t playingVoices() const;
  // Every sound playing now, in channel order.
  std::vector<VoiceInfo> voices() const;
  void stopAll();

  // Once a frame, with the real (unscaled) seconds the frame took: ends finished voices and
  // frees their channels. The silent backend ends sounds by their length on this clock, so
  // headless runs with a driven clock hear sounds end when the game expects them to.
  void update(double realSeconds);
  // Real seconds until the first voice ended by its length (the silent backend's) ends; infinity
  // when none is. The mixer's voices end on the sound device's own clock.
  double nextTimedEnd() const;

  // The newest play requests kept (0, the default: none).
  void setCapture(size_t plays) { played_.setLimit(plays); }
  // The play requests kept since the last take (or since start).
  std::vector<PlayRecord> takePlayed() { return played_.take(); }
  std::vector<PlayRecord> played() const { return played_.all(); }

  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;

 private:
  enum class Output {
    Timed,    // not mixed: ends by its length on update()'s clock
    Channel,  // decoded samples on a mixer channel
    Stream,   // the mixer's music stream
  };
  struct Voice {
    VoiceId id = 0;  // 0: a free slot
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool muted = false;
    SoundGroup group = SoundGroup::Effects;
    double remaining = 0;  // seconds left, for timed voices
    Output output = Output::Timed;
    int channel = -1;  // the mixer channel of a Channel voice
    // What the mixer channel plays, held until the voice ends (a mono clip's spread copy).
    std::shared_ptr<Mix_Chunk> samples;
  };

  std::string openDevice();
  void openDecoderOnly();
  bool openMixer();
  VoiceId playStream(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, bool muted, SoundGroup group);
  int freeChannel();
  bool growChannels();
  void applyVolume(const Voice& voice) const;
  void applyVolumes() const;
  float level(const Voice& voice) const;
  Voice* find(VoiceId voice);
  const Voice* find(VoiceId voice) const;
  // Every voice slot: the channels' in channel order, then the stream's.
  template <class F>
  void forEachSlot(F&& f);
  template <class F>
  void forEachSlot(F&& f) const;
  bool sounding(const Voice& voice) const;
  void endVoice(Voice& voice);

  Log& log_;
  Backend backend_ = Backend::Silent;
  bool decoderOpen_ = false;
  bool sdlAudioStarted_ = false;
  float master_ = 1;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  bool muted_ = false;
  bool paused_ = false;
  std::vector<Voice> channels_;  // one slot per mixer channel
  Voice stream_;                 // what the music stream plays
  double streamFrom_ = kStreamFromSeconds;
  VoiceId nextVoice_ = 1;
  CaptureBuffer<PlayRecord> played_;
  bool warnedFull_ = false;
};

}  // namespace unveil
