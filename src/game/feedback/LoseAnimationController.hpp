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

// The sombre twin of the win sequence: the emblem fades in over a darkening backdrop (the Image
// on this object) while a flame that plays once grows behind it; 3.5 s after the start the
// callback runs and everything fades away, staying in place, transparent.
class LoseAnimationController : public Component {
  UNVEIL_COMPONENT(LoseAnimationController)

 public:
  static constexpr float kBackdropAlpha = 0.9f;
  static constexpr float kFlameScale = 0.5f;

  Ref<SpriteRenderer> center;
  // Carries the flame's ParticlePlayer.
  Ref<ScreenObject> flame;

  // Starts a sequence; a running one goes on, so two calls play two sequences side by side.
  void PlayAnimation(std::function<void()> completedAnimation = {});

 protected:
  void onCreate() override;

 private:
  Routine sequence(std::function<void()> completedAnimation);

  Ref<ParticlePlayer> flameComp;
  Ref<Image> backdrop_;
};

}  // namespace unveil::game
