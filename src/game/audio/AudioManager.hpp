#pragma once

#include <memory>
#include <string>

#include "game/ui/Singleton.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class AudioClip;
class AudioSource;
}  // namespace unveil

namespace unveil::game {

// The background music of the scene-based screens and their one entry for short effects. One
// menu loop of seven is drawn for the whole run; the music moves between the main song, the
// menu loop, the queue loop and the game loop with a one-second swap (half a second down, the
// new clip from its start, half a second up). The stored sound choice ("SoundSettings" 1: off)
// mutes both sources. The background source is made when the line starts in a menu scene
// (registration or main menu); started anywhere else (the game scene on its own) the line has
// only the effects source, and the background operations do nothing.
//
// Reached through `Instance` (found in the scenes or made on an object of its own that survives
// scene changes); its two sources sit on the children BGAudioSrc and SFXAudioSrc of its object.
class AudioManager : public Singleton<AudioManager> {
  UNVEIL_COMPONENT(AudioManager)
  UNVEIL_SINGLE_INSTANCE(_instance, FoundOrCreated)

 public:
  using Clip = std::shared_ptr<AudioClip>;
  static constexpr int kMenuLoops = 7;
  static constexpr float kEffectsVolume = 0.2f;
  static constexpr float kFadeSeconds = 0.5f;

  Clip BGLoop;
  Clip GameLoop;
  Clip QueueLoop;
  Clip MainSong;
  Ref<AudioSource> BGAudioSrc;
  Ref<AudioSource> SFXAudioSrc;
  bool initialized = false;
  int RandomMusicNum = 0;
  float InitBGV = 0.8f;
  float BGV = 0.5f;
  float InGameBGV = 0.2f;
  float QV = 0.5f;

  // Once a run, at the start of the line's first scene; a second call does nothing.
  void Initialize();
  void ReachedMenu();
  void JoinedQueue();
  void LeftQueue();
  void JoinedAGame();
  void GameStarted();
  // Plays `clip` once on the effects source (muted with the sound choice) and logs "Play Effect".
  void PlayEffect(const Clip& clip);
  void DesktopAdWillPlay();
  void DesktopAdFinished();

 private:
  void changeBGClip(const Clip& newClip, float newV);
  Routine _changeBGClip(Clip newClip, float newV);
  AudioSource& addSource(const char* name);
  bool soundOff() const;
  void muteBoth(bool muted);
};

}  // namespace unveil::game
