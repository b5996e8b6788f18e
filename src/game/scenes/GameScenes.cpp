/*
 * Hands the settings' scene list to the engine for registration, or Boot followed by SingleScreen
 * when that list comes back empty.
 */
#include "game/scenes/GameScenes.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/settings/Settings.hpp"

namespace unveil::game {

bool registerGameScenes(Engine& engine, std::vector<std::string>& errors) {
  std::vector<std::string> names = engine.settings().getStringList("Build", "scenes");
  if (names.empty()) names = {"Boot", "SingleScreen"};
  return engine.registerSceneFiles(names, errors);
}

}  // namespace unveil::game
