#include "game/ui/DontDestroy.hpp"

#include "platform/core/ScreenObject.hpp"

namespace unveil::game {

void DontDestroy::onStart() { object().keepAcrossScenes(); }

}  // namespace unveil::game
