/*
 * Turns sound on or off through one step, setMuted, which covers the two linked sources and the
 * engine's whole audio output. At start the stored choice decides the flags, the icon and the
 * mute; a click flips the flags, mutes or unmutes, writes the store and swaps the icon. SoundBase
 * calls ApplyStoredChoice when it is created, so the output can be set before a button starts.
 */
#include "game/audio/SoundButton.hpp"

#include "game/audio/SoundBase.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {

// A stored value other than 0 or 1 leaves the button on and the sources as the scene set them.
void SoundButton::onStart() {
  // Must come first: setMuted below acts on SFXAudioSrc, which this call may point at another
  // source.
  followEffectPlayer();
  soundisON = true;
  soundisOFF = false;
  // With nothing stored the default 0 applies, so the sound starts on.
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
  // The two flags are kept opposite; if they were ever equal, a press would do nothing.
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

// A scene loaded again brings its own effect player, which removes itself for the run's first
// one: that first one's source is the one the button silences.
void SoundButton::followEffectPlayer() {
  // A source whose object carries no SoundBase is left as the scene linked it.
  const SoundBase* own = SFXAudioSrc ? SFXAudioSrc->object().get<SoundBase>() : nullptr;
  const SoundBase* first = SoundBase::instance(engine().world()).get();
  if (own && first && own != first) SFXAudioSrc = first->source;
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

void SoundButton::declare(Declaration<SoundButton>& d) {
  d.field(UNVEIL_MEMBER(SoundON));
  d.field(UNVEIL_MEMBER(SoundOFF));
  d.ref(UNVEIL_MEMBER(BGAudioSrc));
  d.ref(UNVEIL_MEMBER(SFXAudioSrc));
  d.ref(UNVEIL_MEMBER(SoundIcon));
  d.op(UNVEIL_MEMBER(ButtonClick));
  d.op(UNVEIL_MEMBER(MuteAll));
  d.op(UNVEIL_MEMBER(PlayAll));
}

UNVEIL_REGISTER_COMPONENT(SoundButton)

}  // namespace unveil::game
