#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace unveil {

class AudioDevice;

// A decoded sound. With the mixer backend it owns the mixer's sample chunk; with the silent
// backend it keeps only its length (the samples are dropped once it is known), so the silent
// backend can tell when a sound ends.
class AudioClip {
 public:
  // Decodes OGG or WAV from `rw` (always closed). Null when it is not a sound the device
  // can decode.
  static std::shared_ptr<AudioClip> load(SDL_RWops* rw, std::string path, AudioDevice& device);
  // A clip with no samples (tests, and the silent backend without any decoder).
  static std::shared_ptr<AudioClip> silent(std::string path, double lengthSeconds);

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  // Length in seconds.
  double length() const { return length_; }
  // The mixer chunk; null for a silent clip.
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  AudioClip(std::string path, double lengthSeconds, Mix_Chunk* chunk);

  std::string path_;
  double length_;
  Mix_Chunk* chunk_;
};

}  // namespace unveil
