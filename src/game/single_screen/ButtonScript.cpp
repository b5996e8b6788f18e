#include "game/single_screen/ButtonScript.hpp"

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

bool ButtonScript::callOperation(std::string_view op, const OperationArgs& args, std::string& error) {
  return operations(op, args, error,
                    {
                        {"ButtonClick", bindOperation([this] { ButtonClick(); })},
                        {"Fill", bindOperation([this] { Fill(); })},
                    });
}

}  // namespace unveil::game
