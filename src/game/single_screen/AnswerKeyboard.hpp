#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Button;
class InputField;
}  // namespace unveil

namespace unveil::game {

// Typing at a keyboard: Return in the answer field presses the submit button exactly as a
// finger would (nothing when the button is hidden, not interactable or covered, as by the
// answer banner), and, with `keepFocus`, the field takes the keys again after the game panel's
// controls are used, so the player can mix tiles and typing.
class AnswerKeyboard : public Component {
  UNVEIL_COMPONENT(AnswerKeyboard)

 public:
  Ref<InputField> field;
  Ref<Button> submitButton;
  bool keepFocus = true;

  // Gives the field the keys when keepFocus is on and the field is shown.
  void Refocus();
  // What Return does.
  bool Submit();

 protected:
  void onStart() override;
  void onDestroy() override;

 private:
  bool buttonTakesPress() const;

  int listener_ = 0;
  Ref<InputField> listened_;
};

}  // namespace unveil::game
