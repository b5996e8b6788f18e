// Automation scripts, line by line, on one headless game built once: each input starts again at
// the boot scene with an empty store and runs with commands bounded to a few seconds of game time
// (so an input costs milliseconds) and `shot` writing nowhere. The interface pictures stay decoded
// for the whole run, as they would in one long game, so an input does not pay for decoding them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "app/Driver.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;

namespace {

Engine& engine() {
  static Engine* e = [] {
    EngineConfig config = fuzz::shippedEngineConfig();
    config.seed = 7;
    // Ten frames a second: the same game in fewer frames, so a script's waits cost less.
    auto settings = std::make_shared<Settings>(*fuzz::shippedSettings());
    std::vector<std::string> problems;
    if (!settings->applyOverride("Build.targetFrameRate=10", problems)) fuzz::broken("no frame rate setting");
    config.settings = settings;
    auto* made = new Engine(config);
    std::vector<std::string> errors;
    if (!game::registerGameScenes(*made, errors)) fuzz::broken("the game's scenes do not register");
    static std::vector<std::shared_ptr<Picture>> kept;
    namespace fs = std::filesystem;
    const fs::path root = fuzz::shippedResources();
    for (const char* folder : {"UI", "Icons", "Profile"}) {
      for (const auto& entry : fs::directory_iterator(root / folder)) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = std::string(folder) + "/" + entry.path().stem().string();
        if (auto picture = made->resources().loadPicture(path)) kept.push_back(picture);
      }
    }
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
  limits.maxFrames = 60;
  limits.writeFiles = false;
  Driver driver(e, limits);
  std::istringstream in{std::string(fuzz::text(data, size))};
  std::ostringstream out;
  driver.runScript(in, out);
  return 0;
}
