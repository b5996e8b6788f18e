/*
 * Closes the owning drop-down on a click, if it still exists.
 */
#include "platform/ui/DropdownBlocker.hpp"

#include "platform/ui/Dropdown.hpp"

namespace unveil {

void DropdownBlocker::onPointerClick(const PointerEvent&) {
  if (Dropdown* owner = owner_.get()) owner->hide();
}

}  // namespace unveil
