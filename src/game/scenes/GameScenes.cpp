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
  // Scenes still built in code come from their builders; every other one is read from its file.
  // The files are registered after the built scenes, which keeps the build list's order while
  // the built scenes stand before the file scenes in it.
  std::vector<std::string> files;
  for (const auto& name : names) {
    auto it = builders().find(name);
    if (it == builders().end()) {
      files.push_back(name);
      continue;
    }
    world.registerScene(name, it->second);
  }
  if (!files.empty()) engine.registerSceneFiles(files, errors);
  return errors.empty();
}

}  // namespace unveil::game
