#include "game/scenes/GameScenes.hpp"
#include "game/scenes/SingleScreenScene.hpp"

#include <map>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/settings/Settings.hpp"

namespace unveil::game {

namespace {

const std::map<std::string, SceneBuilder, std::less<>>& builders() {
  static const std::map<std::string, SceneBuilder, std::less<>> table = {
      {"Boot", buildBootScene},
      {"SingleScreen", buildSingleScreen},
      {"Placeholder", buildPlaceholderScene},
  };
  return table;
}

}  // namespace

bool registerGameScenes(Engine& engine, std::vector<std::string>& errors) {
  World& world = engine.world();
  std::vector<std::string> names = engine.settings().getStringList("Build", "scenes");
  if (names.empty()) names = {"Boot", "SingleScreen"};
  for (const auto& name : names) {
    auto it = builders().find(name);
    if (it == builders().end()) {
      errors.push_back("build list names an unknown scene '" + name + "'");
      continue;
    }
    world.registerScene(name, it->second);
  }
  return errors.empty();
}

}  // namespace unveil::game
