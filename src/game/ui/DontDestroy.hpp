#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// Keeps its object when another scene loads.
class DontDestroy : public Component {
  UNVEIL_COMPONENT(DontDestroy)

 protected:
  void onStart() override;
};

}  // namespace unveil::game
