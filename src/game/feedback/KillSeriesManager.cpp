/*
 * Turns the time between right answers into a streak. Answered compares the gap since
 * lastAnswerTime with timeAvaliableForNext, moves currentSeries on, sets the next window, plays a
 * sound and passes the new count to the banner. Those three fields are the whole state, and
 * StreakTimer reads them for its countdown.
 */
#include "game/feedback/KillSeriesManager.hpp"

#include "game/audio/SoundBase.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"

namespace unveil::game {

int KillSeriesManager::Answered(std::function<void()> onComplete) {
  const float now = static_cast<float>(engine().clock().time);
  const float elapsed = now - lastAnswerTime;
  int bonus = 1;
  // The limit itself is too late. With the default times, a first answer at 100 s opens 20 s; one
  // at 115 s is a double kill and opens 15 s; one at 131 s comes after 16 s and lands in the else
  // branch.
  if (elapsed < timeAvaliableForNext) {
    switch (currentSeries) {
      // The very first answer always comes here, as the window starts out endless; it earns no
      // bonus.
      case 0:
        currentSeries = 1;
        timeAvaliableForNext = static_cast<float>(DoubleKillTime);
        bonus = 0;
        break;
      case 1:
        playOneOf(doubleKillSound);
        currentSeries = 2;
        timeAvaliableForNext = static_cast<float>(TrippleKillTime);
        bonus = 1;
        break;
      case 2:
        playOneOf(tripleKillSound);
        currentSeries = 3;
        timeAvaliableForNext = static_cast<float>(QuadraKillTime);
        bonus = 2;
        break;
      case 3:
        playOneOf(quadraKillSound);
        currentSeries = 4;
        timeAvaliableForNext = static_cast<float>(PentaKillTime);
        bonus = 3;
        break;
      case 4:
        playOneOf(pentaKillSound);
        currentSeries = 5;
        timeAvaliableForNext = static_cast<float>(HexaKillTime);
        bonus = 4;
        break;
      case 5:
        play(hexaKillSound);
        // Back to 1 rather than 0, so the next right answer takes the double kill case.
        currentSeries = 1;
        timeAvaliableForNext = kEndless;
        bonus = 5;
        break;
      default: break;
    }
  } else {
    currentSeries = 1;
    timeAvaliableForNext = kEndless;
    play(shutDownSound);
    bonus = 1;
  }
  // Stored only after the gap was measured; from here the new window counts.
  lastAnswerTime = now;
  // The hexa kill is heard, not seen: its banner is the plain right answer's.
  if (CorrectAnswerController* banner = WinWindow.get()) banner->PlayAnimation(currentSeries, std::move(onComplete));
  return bonus;
}

// The callback is handed to the banner, so without a WinWindow it is not called.
void KillSeriesManager::WrongAnswer(std::function<void()> onComplete) {
  if (CorrectAnswerController* banner = WinWindow.get()) banner->PlayWAnswerAnimation(std::move(onComplete));
}

void KillSeriesManager::play(const Clip& clip) {
  if (SoundBase* sound = SoundBase::instance(engine().world()).get()) sound->SoundPlay(clip);
}

// An empty list passes on an empty Clip without drawing a random number.
void KillSeriesManager::playOneOf(const std::vector<Clip>& clips) {
  play(clips.empty() ? Clip() : clips[static_cast<size_t>(engine().random().range(0, static_cast<int>(clips.size())))]);
}

void KillSeriesManager::declare(Declaration<KillSeriesManager>& d) {
  d.ref(UNVEIL_MEMBER(WinWindow));
  d.field(UNVEIL_MEMBER(DoubleKillTime)).range(1, 3600);
  d.field(UNVEIL_MEMBER(TrippleKillTime)).range(1, 3600);
  d.field(UNVEIL_MEMBER(QuadraKillTime)).range(1, 3600);
  d.field(UNVEIL_MEMBER(PentaKillTime)).range(1, 3600);
  d.field(UNVEIL_MEMBER(HexaKillTime)).range(1, 3600);
  d.field(UNVEIL_MEMBER(doubleKillSound));
  d.field(UNVEIL_MEMBER(tripleKillSound));
  d.field(UNVEIL_MEMBER(quadraKillSound));
  d.field(UNVEIL_MEMBER(pentaKillSound));
  d.field(UNVEIL_MEMBER(hexaKillSound));
  d.field(UNVEIL_MEMBER(shutDownSound));
}

UNVEIL_REGISTER_COMPONENT(KillSeriesManager)

}  // namespace unveil::game
