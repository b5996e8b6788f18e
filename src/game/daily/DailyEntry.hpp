#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// The "Daily" entry of a menu: opens the daily puzzle's scene, which leads back to the scene the
// player came from.
class DailyEntry : public Component {
  UNVEIL_COMPONENT(DailyEntry)

 public:
  static constexpr const char* kDailyScene = "Daily";
  void Open();
};

}  // namespace unveil::game
