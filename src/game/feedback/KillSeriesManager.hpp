#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class AudioClip;
}

namespace unveil::game {

class CorrectAnswerController;

// Counts right answers given in quick succession into a streak, announced like arena kills:
// double, triple, quadra, penta and hexa kill, and a shut-down when a slow answer breaks the
// streak. Each right answer plays the streak's sound, shows the matching banner and returns the
// bonus IP the caller adds to the reward. The streak lives in the component, not in the store.
//
// After a broken streak and after a hexa kill the window is endless, so the next right answer,
// however late, is a double kill. A wrong answer only shows the wrong-answer banner: it neither
// breaks nor resets the streak.
class KillSeriesManager : public Component {
  UNVEIL_COMPONENT(KillSeriesManager)

 public:
  using Clip = std::shared_ptr<AudioClip>;
  static constexpr float kEndless = std::numeric_limits<float>::max();

  Ref<CorrectAnswerController> WinWindow;
  // Seconds the next right answer has, after the first kill, a double, triple, quadra and penta kill.
  int DoubleKillTime = 20;
  int TrippleKillTime = 15;
  int QuadraKillTime = 12;
  int PentaKillTime = 10;
  int HexaKillTime = 8;
  // Announcer variants, one drawn at random each time.
  std::vector<Clip> doubleKillSound;
  std::vector<Clip> tripleKillSound;
  std::vector<Clip> quadraKillSound;
  std::vector<Clip> pentaKillSound;
  Clip hexaKillSound;
  Clip shutDownSound;

  int currentSeries = 0;     // 0 before the first right answer this component sees, then 1..5
  float lastAnswerTime = 0;  // game-clock seconds
  float timeAvaliableForNext = kEndless;

  // A right answer: sound, banner (which calls `onComplete` once it has faded out), bonus.
  int Answered(std::function<void()> onComplete);
  void WrongAnswer(std::function<void()> onComplete);

 private:
  void play(const Clip& clip);
  void playOneOf(const std::vector<Clip>& clips);
};

}  // namespace unveil::game
