#include "platform/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.hpp"

namespace unveil {

namespace {

// Length from the decoded sample count, in the format the mixer converted the clip to.
double chunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  if (bytesPerFrame <= 0) return 0;
  return static_cast<double>(chunk.alen) / bytesPerFrame / frequency;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(SDL_RWops* rw, std::string path, AudioDevice& device) {
  if (!rw) return nullptr;
  if (!device.canDecode()) {
    // No decoder at all: the sound is kept by name only, so the game's flow still runs.
    SDL_RWclose(rw);
    return silent(std::move(path), 0);
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) return nullptr;
  if (device.silent()) {
    // Nothing will ever mix it: its length is all the silent backend needs, and the samples
    // (megabytes for a music track) go at once.
    const double seconds = chunkSeconds(*chunk);
    Mix_FreeChunk(chunk);
    return silent(std::move(path), seconds);
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(path), chunkSeconds(*chunk), chunk));
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string path, double lengthSeconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(path), lengthSeconds, nullptr));
}

AudioClip::AudioClip(std::string path, double lengthSeconds, Mix_Chunk* chunk)
    : path_(std::move(path)), length_(lengthSeconds), chunk_(chunk) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace unveil
