#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class AudioSource;
class Picture;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

// The sound on/off button: mutes or unmutes the music source and the effects source, swaps its
// icon, and keeps the choice in the player store ("SoundSettings": 1 off, 0 on), so every screen
// with a sound button starts in the last chosen state.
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

 protected:
  void onStart() override;

 private:
  void followEffectPlayer();
  void setMuted(bool muted);
  void showIcon(const std::shared_ptr<Picture>& picture);
};

}  // namespace unveil::game
