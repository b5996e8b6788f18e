#pragma once

#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Text;
}

namespace unveil::game {

// The page of comfort settings that both lines' settings show: the music and effects volumes
// in steps of ten, the text size (100, 125, 150 %), and the switches for high contrast,
// colour-blind colours, less motion and the streak timer. Every change is stored and on screen
// and in the speakers at once; each value label shows what is set now.
class AccessPanel : public Component {
  UNVEIL_COMPONENT(AccessPanel)

 public:
  Ref<Text> MusicValue;
  Ref<Text> EffectsValue;
  Ref<Text> TextSizeValue;
  Ref<Text> ContrastValue;
  Ref<Text> ColourBlindValue;
  Ref<Text> MotionValue;
  Ref<Text> StreakTimerValue;

  void MusicDown();
  void MusicUp();
  void EffectsDown();
  void EffectsUp();
  void NextTextSize();
  void ToggleContrast();
  void ToggleColourBlind();
  void ToggleReduceMotion();
  void ToggleStreakTimer();
  // Shows the stored values on the labels.
  void Refresh();

  // The game's own switches, read where they matter.
  static bool colourBlind(Engine& engine);
  static bool noStreakTimer(Engine& engine);

 protected:
  void onEnable() override { Refresh(); }

 private:
  void toggle(std::string_view key);
  void showSwitch(Text* label, bool on);
  void showPercent(Text* label, int percent);
};

}  // namespace unveil::game
