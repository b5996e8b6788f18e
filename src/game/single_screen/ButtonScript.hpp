#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class InputField;
class RichText;
}  // namespace unveil

namespace unveil::game {

// A letter tile of the single-screen game: tapping it appends its letter to the answer field.
// Level loading gives every tile its letter; a tile can be used any number of times.
class ButtonScript : public Component {
  UNVEIL_COMPONENT(ButtonScript)

 public:
  // One character (one code point, UTF-8); set by level loading.
  std::string Letter;
  Ref<RichText> LetterText;
  // The same field as GameController::PlayerAnswerText.
  Ref<InputField> AnswerFieldText;

  void ButtonClick();
  // Shows Letter on LetterText.
  void Fill();
};

}  // namespace unveil::game
