#include "game/feedback/CorrectAnswerController.hpp"

#include <utility>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr double kLeadIn = 0.25;
constexpr double kFade = 0.5;
constexpr double kHold = 2.0;  // counted from the start of the fade in
}  // namespace

Image* CorrectAnswerController::backdrop() const { return object().get<Image>(); }

void CorrectAnswerController::onStart() {
  if (Image* b = backdrop()) b->setEnabled(false);
  if (center) {
    center->object().setActive(false);
    center->setColor(kClear);
  }
  if (effect) effect->setActive(false);
}

void CorrectAnswerController::onDisable() {
  if (runningBanner == 0) return;
  runningBanner = 0;
  ResetToIdle();
}

// The state between banners; the callback of a banner ended this way is not called.
void CorrectAnswerController::ResetToIdle() {
  if (center) engine().world().tweens().cancelOwnedBy(*center);
  onStart();
  if (Image* b = backdrop()) b->setRaycastTarget(true);
}

CorrectAnswerController::PictureRef CorrectAnswerController::PictureForKills(int kills) const {
  switch (kills) {
    case 1: return corretAnswer;
    case 2: return doubleKill;
    case 3: return tripleKill;
    case 4: return quadraKill;
    case 5: return pentaKill;
    case 6: return hexaKill;
    default: return nullptr;
  }
}

void CorrectAnswerController::PlayAnimation(int kills, std::function<void()> completedAnimation) {
  // Outside the streak steps the request shows no picture and keeps the last effect setting.
  if (kills >= 1 && kills <= 6) showExtraEffects = kills >= 2;
  StartBanner(PictureForKills(kills), showExtraEffects, std::move(completedAnimation));
}

void CorrectAnswerController::PlayAnimation_New(int kills) { PlayAnimation(kills, {}); }

void CorrectAnswerController::PlayWAnswerAnimation(std::function<void()> onComplete) {
  if (Image* b = backdrop()) b->setRaycastTarget(false);
  StartBanner(wrongAnswer, false, std::move(onComplete));
}

void CorrectAnswerController::PlayWAnswerAnimation_new() { PlayWAnswerAnimation({}); }

void CorrectAnswerController::StartBanner(PictureRef picture, bool extraEffect, std::function<void()> completed) {
  if (runningBanner != 0) stopRoutine(runningBanner);
  runningBanner = 0;
  runningBanner = startRoutine(BannerRoutine(std::move(picture), extraEffect, std::move(completed)));
}

Routine CorrectAnswerController::BannerRoutine(PictureRef picture, bool extraEffect, std::function<void()> completed) {
  if (center) center->setPicture(std::move(picture));
  if (Image* b = backdrop()) b->setEnabled(true);
  if (extraEffect && effect) effect->setActive(true);
  co_await wait(kLeadIn);
  const RoutineId self = runningBanner;

  if (center) {
    center->object().setActive(true);
    tweenColor(*center, kWhite, kFade);
  }
  co_await wait(kHold);

  if (center) tweenColor(*center, kClear, kFade);
  if (Image* b = backdrop()) b->setEnabled(false);
  co_await wait(kFade);

  if (center) {
    center->object().setActive(false);
    center->setColor(kClear);
  }
  if (effect) effect->setActive(false);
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
  d.op(UNVEIL_MEMBER(PlayAnimation_New));
  d.op(UNVEIL_MEMBER(PlayWAnswerAnimation_new));
}

UNVEIL_REGISTER_COMPONENT(CorrectAnswerController)

}  // namespace unveil::game
