/*
 * Plays the game's music and effects through two audio sources, each on its own child object.
 * Initialize has to come first, since it makes the sources and loads the clips; the game's events
 * then either swap the background clip between two fades or only move its volume. Muting is kept
 * apart from volume, so a fade that runs while muted still ends at the right level.
 */
#include "game/audio/AudioManager.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/sound/AudioTweens.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

namespace {
constexpr const char* kSoundSettings = "SoundSettings";
}  // namespace

// Reuses a child of that name and a source already on it, and adds only what is absent, so the
// result is always a usable reference.
AudioSource& AudioManager::addSource(const char* name) {
  ScreenObject* holder = object().findChild(name);
  if (!holder) holder = &object().createChild(name);
  AudioSource* source = holder->get<AudioSource>();
  return source ? *source : holder->add<AudioSource>();
}

// Only a stored 1 means off; with no stored value the default 0 leaves the sound on.
bool AudioManager::soundOff() const { return engine().store().getInt(kSoundSettings, 0) == 1; }

void AudioManager::muteBoth(bool muted) {
  if (BGAudioSrc) BGAudioSrc->setMute(muted);
  if (SFXAudioSrc) SFXAudioSrc->setMute(muted);
}

void AudioManager::Initialize() {
  // A second call must do nothing: it would draw another menu loop and start the main song again.
  if (initialized) return;
  initialized = true;
  RandomMusicNum = engine().random().range(0, kMenuLoops);
  AudioSource& effects = addSource("SFXAudioSrc");
  effects.setVolume(kEffectsVolume);
  SFXAudioSrc = effects;
  Resources& resources = engine().resources();
  GameLoop = resources.loadClip("Sound/GameLoop");
  QueueLoop = resources.loadClip("Sound/QueueLoop");
  MainSong = resources.loadClip("Sound/MainSong");
  // The drawn number is the clip's name: a draw of 2 loads "Sound/2". ReachedMenu and LeftQueue
  // both use this clip, so the menu keeps one loop between them.
  BGLoop = resources.loadClip("Sound/" + std::to_string(RandomMusicNum));
  const std::string& scene = engine().world().activeScene();
  if (scene == "RegisterScene" || scene == "MainMenu") {
    AudioSource& music = addSource("BGAudioSrc");
    music.setMusic(true);
    music.setClip(MainSong);
    music.setLoop(true);
    music.setVolume(InitBGV);
    music.play();
    BGAudioSrc = music;
  }
  // Comes last because muteBoth skips a source that is not set yet. The music is already playing
  // by then, so a later unmute is enough to make it heard.
  muteBoth(soundOff());
}

void AudioManager::ReachedMenu() {
  // If the menu loop is already on, only its volume returns to BGV and the tune is not cut. On the
  // first arrival the clip is still MainSong, so the full change runs.
  if (BGAudioSrc && BGLoop && BGAudioSrc->clip() == BGLoop) {
    tweenVolume(*BGAudioSrc, BGV, kFadeSeconds);
    return;
  }
  changeBGClip(BGLoop, BGV);
}

void AudioManager::JoinedQueue() { changeBGClip(QueueLoop, QV); }
void AudioManager::LeftQueue() { changeBGClip(BGLoop, BGV); }
void AudioManager::JoinedAGame() { changeBGClip(GameLoop, BGV); }

void AudioManager::GameStarted() {
  // Keeps the clip that JoinedAGame chose and moves only the volume.
  if (BGAudioSrc) tweenVolume(*BGAudioSrc, InGameBGV, kFadeSeconds);
}

void AudioManager::PlayEffect(const Clip& clip) {
  engine().log().info("Play Effect");
  if (clip && SFXAudioSrc) SFXAudioSrc->playOneShot(clip);
}

void AudioManager::DesktopAdWillPlay() {
  if (!soundOff()) muteBoth(true);
}

void AudioManager::DesktopAdFinished() {
  // The setting is read again here, so the end of an ad does not unmute a player who has the sound
  // off.
  if (!soundOff()) muteBoth(false);
}

// The background source is made only by the start-up of a menu scene: a line opened on the game
// scene has no music, and every change of the background clip does nothing there.
void AudioManager::changeBGClip(const Clip& newClip, float newV) {
  if (!BGAudioSrc) return;
  startRoutine(_changeBGClip(newClip, newV));
}

// The clip is taken by value because the routine outlives its caller: a reference could dangle
// after the wait.
Routine AudioManager::_changeBGClip(Clip newClip, float newV) {
  if (!BGAudioSrc) co_return;
  tweenVolume(*BGAudioSrc, 0, kFadeSeconds);
  co_await wait(kFadeSeconds);
  // Checked again because the source may have gone during the wait. The swap happens once the fade
  // to 0 has had its time, so a whole change takes two fades.
  if (!BGAudioSrc) co_return;
  BGAudioSrc->setClip(newClip);
  BGAudioSrc->stop();
  BGAudioSrc->play();
  tweenVolume(*BGAudioSrc, newV, kFadeSeconds);
}

// The four volumes are limited to 0 to 1. The operations listed take no arguments; PlayEffect,
// which needs a clip, is not among them.
void AudioManager::declare(Declaration<AudioManager>& d) {
  d.field(UNVEIL_MEMBER(InitBGV)).range(0, 1);
  d.field(UNVEIL_MEMBER(BGV)).range(0, 1);
  d.field(UNVEIL_MEMBER(InGameBGV)).range(0, 1);
  d.field(UNVEIL_MEMBER(QV)).range(0, 1);
  d.op(UNVEIL_MEMBER(Initialize));
  d.op(UNVEIL_MEMBER(ReachedMenu));
  d.op(UNVEIL_MEMBER(JoinedQueue));
  d.op(UNVEIL_MEMBER(LeftQueue));
  d.op(UNVEIL_MEMBER(JoinedAGame));
  d.op(UNVEIL_MEMBER(GameStarted));
  d.op(UNVEIL_MEMBER(DesktopAdWillPlay));
  d.op(UNVEIL_MEMBER(DesktopAdFinished));
}

UNVEIL_REGISTER_COMPONENT(AudioManager)

}  // namespace unveil::game
