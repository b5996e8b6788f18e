#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Button;
}

namespace unveil::game {

// The answer a window gives when the player just presses on: while its object is shown, Return
// and Escape (the phone's back key) press `button`, as a finger would. A question that changes
// something puts its harmless answer here.
class DefaultButton : public Component {
  UNVEIL_COMPONENT(DefaultButton)

 public:
  // Keys come with an input, which makes a frame.
  DefaultButton() { setPace(Pace::OnChange); }
  Ref<Button> button;

 protected:
  void update() override;
};

}  // namespace unveil::game
