#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// Sits in the boot scene: moves on to the scene with build index 1 once the boot screen
// has been up for a moment (2.5 s unless the [GameLoad] delay says otherwise).
class GameLoad : public Component {
  UNVEIL_COMPONENT(GameLoad)

 public:
  static constexpr float kDelaySeconds = 2.5f;

  explicit GameLoad(float delaySeconds = kDelaySeconds) : delay_(delaySeconds) {}

  void LoadScene();

 protected:
  void onStart() override;

 private:
  float delay_;
};

}  // namespace unveil::game
