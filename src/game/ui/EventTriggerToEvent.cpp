/*
 * Declares one object reference and one operation whose body is empty, so running it changes
 * nothing.
 */
#include "game/ui/EventTriggerToEvent.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

void EventTriggerToEvent::declare(Declaration<EventTriggerToEvent>& d) {
  d.ref(UNVEIL_MEMBER(main));
  d.op(UNVEIL_MEMBER(run));
}

UNVEIL_REGISTER_COMPONENT(EventTriggerToEvent)

}  // namespace unveil::game
