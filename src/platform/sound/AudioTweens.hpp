#pragma once

#include "platform/core/Tween.hpp"

namespace unveil {

class AudioSource;

// A fade of a source's volume on the world's tween manager; owned by the source (it ends
// when the source is destroyed) and starting from the volume it has when it starts.
TweenId tweenVolume(AudioSource& source, float to, double duration, TweenOptions options = {});

}  // namespace unveil
