#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class AudioClip;
class AudioSource;
}  // namespace unveil

namespace unveil::game {

// The effect player of the run: plays the short sounds as one-shots on its own audio source.
// The first one created becomes `instance` and survives scene changes; later copies remove
// their own object. Callers: `if (auto* s = SoundBase::instance(engine().world()).get()) s->PlayWinSound();`
class SoundBase : public Component {
  UNVEIL_COMPONENT(SoundBase)
  UNVEIL_SINGLE_INSTANCE(instance, FirstWins)

 public:
  using Clip = std::shared_ptr<AudioClip>;

  Clip GeneralButtonClick;
  Clip PlayButtonClick;
  Clip ShopButtonClick;
  Clip TypeSound;
  Clip button_locked;
  Clip WinSound;
  Clip TypingSound;
  std::vector<Clip> winSound;
  std::vector<Clip> loseSound;
  Clip unlockSound;
  Clip coinWinRVSound;
  Clip pingSound;
  // Looked up on the same object when created (one is added when the scene gave none).
  Ref<AudioSource> source;
  // The single-screen controller of the scene, if any; kept for the scene, not used here.
  Ref<Component> gameController;

  // No checks: a missing clip plays nothing.
  void PlayUnlockSound();
  void PlayTypingSound();
  void PlaybuttonLocked();
  void PlayWinSound();
  // One of `loseSound` (the first when there is only one, so no random number is drawn).
  void PlayLoseSound();
  // With checks: logs "Please Put an audio cllip" for no clip, "Sound Disabled" at master volume 0.
  void SoundPlay(const Clip& audioClip);

 protected:
  void onCreate() override;

 private:
  void playOneShot(const Clip& clip);
};

}  // namespace unveil::game
