#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// The flash placed on a cover the player bought: its picture swells and fades, then its object
// removes itself, so the copies the controller leaves behind never pile up.
class UnlockBurst : public Component {
  UNVEIL_COMPONENT(UnlockBurst)

 public:
  float duration = 0.6f;
  float startScale = 0.6f;
  float endScale = 1.5f;

 protected:
  void onStart() override;
};

}  // namespace unveil::game
