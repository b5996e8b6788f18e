/*
 * Fades a source's volume through tweenFloat, whose values are written with setVolume() and so are
 * clamped and reach playing voices.
 */
#include "platform/sound/AudioTweens.hpp"

#include "platform/core/World.hpp"
#include "platform/sound/AudioSource.hpp"

namespace unveil {

TweenId tweenVolume(AudioSource& source, float to, double duration, TweenOptions options) {
  return tweenFloat(
      source.object().world().tweens(), source, [&source] { return source.volume(); },
      [&source](float v) { source.setVolume(v); }, to, duration, std::move(options));
}

}  // namespace unveil
