#include "game/audio/SoundButton.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {

// A stored value other than 0 or 1 leaves the button on and the sources as the scene set them.
void SoundButton::onStart() {
  soundisON = true;
  soundisOFF = false;
  const int stored = engine().store().getInt(kSoundSettingsKey, 0);
  if (stored == 1) {
    soundisON = false;
    soundisOFF = true;
    showIcon(SoundOFF);
    setMuted(true);
  } else if (stored == 0) {
    showIcon(SoundON);
    setMuted(false);
  }
}

void SoundButton::ButtonClick() {
  if (soundisON && !soundisOFF) {
    soundisON = false;
    soundisOFF = true;
    MuteAll();
    showIcon(SoundOFF);
  } else if (!soundisON && soundisOFF) {
    soundisON = true;
    soundisOFF = false;
    PlayAll();
    showIcon(SoundON);
  }
}

void SoundButton::MuteAll() {
  setMuted(true);
  engine().store().setInt(kSoundSettingsKey, 1);
}

void SoundButton::PlayAll() {
  setMuted(false);
  engine().store().setInt(kSoundSettingsKey, 0);
}

void SoundButton::setMuted(bool muted) {
  if (BGAudioSrc) BGAudioSrc->setMute(muted);
  if (SFXAudioSrc) SFXAudioSrc->setMute(muted);
  engine().audio().setMuted(muted);
}

void SoundButton::ApplyStoredChoice(Engine& engine) {
  const int stored = engine.store().getInt(kSoundSettingsKey, 0);
  if (stored == 1 || stored == 0) engine.audio().setMuted(stored == 1);
}

void SoundButton::showIcon(const std::shared_ptr<Picture>& picture) {
  Image* icon = SoundIcon ? SoundIcon->get<Image>() : nullptr;
  if (icon) icon->setPicture(picture);
}

void SoundButton::LoadIcons(const Settings& settings, Resources& resources) {
  auto load = [&](std::string_view field) -> std::shared_ptr<Picture> {
    const std::string path = settings.getString(kTypeName, field, "");
    return path.empty() ? nullptr : resources.loadPicture(path);
  };
  SoundON = load("SoundON");
  SoundOFF = load("SoundOFF");
}

void SoundButton::declare(Declaration<SoundButton>& d) {
  d.op(UNVEIL_MEMBER(ButtonClick));
  d.op(UNVEIL_MEMBER(MuteAll));
  d.op(UNVEIL_MEMBER(PlayAll));
}

UNVEIL_REGISTER_COMPONENT(SoundButton)

}  // namespace unveil::game
