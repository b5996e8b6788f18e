// Cost of loading the single-screen scene, from loadScene("SingleScreen") to the end of the
// first frame: the old scene destroyed, the new tree built, every field set, every component
// started and its first frame run. Measured the way the game registers its scenes
// (registerGameScenes over the shipped settings), so whatever builds the scene is what is
// timed, and another way of building it can be compared against these figures on the same
// machine with this same program.
//
//   BM_FirstLoad             the first load in a fresh engine (the engine's start-up not timed)
//   BM_SceneChange           loading it again in a running game: clips are cached for the run,
//                            but pictures nobody holds any more are decoded again
//   BM_SceneChangeHeldArt    the same with the interface art, icons and banners held, so
//                            what remains is building the tree and starting it: the part a
//                            scene loader itself adds
//
// Decoding pictures is nearly all of a scene change (99 % of BM_SceneChange), so judge a
// loader by the held-art figure; the other two show what a player waits for. Reference, with
// the C++ builders on the shared build machine (RelWithDebInfo, headless, a returning player,
// medians): FirstLoad 111 ms, SceneChange 42.4 ms, SceneChangeHeldArt 0.43 ms. From the scene
// file, against the builders of the same commit in the same hour: FirstLoad 113 / 111 ms,
// SceneChange 41.8 / 42.5 ms, SceneChangeHeldArt 0.511 / 0.455 ms (1.12x).
//
// A scene change also pays for where the allocator finds room for the pictures it decodes
// again: with the answer banner and the message window listed after the controller, glibc
// gave the heap back and faulted it in again on every change (SceneChange 1.37x, and equal
// once the trim and mmap thresholds were pinned), so a large reordering is worth a rerun.
//
//   SceneLoadBench [--benchmark_repetitions=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/core/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;

namespace {

constexpr const char* kScene = "SingleScreen";
constexpr double kFrame = 1.0 / 60;

std::shared_ptr<const Settings> shippedSettings() {
  static const std::shared_ptr<const Settings> settings = [] {
    std::ostringstream err;
    auto loaded = loadSettings(CommandLine{}, shippedResourcesDir(), err);
    if (!loaded) throw std::runtime_error("settings: " + err.str());
    return loaded;
  }();
  return settings;
}

std::unique_ptr<Engine> makeEngine() {
  EngineConfig config;
  config.consoleLog = false;
  config.realAudio = false;
  config.seed = 7;
  config.resourceRoots = {shippedResourcesDir()};
  config.settings = shippedSettings();
  auto engine = std::make_unique<Engine>(config);
  engine->store().setInt("isOnBoarding", 1);  // a returning player: the menu, not onboarding
  std::vector<std::string> sceneErrors;
  game::registerGameScenes(*engine, sceneErrors);
  return engine;
}

// A load that built nothing (an unknown scene, a builder that threw) must not pass for a fast one.
bool loaded(Engine& engine) {
  return engine.world().activeScene() == kScene && !engine.world().findComponentsByType("GameController").empty();
}

// Every shipped picture but the level pictures, decoded and held by the caller.
std::vector<std::shared_ptr<Picture>> holdArt(Resources& resources) {
  namespace fs = std::filesystem;
  const fs::path root = shippedResourcesDir();
  std::vector<std::shared_ptr<Picture>> held;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
    fs::path relative = fs::relative(entry.path(), root).replace_extension();
    if (*relative.begin() == "ChampSkills_NEW") continue;
    if (auto picture = resources.loadPicture(relative.generic_string())) held.push_back(std::move(picture));
  }
  return held;
}

void sceneChanges(benchmark::State& state, bool holdingArt) {
  auto engine = makeEngine();
  const auto held = holdingArt ? holdArt(engine->resources()) : std::vector<std::shared_ptr<Picture>>{};
  World& world = engine->world();
  world.loadScene(kScene);
  engine->frame(kFrame);
  for (auto _ : state) {
    world.loadScene(kScene);
    engine->frame(kFrame);
  }
  if (!loaded(*engine)) state.SkipWithError("the scene did not load");
  if (holdingArt && held.empty()) state.SkipWithError("no interface art found to hold");
  if (holdingArt) state.counters["heldPictures"] = static_cast<double>(held.size());
}

void BM_SceneChange(benchmark::State& state) { sceneChanges(state, false); }
void BM_SceneChangeHeldArt(benchmark::State& state) { sceneChanges(state, true); }

void BM_FirstLoad(benchmark::State& state) {
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = makeEngine();
    state.ResumeTiming();
    engine->world().loadScene(kScene);
    engine->frame(kFrame);
    state.PauseTiming();
    ok = ok && loaded(*engine);
    engine.reset();
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError("the scene did not load");
}

}  // namespace

BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneChange)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_SceneChangeHeldArt)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
