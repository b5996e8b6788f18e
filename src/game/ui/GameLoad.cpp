#include "game/ui/GameLoad.hpp"

#include "platform/engine/Engine.hpp"

namespace unveil::game {

void GameLoad::onStart() {
  invoke("LoadScene", delay_, [this] { LoadScene(); });
}

void GameLoad::LoadScene() { engine().world().loadScene(1); }

bool GameLoad::callOperation(std::string_view op, const OperationArgs& args, std::string& error) {
  return operations(op, args, error, {{"LoadScene", bindOperation([this] { LoadScene(); })}});
}

}  // namespace unveil::game
