/*
 * Fades a volume by giving tweenFloat a getter and a setter, so the values it sets are clamped by
 * setVolume and reach playing voices.
 */
#include "platform/audio/AudioTweens.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"

namespace unveil {

TweenId tweenVolume(AudioSource& source, float to, double duration, TweenOptions options) {
  return tweenFloat(source.engine().world().tweens(), source, [&source] { return source.volume(); },
                    [&source](float v) { source.setVolume(v); }, to, duration, std::move(options));
}

}  // namespace unveil
