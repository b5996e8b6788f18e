#pragma once

#include <string_view>

namespace unveil {

class AudioDevice;
class PlayerStore;
class TextEngine;
class World;

// The player's own settings of how the game sounds and reads: the music and effects volumes,
// the text size, the high-contrast look and less motion. They are kept in the player store and
// put on the audio output, the text layout, the frame's look and the world's tweens at once,
// and again at the start of every frame, so a value that reached the store any other way (a
// restored save, a fresh start) is on screen and in the speakers in that same frame.
class Preferences {
 public:
  static constexpr std::string_view kMusicVolumeKey = "MusicVolume";      // percent, 0..100
  static constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";  // percent, 0..100
  static constexpr std::string_view kTextSizeKey = "TextSize";            // percent: 100, 125 or 150
  static constexpr std::string_view kHighContrastKey = "HighContrast";    // 1 on, 0 off
  static constexpr std::string_view kReduceMotionKey = "ReduceMotion";    // 1 on, 0 off

  static constexpr int kFullVolume = 100;
  static constexpr int kVolumeStep = 10;
  static constexpr int kTextSizes[] = {100, 125, 150};

  Preferences(PlayerStore& store, AudioDevice& audio, TextEngine& text, World& world);

  // Volumes in percent, clamped to 0..100.
  int musicVolume() const;
  int effectsVolume() const;
  void setMusicVolume(int percent);
  void setEffectsVolume(int percent);
  // One of kTextSizes (a stored value between them reads as the nearest below, under 100 as 100).
  int textSize() const;
  void setTextSize(int percent);
  // The next of kTextSizes, round to the first.
  void nextTextSize();
  bool highContrast() const;
  void setHighContrast(bool on);
  bool reduceMotion() const;
  void setReduceMotion(bool on);

  // Puts the stored values on the audio output, the text layout and the world.
  void apply();

 private:
  PlayerStore& store_;
  AudioDevice& audio_;
  TextEngine& text_;
  World& world_;
};

}  // namespace unveil
