#include "platform/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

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

// Only the two formats the game ships are opened as streams, named by their first bytes: left to
// guess, the mixer would try anything unknown as a tracker module.
bool streamType(SDL_RWops* rw, Mix_MusicType& type) {
  char head[12] = {};
  const size_t got = SDL_RWread(rw, head, 1, sizeof head);
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  if (got >= 4 && std::memcmp(head, "OggS", 4) == 0) {
    type = MUS_OGG;
    return true;
  }
  if (got == sizeof head && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) {
    type = MUS_WAV;
    return true;
  }
  return false;
}

// The bytes of one sample when the mixer's device has two channels and `chunk` carries the same
// sample in both on every frame (a mono source spread by the mixer's conversion), else 0.
int monoSampleBytes(const Mix_Chunk& chunk) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || channels != 2) return 0;
  const int sample = SDL_AUDIO_BITSIZE(format) / 8;
  const auto frame = static_cast<size_t>(sample) * 2;
  if (sample <= 0 || chunk.alen == 0 || chunk.alen % frame != 0) return 0;
  for (size_t at = 0; at < chunk.alen; at += frame) {
    if (std::memcmp(chunk.abuf + at, chunk.abuf + at + static_cast<size_t>(sample), static_cast<size_t>(sample)) != 0)
      return 0;
  }
  return sample;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::load(SDL_RWops* rw, std::string path, AudioDevice& device) {
  if (!rw) return nullptr;
  if (!device.canDecode()) {
    // No decoder at all: the sound is kept by name only, so the game's flow still runs.
    SDL_RWclose(rw);
    return silent(std::move(path), 0);
  }
  // The mixer does not close the file on every way a damaged one fails, so it is closed here.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  if (!chunk) return nullptr;
  if (device.silent()) {
    // Nothing will ever mix it: its length is all the silent backend needs, and the samples
    // go at once.
    const double seconds = chunkSeconds(*chunk);
    Mix_FreeChunk(chunk);
    return silent(std::move(path), seconds);
  }
  const double seconds = chunkSeconds(*chunk);
  const int sample = monoSampleBytes(*chunk);
  if (sample == 0) return std::shared_ptr<AudioClip>(new AudioClip(std::move(path), seconds, chunk));
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(path), seconds, nullptr));
  clip->sampleBytes_ = sample;
  clip->mono_.resize(chunk->alen / 2);
  const auto step = static_cast<size_t>(sample);
  for (size_t from = 0, to = 0; to < clip->mono_.size(); from += 2 * step, to += step) {
    std::memcpy(clip->mono_.data() + to, chunk->abuf + from, step);
  }
  Mix_FreeChunk(chunk);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::open(const std::string& file, std::string path, AudioDevice& device) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  Mix_MusicType type = MUS_NONE;
  if (!device.canDecode() || !streamType(rw, type)) return load(rw, std::move(path), device);
  Mix_Music* music = Mix_LoadMUSType_RW(rw, type, 0);
  const double seconds = music ? Mix_MusicDuration(music) : -1;
  if (!music || seconds < device.streamFrom()) {
    // A short effect (or a file the stream reader refused): decoded whole as before.
    if (music) Mix_FreeMusic(music);
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    return load(rw, std::move(path), device);
  }
  if (device.silent()) {
    // The stream told the length without decoding a sample.
    Mix_FreeMusic(music);
    SDL_RWclose(rw);
    return silent(std::move(path), seconds);
  }
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(path), seconds, nullptr));
  clip->music_ = music;
  clip->musicSource_ = rw;
  clip->file_ = file;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string path, double lengthSeconds) {
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(path), lengthSeconds, nullptr));
}

AudioClip::AudioClip(std::string path, double lengthSeconds, Mix_Chunk* chunk)
    : path_(std::move(path)), length_(lengthSeconds), chunk_(chunk) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
  // The mixer stops a stream it is playing before it lets it go; its file closes after.
  if (music_) Mix_FreeMusic(music_);
  if (musicSource_) SDL_RWclose(musicSource_);
}

size_t AudioClip::heldBytes() const { return chunk_ ? chunk_->alen : mono_.size(); }

std::shared_ptr<Mix_Chunk> AudioClip::playable() {
  if (chunk_) return {std::shared_ptr<Mix_Chunk>{}, chunk_};  // the clip owns it
  if (mono_.empty()) return nullptr;
  if (auto shared = playing_.lock()) return shared;
  const size_t step = static_cast<size_t>(sampleBytes_);
  auto* bytes = static_cast<Uint8*>(SDL_malloc(mono_.size() * 2));
  auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
  if (!bytes || !chunk) {
    SDL_free(bytes);
    SDL_free(chunk);
    return nullptr;
  }
  for (size_t from = 0, to = 0; from < mono_.size(); from += step, to += 2 * step) {
    std::memcpy(bytes + to, mono_.data() + from, step);
    std::memcpy(bytes + to + step, mono_.data() + from, step);
  }
  // As the mixer's own loader makes a chunk: it frees the samples with the chunk.
  chunk->allocated = 1;
  chunk->abuf = bytes;
  chunk->alen = static_cast<Uint32>(mono_.size() * 2);
  chunk->volume = MIX_MAX_VOLUME;
  std::shared_ptr<Mix_Chunk> shared(chunk, Mix_FreeChunk);
  playing_ = shared;
  return shared;
}

Mix_Chunk* AudioClip::decodedChunk() {
  if (chunk_ || !music_ || decodeFailed_) return chunk_;
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromFile(file_.c_str(), "rb"), 1);
  decodeFailed_ = chunk_ == nullptr;
  return chunk_;
}

}  // namespace unveil
