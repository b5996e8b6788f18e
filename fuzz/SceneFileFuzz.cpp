// A scene file against the real component registry; a scene that reads cleanly is then built into
// a headless engine and run for a few frames, as the game would load it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;

namespace {

Engine& engine() {
  static Engine* e = new Engine(fuzz::shippedEngineConfig());
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine& e = engine();
  std::vector<std::string> errors;
  auto scene = parseSceneFile(fuzz::text(data, size), "Fuzz.toml", e.components(), errors);
  if (!scene) {
    if (errors.empty()) fuzz::broken("a scene refused without a word");
    return 0;
  }
  if (!errors.empty()) fuzz::broken("a scene read with errors");
  e.scenes().instantiate(*scene, e.world());
  e.runFrames(3);
  e.world().clear();
  e.store().deleteAll();
  e.runFrames(1);
  return 0;
}
