/*
 * Plays the answer banners, one routine at a time. The public calls pick a picture and a term and
 * hand them to StartBanner, which stops the running routine and starts BannerRoutine; that one
 * shows, holds, fades and tidies up, waiting between the steps. The shared state is runningBanner:
 * onDisable reads it to learn whether there is a banner to undo, and the routine reads it to learn
 * whether it still owns the banner after its callback. onStart sets the idle look, and ResetToIdle
 * calls it to return there.
 */
#include "game/feedback/CorrectAnswerController.hpp"

#include "game/ui/AccessPanel.hpp"

#include <utility>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr double kLeadIn = 0.25;
constexpr double kFade = 0.5;
// The fade in takes the first 0.5 s of these, so the picture stands at full strength for 1.5 s.
constexpr double kHold = 2.0;  // counted from the start of the fade in
}  // namespace

Image* CorrectAnswerController::backdrop() const { return object().get<Image>(); }

void CorrectAnswerController::onStart() {
  if (Image* b = backdrop()) b->setEnabled(false);
  if (center) center->object().setActive(false);
  SetColor(kClear);
  if (effect) effect->setActive(false);
}

// A handle of 0 means no banner is under way, so there is nothing to undo.
void CorrectAnswerController::onDisable() {
  if (runningBanner == 0) return;
  runningBanner = 0;
  ResetToIdle();
}

// The state between banners; the callback of a banner ended this way is not called.
void CorrectAnswerController::ResetToIdle() {
  // The fades go before onStart sets the clear colour; one left running would write its own colour
  // over it.
  if (center) engine().world().tweens().cancelOwnedBy(*center);
  if (centerText) engine().world().tweens().cancelOwnedBy(*centerText);
  onStart();
  // A wrong-answer banner turns this off, and when it is cut here it does not reach the end of
  // BannerRoutine, which would turn it on again.
  if (Image* b = backdrop()) b->setRaycastTarget(true);
}

// A count outside 1 to 6, such as 0 or 7, gives a null picture and an empty term.
CorrectAnswerController::Look CorrectAnswerController::LookForKills(int kills) const {
  switch (kills) {
    case 1: return {corretAnswer, corretAnswerTerm};
    case 2: return {doubleKill, doubleKillTerm};
    case 3: return {tripleKill, tripleKillTerm};
    case 4: return {quadraKill, quadraKillTerm};
    case 5: return {pentaKill, pentaKillTerm};
    case 6: return {hexaKill, hexaKillTerm};
    default: return {};
  }
}

// The word follows the language while it shows when its label carries a LocalizedText.
void CorrectAnswerController::ShowWord(const std::string& term) {
  if (!centerText) return;
  // Comes before setText below, so the word with its mark is the last text written here.
  if (auto* bound = centerText->object().get<LocalizedText>()) bound->setTerm(term);
  std::string word = term.empty() ? std::string() : services().localization().term(term);
  // Colour-blind colours: the banner's green and red are not told apart by colour alone, so
  // the word carries a mark as well.
  if (!word.empty() && AccessPanel::colourBlind(engine()))
    word = std::string(term == wrongAnswerTerm ? kWrongMark : kRightMark) + " " + word;
  centerText->setText(std::move(word));
}

void CorrectAnswerController::SetColor(const Color& color) {
  if (center) center->setColor(color);
  if (centerText) centerText->setColor(color);
}

void CorrectAnswerController::FadeTo(const Color& color, double seconds) {
  if (center) tweenColor(*center, color, seconds);
  if (centerText) tweenColor(*centerText, color, seconds);
}

// After a 3 the flag is true, so a following 0 gives a banner with neither picture nor word that
// still shows the effect; after a 1 it would show none.
void CorrectAnswerController::PlayAnimation(int kills, std::function<void()> completedAnimation) {
  // Outside the streak steps the request shows no picture and keeps the last effect setting.
  if (kills >= 1 && kills <= 6) showExtraEffects = kills >= 2;
  StartBanner(LookForKills(kills), showExtraEffects, std::move(completedAnimation));
}

void CorrectAnswerController::PlayAnimation_New(int kills) { PlayAnimation(kills, {}); }

void CorrectAnswerController::PlayWAnswerAnimation(std::function<void()> onComplete) {
  if (Image* b = backdrop()) b->setRaycastTarget(false);
  StartBanner({wrongAnswer, wrongAnswerTerm}, false, std::move(onComplete));
}

void CorrectAnswerController::PlayWAnswerAnimation_new() { PlayWAnswerAnimation({}); }

void CorrectAnswerController::StartBanner(Look look, bool extraEffect, std::function<void()> completed) {
  if (runningBanner != 0) stopRoutine(runningBanner);
  runningBanner = 0;
  runningBanner = startRoutine(BannerRoutine(std::move(look), extraEffect, std::move(completed)));
}

Routine CorrectAnswerController::BannerRoutine(Look look, bool extraEffect, std::function<void()> completed) {
  if (center) center->setPicture(std::move(look.picture));
  ShowWord(look.term);
  if (Image* b = backdrop()) b->setEnabled(true);
  if (extraEffect && effect) effect->setActive(true);
  co_await wait(kLeadIn);
  // Read only after the first wait: StartBanner stores the handle when startRoutine returns, so
  // earlier it could still be 0.
  const RoutineId self = runningBanner;

  if (center) center->object().setActive(true);
  FadeTo(kWhite, kFade);
  co_await wait(kHold);

  FadeTo(kClear, kFade);
  // Switched off as the fade out begins, half a second before the callback runs.
  if (Image* b = backdrop()) b->setEnabled(false);
  co_await wait(kFade);

  if (center) center->object().setActive(false);
  SetColor(kClear);
  if (effect) effect->setActive(false);
  // Called when the pieces are idle again but the handle is still set. The callback may start
  // another banner or hide the object; either changes runningBanner, which the check below
  // notices.
  if (completed) completed();
  // A banner started from the callback owns the backdrop and the handle from here on.
  if (runningBanner != self) co_return;
  if (Image* b = backdrop()) b->setRaycastTarget(true);
  runningBanner = 0;
}

void CorrectAnswerController::declare(Declaration<CorrectAnswerController>& d) {
  d.ref(UNVEIL_MEMBER(center));
  d.ref(UNVEIL_MEMBER(effect));
  d.field(UNVEIL_MEMBER(wrongAnswer));
  d.field(UNVEIL_MEMBER(corretAnswer));
  d.field(UNVEIL_MEMBER(doubleKill));
  d.field(UNVEIL_MEMBER(tripleKill));
  d.field(UNVEIL_MEMBER(quadraKill));
  d.field(UNVEIL_MEMBER(pentaKill));
  d.field(UNVEIL_MEMBER(hexaKill));
  d.ref(UNVEIL_MEMBER(centerText));
  d.field(UNVEIL_MEMBER(wrongAnswerTerm));
  d.field(UNVEIL_MEMBER(corretAnswerTerm));
  d.field(UNVEIL_MEMBER(doubleKillTerm));
  d.field(UNVEIL_MEMBER(tripleKillTerm));
  d.field(UNVEIL_MEMBER(quadraKillTerm));
  d.field(UNVEIL_MEMBER(pentaKillTerm));
  d.field(UNVEIL_MEMBER(hexaKillTerm));
  d.op(UNVEIL_MEMBER(PlayAnimation_New));
  d.op(UNVEIL_MEMBER(PlayWAnswerAnimation_new));
}

UNVEIL_REGISTER_COMPONENT(CorrectAnswerController)

}  // namespace unveil::game
