// Automation scripts, line by line, on one headless game built once: each input starts again at
// the boot scene with an empty store and runs with commands bounded to a few seconds of game time
// (so an input costs milliseconds) and `shot` writing nowhere.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "app/Driver.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;

namespace {

Engine& engine() {
  static Engine* e = [] {
    EngineConfig config;
    config.consoleLog = false;
    config.realAudio = false;
    config.seed = 7;
    config.settings = fuzz::shippedSettings();
    config.resourceRoots = {fuzz::shippedResources()};
    auto* made = new Engine(config);
    std::vector<std::string> errors;
    if (!game::registerGameScenes(*made, errors)) fuzz::broken("the game's scenes do not register");
    return made;
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine& e = engine();
  e.store().deleteAll();
  e.clock().timeScale = 1;
  if (!e.world().loadScene(0)) fuzz::broken("no boot scene");
  e.runFrames(1);
  Driver::Limits limits;
  limits.maxWaitSeconds = 3;
  limits.maxFrames = 180;
  limits.writeFiles = false;
  Driver driver(e, limits);
  std::istringstream in{std::string(fuzz::text(data, size))};
  std::ostringstream out;
  driver.runScript(in, out);
  return 0;
}
