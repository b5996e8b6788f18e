/*
 * Books a single call to LoadScene after `delay` seconds; LoadScene is also declared as an
 * operation, so the move does not depend on the timer alone.
 */
#include "game/ui/GameLoad.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil::game {

void GameLoad::onStart() {
  invoke("LoadScene", delay, [this] { LoadScene(); });
}

void GameLoad::LoadScene() { engine().world().loadScene(1); }

void GameLoad::declare(Declaration<GameLoad>& d) {
  d.field(UNVEIL_MEMBER(delay)).range(0, 3600);
  d.op(UNVEIL_MEMBER(LoadScene));
}

UNVEIL_REGISTER_COMPONENT(GameLoad)

}  // namespace unveil::game
