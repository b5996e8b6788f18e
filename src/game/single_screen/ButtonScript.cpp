#include "game/single_screen/ButtonScript.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"

namespace unveil::game {

void ButtonScript::ButtonClick() {
  if (!AnswerFieldText) return;
  AnswerFieldText->setText(AnswerFieldText->text() + Letter);
}

void ButtonScript::Fill() {
  // A letter is content from the question file; it must never turn into markup.
  if (LetterText) LetterText->setText(RichText::escape(Letter));
}

void ButtonScript::declare(Declaration<ButtonScript>& d) {
  d.ref(UNVEIL_MEMBER(LetterText));
  d.ref(UNVEIL_MEMBER(AnswerFieldText));
  d.op(UNVEIL_MEMBER(ButtonClick));
  d.op(UNVEIL_MEMBER(Fill));
}

UNVEIL_REGISTER_COMPONENT(ButtonScript)

}  // namespace unveil::game
