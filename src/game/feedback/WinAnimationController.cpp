/*
 * Runs the winning sequence as one routine that starts tweens and waits between them. onCreate
 * makes the pieces clear and inactive and looks up the backdrop and the flame's player for later
 * use. Small helpers fade, show and clear a sprite and skip an empty reference, so a scene may
 * leave pieces out. setFlameRunning is the one place that drives the flame's player.
 */
#include "game/feedback/WinAnimationController.hpp"

#include <string>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticlePlayer.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

namespace {

const Color kClear{0, 0, 0, 0};
const Color kWhite{1, 1, 1, 1};

void fade(const Ref<SpriteRenderer>& sprite, Color to, double seconds) {
  if (SpriteRenderer* s = sprite.get()) tweenColor(*s, to, seconds);
}

void show(const Ref<SpriteRenderer>& sprite, bool shown) {
  if (SpriteRenderer* s = sprite.get()) s->object().setActive(shown);
}

void makeClear(const Ref<SpriteRenderer>& sprite) {
  if (SpriteRenderer* s = sprite.get()) s->setColor(kClear);
}

}  // namespace

void WinAnimationController::onCreate() {
  backdrop_ = object().get<Image>();
  if (backdrop_) backdrop_->setRaycastTarget(false);
  // Pointers to the members, so the loop works on the references themselves without copying them.
  for (const auto* part : {&center, &leftWing, &rightWing}) {
    show(*part, false);
    makeClear(*part);
  }
  if (ScreenObject* f = flame.get()) {
    f->setActive(false);
    flameComp = f->get<ParticlePlayer>();
    f->transform().scale = {0, 0};
  }
  // Needs flameComp, so it comes after the lookup above; without a player it does nothing.
  setFlameRunning(false, false);
}

void WinAnimationController::setFlameRunning(bool autoLoop, bool running) {
  ParticlePlayer* player = flameComp.get();
  if (!player) return;
  player->setAutoLoop(autoLoop);
  if (running)
    player->play();
  else
    player->stop();
}

void WinAnimationController::PlayAnimation(std::function<void()> completedAnimation) {
  startRoutine(sequence(std::move(completedAnimation)));
}

Routine WinAnimationController::sequence(std::function<void()> completedAnimation) {
  if (backdrop_) backdrop_->setRaycastTarget(true);
  // The pieces were left clear, so making them active shows nothing until their fades start.
  for (const auto* part : {&center, &leftWing, &rightWing}) show(*part, true);
  if (ScreenObject* f = flame.get()) {
    // The last sequence ended with the flame at kFlameScale; without this it would not grow again.
    f->transform().scale = {0, 0};
    setFlameRunning(true, true);
    f->setActive(true);
  }
  fade(center, kWhite, 1.5);
  if (backdrop_) tweenAlpha(*backdrop_, kBackdropAlpha, 2.0);
  co_await wait(1.0);

  // The wings start 1.0 s in and are full at 2.5 s, a second after the emblem.
  fade(leftWing, kWhite, 1.5);
  fade(rightWing, kWhite, 1.5);
  co_await wait(0.25);

  if (ScreenObject* f = flame.get()) tweenScale(*f, {kFlameScale, kFlameScale}, 1.5);
  // The waits add up to 1.0 + 0.25 + 2.25 = 3.5 s.
  co_await wait(2.25);

  // Emblem and backdrop are gone at 5.0 s and the wings at 4.5 s. The callback below does not wait
  // for them.
  fade(center, kClear, 1.5);
  if (backdrop_) tweenAlpha(*backdrop_, 0, 1.5);
  fade(leftWing, kClear, 1.0);
  fade(rightWing, kClear, 1.0);
  setFlameRunning(false, false);
  if (backdrop_) backdrop_->setRaycastTarget(false);
  if (completedAnimation) completedAnimation();
}

// From a control or the automation, the end of the sequence is written to the log.
void WinAnimationController::declare(Declaration<WinAnimationController>& d) {
  d.ref(UNVEIL_MEMBER(center));
  d.ref(UNVEIL_MEMBER(leftWing));
  d.ref(UNVEIL_MEMBER(rightWing));
  d.ref(UNVEIL_MEMBER(flame));
  d.op("PlayAnimation", [](Self& self) {
    self.PlayAnimation([done = Ref<Self>(&self)] {
      if (done) done->engine().log().info("WinAnimationController: animation completed");
    });
  });
}

UNVEIL_REGISTER_COMPONENT(WinAnimationController)

}  // namespace unveil::game
