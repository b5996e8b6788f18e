#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The settings' toggle of the sound behind other windows: whether the music and sounds go on
// while the window is minimised or out of focus (off: they pause with the game's clock). The
// choice belongs to this desktop, so the platform keeps it beside the window's size, not in the
// player store. Its label says the state it is in.
class BackgroundSoundToggle : public Component {
  UNVEIL_COMPONENT(BackgroundSoundToggle)

 public:
  static constexpr const char* kOnTerm = "BACKGROUND_SOUND_ON_TEXT";
  static constexpr const char* kOffTerm = "BACKGROUND_SOUND_OFF_TEXT";

  Ref<ScreenObject> StateLabel;  // its LocalizedText shows the state

  void Toggle();

 protected:
  void onStart() override;

 private:
  void showState();
};

}  // namespace unveil::game
