/*
 * Turns the field's submit signal into a click on the submit button, then queues Refocus with zero
 * delay.
 */
#include "game/single_screen/AnswerKeyboard.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/InputField.hpp"

namespace unveil::game {

void AnswerKeyboard::onStart() {
  if (!field) return;
  // Kept apart from `field`, so onDestroy unsubscribes from the field that was listened to even if
  // `field` has been reassigned.
  listened_ = field;
  listener_ = field->onSubmit.addListener([this](const std::string&) { Submit(); });
}

void AnswerKeyboard::onDestroy() {
  // The listener captures `this`, so it must not outlive the component.
  if (InputField* f = listened_.get()) f->onSubmit.removeListener(listener_);
}

bool AnswerKeyboard::buttonTakesPress() const {
  Button* button = submitButton.get();
  if (!button || !button->object().activeInHierarchy() || !button->interactableInHierarchy()) return false;
  ScreenObject& target = button->object();
  // Only the button's centre is tested; a hit on a child, such as a caption, counts as the button.
  ScreenObject* taker = engine().events().hitTest(engine().world(), target.worldRect().center());
  return taker == &target || (taker && taker->isDescendantOf(target));
}

bool AnswerKeyboard::Submit() {
  // The check comes first because it also rules out a null submitButton.
  const bool pressed = buttonTakesPress() && submitButton->click();
  // The field ends its edit right after Return is handled: take the keys back once it has.
  invoke("Refocus", 0, [this] { Refocus(); });
  return pressed;
}

void AnswerKeyboard::Refocus() {
  // Tested when the delayed call runs, since the click may have hidden or disabled the field.
  if (keepFocus && field && field->object().activeInHierarchy() && field->interactableInHierarchy()) field->activate();
}

void AnswerKeyboard::declare(Declaration<AnswerKeyboard>& d) {
  d.ref(UNVEIL_MEMBER(field));
  d.ref(UNVEIL_MEMBER(submitButton));
  d.field(UNVEIL_MEMBER(keepFocus));
  d.op(UNVEIL_MEMBER(Submit));
  d.op(UNVEIL_MEMBER(Refocus));
}

UNVEIL_REGISTER_COMPONENT(AnswerKeyboard)

}  // namespace unveil::game
