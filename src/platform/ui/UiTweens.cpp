/*
 * Builds each tween from a getter and a setter that hold a reference to the target, and hands them
 * with the target to the tween manager of the target's world. Graphics share two templates, while
 * a CanvasGroup and an object's scale bring their own accessors. The target must already belong to
 * a world, since the manager is reached through it.
 */
#include "platform/ui/UiTweens.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

// The captured references are safe: a tween never runs after its owner is gone.

namespace {

template <class G>
TweenId graphicAlpha(G& g, float to, double duration, TweenOptions options) {
  return tweenFloat(
      g.object().world().tweens(), g, [&g] { return g.color().a; }, [&g](float a) { g.setAlpha(a); }, to, duration,
      std::move(options));
}

template <class G>
TweenId graphicColor(G& g, Color to, double duration, TweenOptions options) {
  // This picks the overload that takes a manager first, not the ones below. The whole Color is
  // read and written, `a` included, so a graphicAlpha tween running on the same graphic competes
  // for the alpha.
  return tweenColor(
      g.object().world().tweens(), g, [&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, to, duration,
      std::move(options));
}

}  // namespace

TweenId tweenAlpha(Image& image, float to, double duration, TweenOptions options) {
  return graphicAlpha(image, to, duration, std::move(options));
}

TweenId tweenAlpha(Text& text, float to, double duration, TweenOptions options) {
  return graphicAlpha(text, to, duration, std::move(options));
}

// Reads alpha() directly, where graphicAlpha would ask for color().a.
TweenId tweenAlpha(CanvasGroup& group, float to, double duration, TweenOptions options) {
  return tweenFloat(
      group.object().world().tweens(), group, [&group] { return group.alpha(); },
      [&group](float a) { group.setAlpha(a); }, to, duration, std::move(options));
}

TweenId tweenColor(Image& image, Color to, double duration, TweenOptions options) {
  return graphicColor(image, to, duration, std::move(options));
}

TweenId tweenColor(Text& text, Color to, double duration, TweenOptions options) {
  return graphicColor(text, to, duration, std::move(options));
}

TweenId tweenColor(SpriteRenderer& sprite, Color to, double duration, TweenOptions options) {
  return graphicColor(sprite, to, duration, std::move(options));
}

// With less motion asked for, a growth or a shrink lands at its end at once (after its delay).
TweenId tweenScale(ScreenObject& object, Vec2 to, double duration, TweenOptions options) {
  if (object.world().reduceMotion()) duration = 0;
  return tweenVec2(
      object.world().tweens(), object, [&object] { return object.transform().scale; },
      [&object](Vec2 s) { object.transform().scale = s; }, to, duration, std::move(options));
}

}  // namespace unveil
