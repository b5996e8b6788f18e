#pragma once

#include <functional>

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace unveil {

// A control that calls its listeners when pressed and released over it. Its object needs a
// graphic that takes touches (usually an Image, which is also the tinted target graphic).
class Button : public Selectable {
  UNVEIL_COMPONENT(Button)

 public:
  Button() = default;
  Button(const Button&) = default;

  UiEvent<> onClick;

  int addListener(std::function<void()> listener) { return onClick.addListener(std::move(listener)); }
  void removeAllListeners() { onClick.removeAllListeners(); }

  // Clicks from code (or a test): the listeners run now if the button is interactable,
  // exactly as for a finger's click. Returns whether they ran.
  bool click();

  void onPointerClick(const PointerEvent& event) override;

 protected:
  // Return and Space press the focused button.
  bool onKey(Key key) override;
};

}  // namespace unveil
