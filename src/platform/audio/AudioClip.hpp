#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct SDL_RWops;
typedef struct _Mix_Music Mix_Music;

namespace unveil {

class AudioDevice;

// A sound. With the mixer backend a short one is decoded whole into the mixer's sample chunk
// (kept in one channel when its source has one, and spread to the device's two only while it
// plays: every effect of the game is mono, and held twice over it took twice the memory), and a
// long one (music: five megabytes a half-minute once decoded) stays a stream that is
// decoded from its file as it plays. With the silent backend a clip keeps only its length, so
// the silent backend can tell when a sound ends.
class AudioClip {
 public:
  // Decodes OGG or WAV from `rw` (always closed) whole. Null when it is not a sound the device
  // can decode.
  static std::shared_ptr<AudioClip> load(SDL_RWops* rw, std::string path, AudioDevice& device);
  // The sound in `file`: streamed when it lasts at least the device's streamFrom() seconds,
  // else decoded whole. Null when it cannot be read or is not a sound the device can decode.
  static std::shared_ptr<AudioClip> open(const std::string& file, std::string path, AudioDevice& device);
  // A clip with no samples (tests, and the silent backend without any decoder).
  static std::shared_ptr<AudioClip> silent(std::string path, double lengthSeconds);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  // Length in seconds.
  double length() const { return length_; }
  // The decoded samples as the mixer plays them; null for a silent or a streamed clip, and for a
  // mono clip while no play of it sounds.
  Mix_Chunk* chunk() const { return chunk_ ? chunk_ : playing_.lock().get(); }
  // The source has one channel and the samples are held so: half the bytes of the device's form.
  bool mono() const { return !mono_.empty(); }
  // Bytes of decoded samples the clip holds while it does not play.
  size_t heldBytes() const;
  // The samples in the device's format for one play; the plays of a mono clip that sound at once
  // share one spread copy, which goes with the last of them.
  std::shared_ptr<Mix_Chunk> playable();
  // The stream of a long sound on the mixer backend; null otherwise.
  Mix_Music* music() const { return music_; }
  bool streamed() const { return music_ != nullptr; }
  // A streamed clip decoded whole after all, for the rare time it must sound while the one
  // stream plays something else; kept from then on. The decoded chunk of any other clip.
  Mix_Chunk* decodedChunk();

 private:
  AudioClip(std::string path, double lengthSeconds, Mix_Chunk* chunk);

  std::string path_;
  double length_;
  Mix_Chunk* chunk_ = nullptr;
  std::vector<uint8_t> mono_;         // one channel's samples in the device's sample format
  int sampleBytes_ = 0;               // bytes of one sample of mono_
  std::weak_ptr<Mix_Chunk> playing_;  // a mono clip's spread copy, while a play holds it
  Mix_Music* music_ = nullptr;
  SDL_RWops* musicSource_ = nullptr;  // the open file the stream reads
  std::string file_;                  // where a streamed clip can be read again
  bool decodeFailed_ = false;
};

}  // namespace unveil
