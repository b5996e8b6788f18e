#include "game/ui/DontDestroy.hpp"

#include "platform/scene/Declaration.hpp"
#include "platform/core/ScreenObject.hpp"

namespace unveil::game {

void DontDestroy::onStart() { object().keepAcrossScenes(); }

void DontDestroy::declare(Declaration<DontDestroy>& ) {
}

}  // namespace unveil::game
