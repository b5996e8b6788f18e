#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace unveil::game {

// Makes its object drift in a small figure of eight and lean with the swing.
class WispFloater : public Component {
  UNVEIL_COMPONENT(WispFloater)

 public:
  Vec2 startingPosition{};
  bool localPosition = true;
  float floatRangeX = 2;
  float floatRangeY = 2;
  float floatSpeedX = 5;
  float floatSpeedY = 8;
  float floatLean = 1;
  float hitFreeze = 0;

  float floatTime() const { return floatTime_; }

 protected:
  void onStart() override;
  void update() override;

 private:
  float floatTime_ = 0;
};

}  // namespace unveil::game
