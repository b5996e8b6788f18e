#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// Sits in the boot scene: moves on to the scene with build index 1 once the boot screen
// has been up for a moment (`delay` seconds after it starts).
class GameLoad : public Component {
  UNVEIL_COMPONENT(GameLoad)

 public:
  static constexpr float kDelaySeconds = 2.5f;

  float delay = kDelaySeconds;

  void LoadScene();

 protected:
  void onStart() override;
};

}  // namespace unveil::game
