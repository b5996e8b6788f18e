/*
 * Runs the losing sequence as one routine on top of tweens. onCreate hides the pieces and looks up
 * the backdrop and the flame's player, which sequence then uses. The tweens run on by themselves
 * while the routine waits, so their times overlap. Each piece is optional and is skipped when its
 * reference is empty.
 */
#include "game/feedback/LoseAnimationController.hpp"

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

}  // namespace

void LoseAnimationController::onCreate() {
  backdrop_ = object().get<Image>();
  if (backdrop_) backdrop_->setRaycastTarget(false);
  if (SpriteRenderer* c = center.get()) {
    c->object().setActive(false);
    c->setColor(kClear);
  }
  if (ScreenObject* f = flame.get()) {
    f->setActive(false);
    flameComp = f->get<ParticlePlayer>();
    f->transform().scale = {0, 0};
  }
  if (ParticlePlayer* player = flameComp.get()) {
    player->setAutoLoop(false);
    player->stop();
  }
}

void LoseAnimationController::PlayAnimation(std::function<void()> completedAnimation) {
  startRoutine(sequence(std::move(completedAnimation)));
}

// As the win sequence, without wings, and the flame burns once instead of looping.
Routine LoseAnimationController::sequence(std::function<void()> completedAnimation) {
  if (backdrop_) backdrop_->setRaycastTarget(true);
  if (SpriteRenderer* c = center.get()) c->object().setActive(true);
  if (ScreenObject* f = flame.get()) {
    // An earlier sequence leaves the flame at kFlameScale, so it has to start from nothing again.
    f->transform().scale = {0, 0};
    if (ParticlePlayer* player = flameComp.get()) player->play();
    f->setActive(true);
  }
  if (SpriteRenderer* c = center.get()) tweenColor(*c, kWhite, 1.5);
  if (backdrop_) tweenAlpha(*backdrop_, kBackdropAlpha, 2.0);
  co_await wait(1.0);

  co_await wait(0.25);

  // Begins 1.25 s after the start and is full at 2.75 s; the emblem is full at 1.5 s and the
  // backdrop at 2.0 s.
  if (ScreenObject* f = flame.get()) tweenScale(*f, {kFlameScale, kFlameScale}, 1.5);
  co_await wait(2.25);

  // These fades last until 5.0 s after the start, while touches are released and the callback runs
  // at 3.5 s, as the fades begin.
  if (SpriteRenderer* c = center.get()) tweenColor(*c, kClear, 1.5);
  if (backdrop_) tweenAlpha(*backdrop_, 0, 1.5);
  if (ParticlePlayer* player = flameComp.get()) {
    player->setAutoLoop(false);
    player->stop();
  }
  if (backdrop_) backdrop_->setRaycastTarget(false);
  if (completedAnimation) completedAnimation();
}

// From a control or the automation, the end of the sequence is written to the log.
void LoseAnimationController::declare(Declaration<LoseAnimationController>& d) {
  d.ref(UNVEIL_MEMBER(center));
  d.ref(UNVEIL_MEMBER(flame));
  d.op("PlayAnimation", [](Self& self) {
    // Held as a Ref and tested before use, because the callback runs seconds after the call.
    self.PlayAnimation([done = Ref<Self>(&self)] {
      if (done) done->engine().log().info("LoseAnimationController: animation completed");
    });
  });
}

UNVEIL_REGISTER_COMPONENT(LoseAnimationController)

}  // namespace unveil::game
