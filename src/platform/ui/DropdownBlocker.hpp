#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace unveil {

class Dropdown;

// The transparent full-screen layer under an open drop-down list: a press that lands outside
// the list lands here, and its click closes the list.
class DropdownBlocker : public Component, public PointerHandler {
  UNVEIL_COMPONENT(DropdownBlocker)

 public:
  explicit DropdownBlocker(Dropdown& owner) : owner_(owner) {}

  bool acceptsPointer() const override { return isActiveAndEnabled(); }
  void onPointerClick(const PointerEvent& event) override;
  // Escape closes the list as a press beside it does.
  bool cancels() const override { return true; }

 private:
  Ref<Dropdown> owner_;
};

}  // namespace unveil
