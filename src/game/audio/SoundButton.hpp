#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class AudioSource;
class Engine;
class Picture;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The sound on/off button: mutes or unmutes the music source and the effects source, and with
// them the whole audio output, so every other source (the shop's, and any made later) follows
// the choice too; swaps its icon, and keeps the choice in the player store ("SoundSettings":
// 1 off, 0 on), so every screen with a sound button starts in the last chosen state.
class SoundButton : public Component {
  UNVEIL_COMPONENT(SoundButton)

 public:
  static constexpr std::string_view kSoundSettingsKey = "SoundSettings";

  bool soundisON = true;
  bool soundisOFF = false;
  std::shared_ptr<Picture> SoundON;
  std::shared_ptr<Picture> SoundOFF;
  Ref<AudioSource> BGAudioSrc;
  Ref<AudioSource> SFXAudioSrc;
  Ref<ScreenObject> SoundIcon;  // its Image shows SoundON or SoundOFF

  void ButtonClick();
  void MuteAll();
  void PlayAll();

  // Puts the stored choice on the whole audio output (1 off, 0 on, anything else leaves it):
  // run before the first sound of a run starts, so no sample of music is heard with sound off.
  static void ApplyStoredChoice(Engine& engine);

 protected:
  void onStart() override;

 private:
  void followEffectPlayer();
  void setMuted(bool muted);
  void showIcon(const std::shared_ptr<Picture>& picture);
};

}  // namespace unveil::game
