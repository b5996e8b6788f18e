/*
 * Asks once, when it starts, for its object to outlive scene changes; it has no settings.
 */
#include "game/ui/DontDestroy.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

void DontDestroy::onStart() { object().keepAcrossScenes(); }

void DontDestroy::declare(Declaration<DontDestroy>&) {}

UNVEIL_REGISTER_COMPONENT(DontDestroy)

}  // namespace unveil::game
