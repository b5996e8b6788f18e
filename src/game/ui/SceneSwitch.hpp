#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace unveil::game {

// A control's way to another scene of the build list by name (the main menu's Classic button
// to the single-screen game, and its way back).
class SceneSwitch : public Component {
  UNVEIL_COMPONENT(SceneSwitch)

 public:
  void Load(const std::string& scene);
};

}  // namespace unveil::game
