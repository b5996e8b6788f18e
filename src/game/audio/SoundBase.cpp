#include "game/audio/SoundBase.hpp"
#include "game/audio/SoundButton.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/settings/Settings.hpp"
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

void SoundBase::LoadClips(const Settings& settings, Resources& resources) {
  auto load = [&](const std::string& path) -> Clip { return path.empty() ? nullptr : resources.loadClip(path); };
  auto one = [&](std::string_view field) { return load(settings.getString(kTypeName, field, "")); };
  auto many = [&](std::string_view field) {
    std::vector<Clip> clips;
    for (const auto& path : settings.getStringList(kTypeName, field)) clips.push_back(load(path));
    return clips;
  };
  GeneralButtonClick = one("GeneralButtonClick");
  PlayButtonClick = one("PlayButtonClick");
  ShopButtonClick = one("ShopButtonClick");
  TypeSound = one("TypeSound");
  button_locked = one("button_locked");
  WinSound = one("WinSound");
  TypingSound = one("TypingSound");
  winSound = many("winSound");
  loseSound = many("loseSound");
  unlockSound = one("unlockSound");
  coinWinRVSound = one("coinWinRVSound");
  pingSound = one("pingSound");
}

void SoundBase::declare(Declaration<SoundBase>& d) {
  d.op(UNVEIL_MEMBER(PlayUnlockSound));
  d.op(UNVEIL_MEMBER(PlayTypingSound));
  d.op(UNVEIL_MEMBER(PlaybuttonLocked));
  d.op(UNVEIL_MEMBER(PlayWinSound));
}

UNVEIL_REGISTER_COMPONENT(SoundBase)

}  // namespace unveil::game
