#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/ScreenObject.hpp"

namespace unveil::game {

// A hook scenes may attach an object to; it has no behaviour of its own.
class EventTriggerToEvent : public Component {
  UNVEIL_COMPONENT(EventTriggerToEvent)

 public:
  Ref<ScreenObject> main;

  void run() {}
};

}  // namespace unveil::game
