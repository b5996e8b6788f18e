#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Image;
class Picture;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The banner that flashes over the game after an answer: the picture fades in on `center`,
// holds, fades out, and the banner cleans up (about 2.75 s). A new request cuts the running one
// short; the cut banner's callback is then never called.
//
// The pictures carry no words: each banner's word is a term shown on `centerText`, a styled
// label over the picture that fades with it, in the player's language.
//
// Its object carries a full-size Image, the backdrop: while a right-answer banner shows, the
// backdrop takes the touches so the controls under it cannot be used. A wrong-answer banner
// leaves them usable.
class CorrectAnswerController : public Component {
  UNVEIL_COMPONENT(CorrectAnswerController)

 public:
  using PictureRef = std::shared_ptr<Picture>;

  Ref<Image> center;
  Ref<ScreenObject> effect;  // shown behind the streak banners
  PictureRef wrongAnswer;
  PictureRef corretAnswer;
  PictureRef doubleKill;
  PictureRef tripleKill;
  PictureRef quadraKill;
  PictureRef pentaKill;
  PictureRef hexaKill;
  Ref<Text> centerText;  // the banner's word, over `center`
  // The marks before the banner's word with colour-blind colours on.
  static constexpr const char* kRightMark = "\u2714";  // heavy check mark
  static constexpr const char* kWrongMark = "\u2716";  // heavy multiplication x
  std::string wrongAnswerTerm;
  std::string corretAnswerTerm;
  std::string doubleKillTerm;
  std::string tripleKillTerm;
  std::string quadraKillTerm;
  std::string pentaKillTerm;
  std::string hexaKillTerm;
  RoutineId runningBanner = 0;  // 0: none
  bool showExtraEffects = false;

  // Right-answer banner for a streak of `kills` (1 plain, 2..6 double to hexa kill).
  void PlayAnimation(int kills, std::function<void()> completedAnimation);
  void PlayAnimation_New(int kills);
  void PlayWAnswerAnimation(std::function<void()> onComplete);
  void PlayWAnswerAnimation_new();

 protected:
  void onStart() override;
  // Hiding the banner's object ends a running banner; it is left idle, not half faded.
  void onDisable() override;

 private:
  void ResetToIdle();
  struct Look {
    PictureRef picture;
    std::string term;  // empty: no word
  };
  void StartBanner(Look look, bool extraEffect, std::function<void()> completed);
  Routine BannerRoutine(Look look, bool extraEffect, std::function<void()> completed);
  Look LookForKills(int kills) const;
  void ShowWord(const std::string& term);
  void SetColor(const Color& color);
  void FadeTo(const Color& color, double seconds);
  Image* backdrop() const;
};

}  // namespace unveil::game
