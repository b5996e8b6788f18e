#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace unveil::game {

// Puts the game's version into the label on its object when it starts: `format` with "{0}"
// standing for the version ("Version {0}"), so no scene writes the number by hand.
class VersionLabel : public Component {
  UNVEIL_COMPONENT(VersionLabel)

 public:
  std::string format = "{0}";

  static std::string version();

 protected:
  void onStart() override;
};

}  // namespace unveil::game
