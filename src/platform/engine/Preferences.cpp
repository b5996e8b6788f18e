/*
 * Keeps the player's settings in the store and hands them to the sound, the text and the world.
 * The store holds the only copy: getters read it each time and bring odd values into range, and
 * setters write it, then call apply(). The constructor applies nothing, so stored values take
 * effect at the first apply() or setter call.
 */
#include "platform/engine/Preferences.hpp"

#include <algorithm>
#include <iterator>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/World.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil {

namespace {
int percent(const PlayerStore& store, std::string_view key) {
  return std::clamp(store.getInt(key, Preferences::kFullVolume), 0, Preferences::kFullVolume);
}
}  // namespace

Preferences::Preferences(PlayerStore& store, AudioDevice& audio, TextEngine& text, World& world)
    : store_(store), audio_(audio), text_(text), world_(world) {}

int Preferences::musicVolume() const { return percent(store_, kMusicVolumeKey); }
int Preferences::effectsVolume() const { return percent(store_, kEffectsVolumeKey); }

void Preferences::setMusicVolume(int value) {
  store_.setInt(kMusicVolumeKey, std::clamp(value, 0, kFullVolume));
  apply();
}

void Preferences::setEffectsVolume(int value) {
  store_.setInt(kEffectsVolumeKey, std::clamp(value, 0, kFullVolume));
  apply();
}

// Picks the largest step not above the stored value, which relies on kTextSizes being in ascending
// order. With steps 100 and 130, a stored 120 would give 100; anything below the first step gives
// the first.
int Preferences::textSize() const {
  const int stored = store_.getInt(kTextSizeKey, kTextSizes[0]);
  int size = kTextSizes[0];
  for (int s : kTextSizes) {
    if (stored >= s) size = s;
  }
  return size;
}

void Preferences::setTextSize(int value) {
  // Stored raw first because textSize() reads the store; the second write replaces it with the
  // step it falls on.
  store_.setInt(kTextSizeKey, value);
  store_.setInt(kTextSizeKey, textSize());
  apply();
}

void Preferences::nextTextSize() {
  const int* at = std::find(std::begin(kTextSizes), std::end(kTextSizes), textSize());
  // textSize() returns an entry of the table, so the search finds it; after the last step comes
  // the first.
  setTextSize(at + 1 < std::end(kTextSizes) ? *(at + 1) : kTextSizes[0]);
}

bool Preferences::highContrast() const { return store_.getInt(kHighContrastKey, 0) == 1; }

void Preferences::setHighContrast(bool on) {
  store_.setInt(kHighContrastKey, on ? 1 : 0);
  apply();
}

bool Preferences::reduceMotion() const { return store_.getInt(kReduceMotionKey, 0) == 1; }

void Preferences::setReduceMotion(bool on) {
  store_.setInt(kReduceMotionKey, on ? 1 : 0);
  apply();
}

void Preferences::apply() {
  // The cast comes before the division: in whole numbers, any volume below full would become 0.
  audio_.setGroupVolume(SoundGroup::Music, static_cast<float>(musicVolume()) / kFullVolume);
  audio_.setGroupVolume(SoundGroup::Effects, static_cast<float>(effectsVolume()) / kFullVolume);
  text_.setTextScale(static_cast<float>(textSize()) / 100.0f);
  world_.setReduceMotion(reduceMotion());
}

}  // namespace unveil
