#pragma once

#include "platform/core/Component.hpp"

namespace unveil::game {

// Sits in the boot scene: moves on to the scene with build index 1 once the boot screen
// has been up for a moment.
class GameLoad : public Component {
  UNVEIL_COMPONENT(GameLoad)

 public:
  static constexpr float kDelaySeconds = 2.5f;

  void LoadScene();
  bool callOperation(std::string_view op, const OperationArgs& args, std::string& error) override;

 protected:
  void onStart() override;
};

}  // namespace unveil::game
