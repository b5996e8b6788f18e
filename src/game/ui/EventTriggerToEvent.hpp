#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/scene/Declaration.hpp"

namespace unveil::game {

// A hook scenes may attach an object to; it has no behaviour of its own.
class EventTriggerToEvent : public Component {
  UNVEIL_COMPONENT(EventTriggerToEvent)

 public:
  Ref<ScreenObject> main;

  void run() {}
};

inline void EventTriggerToEvent::declare(Declaration<EventTriggerToEvent>& d) {
  d.ref(UNVEIL_MEMBER(main));
  d.op(UNVEIL_MEMBER(run));
}

}  // namespace unveil::game
