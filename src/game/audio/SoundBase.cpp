#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

void SoundBase::onCreate() {
  // The effect player comes first among the sounds of a scene, so the stored sound choice is
  // on the output before any music or effect starts.
  SoundButton::ApplyStoredChoice(engine());
  object().keepAcrossScenes();
  AudioSource* own = object().get<AudioSource>();
  if (!own) own = &object().add<AudioSource>();
  source = own;
  // The stored sound choice holds for the effects from the start, also on screens without a
  // sound button (the game scene's announcer plays through here).
  if (engine().store().getInt("SoundSettings", 0) == 1) own->setMute(true);
  // Found by class name: the effect player does not depend on the game that uses it.
  auto controllers = engine().world().findComponentsByType("GameController");
  gameController = controllers.empty() ? nullptr : controllers.front();
}

void SoundBase::playOneShot(const Clip& clip) {
  if (clip && source) source->playOneShot(clip);
}

void SoundBase::PlayUnlockSound() { playOneShot(unlockSound); }
void SoundBase::PlayTypingSound() { playOneShot(TypingSound); }
void SoundBase::PlaybuttonLocked() { playOneShot(button_locked); }
void SoundBase::PlayWinSound() { playOneShot(WinSound); }

void SoundBase::PlayLoseSound() {
  if (loseSound.empty()) return;
  const size_t pick =
      loseSound.size() == 1 ? 0 : static_cast<size_t>(engine().random().range(0, static_cast<int>(loseSound.size())));
  playOneShot(loseSound[pick]);
}

void SoundBase::SoundPlay(const Clip& audioClip) {
  if (!audioClip) {
    engine().log().warning("Please Put an audio cllip");
    return;
  }
  if (engine().audio().masterVolume() > 0) {
    playOneShot(audioClip);
    return;
  }
  engine().log().info("Sound Disabled");
}

void SoundBase::declare(Declaration<SoundBase>& d) {
  d.field(UNVEIL_MEMBER(GeneralButtonClick));
  d.field(UNVEIL_MEMBER(PlayButtonClick));
  d.field(UNVEIL_MEMBER(ShopButtonClick));
  d.field(UNVEIL_MEMBER(TypeSound));
  d.field(UNVEIL_MEMBER(button_locked));
  d.field(UNVEIL_MEMBER(WinSound));
  d.field(UNVEIL_MEMBER(TypingSound));
  d.field(UNVEIL_MEMBER(winSound));
  d.field(UNVEIL_MEMBER(loseSound));
  d.field(UNVEIL_MEMBER(unlockSound));
  d.field(UNVEIL_MEMBER(coinWinRVSound));
  d.field(UNVEIL_MEMBER(pingSound));

  // A control names the clip by its field: "SoundBase.SoundPlay ShopButtonClick".
  d.op("SoundPlay", [](Self& self, const std::string& clip) -> std::string {
    const std::pair<std::string_view, Clip Self::*> clips[] = {
        {"GeneralButtonClick", &Self::GeneralButtonClick},
        {"PlayButtonClick", &Self::PlayButtonClick},
        {"ShopButtonClick", &Self::ShopButtonClick},
        {"TypeSound", &Self::TypeSound},
        {"button_locked", &Self::button_locked},
        {"WinSound", &Self::WinSound},
        {"TypingSound", &Self::TypingSound},
        {"unlockSound", &Self::unlockSound},
        {"coinWinRVSound", &Self::coinWinRVSound},
        {"pingSound", &Self::pingSound},
    };
    for (const auto& [name, member] : clips) {
      if (name == clip) {
        self.SoundPlay(self.*member);
        return {};
      }
    }
    return "SoundBase has no clip " + clip;
  });
  d.op(UNVEIL_MEMBER(PlayUnlockSound));
  d.op(UNVEIL_MEMBER(PlayTypingSound));
  d.op(UNVEIL_MEMBER(PlaybuttonLocked));
  d.op(UNVEIL_MEMBER(PlayWinSound));
}

UNVEIL_REGISTER_COMPONENT(SoundBase)

}  // namespace unveil::game
