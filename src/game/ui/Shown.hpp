#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/ScreenObject.hpp"

namespace unveil::game {

// Shows or hides a panel or mark the scene may not have wired: nothing happens without one.
inline void setShown(ScreenObject* object, bool shown) {
  if (object) object->setActive(shown);
}
inline void setShown(const Ref<ScreenObject>& object, bool shown) { setShown(object.get(), shown); }

}  // namespace unveil::game
