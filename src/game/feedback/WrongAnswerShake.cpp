/*
 * Shakes the object it sits on and flashes a tint, and with colour-blind colours a mark, over it.
 * Play first calls settle, which cancels what is left of the last run, and then starts independent
 * tweens for position, tint and mark. rest_ and shake_ carry the resting place and the tween from
 * Play to settle.
 */
#include "game/feedback/WrongAnswerShake.hpp"

#include "game/feedback/CorrectAnswerController.hpp"
#include "game/ui/AccessPanel.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"

namespace unveil::game {

// shake_ keeps its value after the shake has ended, so the tween itself has to be asked.
bool WrongAnswerShake::playing() const { return shake_ != 0 && object().world().tweens().isRunning(shake_); }

void WrongAnswerShake::settle() {
  // Before the first Play rest_ holds no real position, so the field is moved only when a shake
  // was started.
  if (shake_ != 0) {
    object().world().tweens().cancel(shake_);
    object().transform().position = rest_;
  }
  shake_ = 0;
  if (flash) {
    object().world().tweens().cancelOwnedBy(*flash);
    flash->setAlpha(0);
  }
  if (mark) {
    object().world().tweens().cancelOwnedBy(*mark);
    mark->setAlpha(0);
  }
}

void WrongAnswerShake::onDisable() { settle(); }

void WrongAnswerShake::Play() {
  // Must come before the position is read, or a place in mid-swing would become the new rest.
  settle();
  ScreenObject& field = object();
  rest_ = field.transform().position;
  const Vec2 rest = rest_;
  const float amplitude = distance;
  const float turns = static_cast<float>(swings);
  // With less motion asked for, the field stays where it is and only the tint tells.
  const bool still = field.world().reduceMotion();
  TweenOptions linear;
  linear.ease = Ease::Linear;
  // Progress 0..1 of the shake: a sine of `swings` turns that dies away linearly, so it ends
  // exactly at rest.
  shake_ = tweenFloat(
      field.world().tweens(), field, [] { return 0.0f; },
      [&field, rest, amplitude, turns, still](float t) {
        // With 28 pixels and 4 swings, t = 1/16 gives 28 * 15/16 * sin(pi/2) = 26.25. When still,
        // the tween runs all the same, so playing() reports the same duration.
        const float offset = still ? 0.0f : amplitude * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * turns * t);
        field.transform().position = {rest.x + offset, rest.y};
      },
      1.0f, seconds, linear);
  if (flash) {
    // Read once only, since the colour set below replaces it and a later read could return the
    // colour-blind tint.
    if (!designedKept_) designed_ = flash->color();
    designedKept_ = true;
    const Color tint = AccessPanel::colourBlind(engine()) ? colourBlindFlash : designed_;
    flash->setColor({tint.r, tint.g, tint.b, 0});
    tweenAlpha(*flash, flashAlpha, flashRise);
    TweenOptions fadeOut;
    fadeOut.ease = Ease::InQuad;
    fadeOut.delay = flashRise;
    // By default the tint rises until 0.08 s and fades over the other 0.37 s. The max keeps the
    // duration from going negative when flashRise is longer than seconds.
    tweenAlpha(*flash, 0, std::max(0.0f, seconds - flashRise), fadeOut);
  }
  if (mark && AccessPanel::colourBlind(engine())) {
    mark->setText(CorrectAnswerController::kWrongMark);
    mark->setAlpha(0);
    tweenAlpha(*mark, 1, flashRise);
    TweenOptions fadeOut;
    fadeOut.ease = Ease::InQuad;
    // By default the mark stays full until 0.45 s and is gone at 0.9 s, so it outlasts the shake
    // and the tint.
    fadeOut.delay = std::max(flashRise, seconds);
    tweenAlpha(*mark, 0, seconds, fadeOut);
  }
}

void WrongAnswerShake::declare(Declaration<WrongAnswerShake>& d) {
  d.ref(UNVEIL_MEMBER(flash));
  d.ref(UNVEIL_MEMBER(mark));
  d.field(UNVEIL_MEMBER(distance)).range(0, 500);
  d.field(UNVEIL_MEMBER(seconds)).range(0.05, 5);
  d.field(UNVEIL_MEMBER(swings)).range(1, 20);
  d.field(UNVEIL_MEMBER(flashAlpha)).range(0, 1);
  d.field(UNVEIL_MEMBER(flashRise)).range(0, 5);
  d.field(UNVEIL_MEMBER(colourBlindFlash));
  d.op(UNVEIL_MEMBER(Play));
}

UNVEIL_REGISTER_COMPONENT(WrongAnswerShake)

}  // namespace unveil::game
