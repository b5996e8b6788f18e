#pragma once

#include "platform/core/Math.hpp"
#include "platform/core/Tween.hpp"

namespace unveil {

class CanvasGroup;
class Image;
class ScreenObject;
class SpriteRenderer;
class Text;

// Tweens of the UI's looks on the world's tween manager. Each is owned by what it moves (it
// ends when that is destroyed) and reads its starting value when it starts.
TweenId tweenAlpha(Image& image, float to, double duration, TweenOptions options = {});
TweenId tweenAlpha(Text& text, float to, double duration, TweenOptions options = {});
TweenId tweenAlpha(CanvasGroup& group, float to, double duration, TweenOptions options = {});
TweenId tweenColor(Image& image, Color to, double duration, TweenOptions options = {});
TweenId tweenColor(Text& text, Color to, double duration, TweenOptions options = {});
TweenId tweenColor(SpriteRenderer& sprite, Color to, double duration, TweenOptions options = {});
// Motion: with the world's reduce-motion on it jumps to `to` instead.
TweenId tweenScale(ScreenObject& object, Vec2 to, double duration, TweenOptions options = {});

}  // namespace unveil
