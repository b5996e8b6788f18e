#pragma once

#include <functional>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Image;
class ParticlePlayer;
class ScreenObject;
class SpriteRenderer;
}  // namespace unveil

namespace unveil::game {

// A full-screen celebration: over a darkening backdrop (the Image on this object) the emblem
// fades in between two wings while a flame grows behind it; 3.5 s after the start the callback
// runs and everything fades away. Nothing is hidden at the end: the pieces stay, transparent.
class WinAnimationController : public Component {
  UNVEIL_COMPONENT(WinAnimationController)

 public:
  static constexpr float kBackdropAlpha = 0.9f;
  static constexpr float kFlameScale = 0.5f;

  Ref<SpriteRenderer> center;
  Ref<SpriteRenderer> leftWing;
  Ref<SpriteRenderer> rightWing;
  // Carries the flame's ParticlePlayer.
  Ref<ScreenObject> flame;

  // Starts a sequence; a running one goes on, so two calls play two sequences side by side.
  void PlayAnimation(std::function<void()> completedAnimation = {});

 protected:
  void onCreate() override;

 private:
  Routine sequence(std::function<void()> completedAnimation);
  void setFlameRunning(bool autoLoop, bool running);

  Ref<ParticlePlayer> flameComp;
  Ref<Image> backdrop_;
};

}  // namespace unveil::game
